/*
 * Stores multi-line text in single-line INI values and searches sections by name or by content.
 * Writing turns breaks into a marker and reading turns the marker back into CR LF, so text keeps
 * its lines but not its original kind of break. Section names compare without case, and where a
 * section or key is repeated, the lookups by section and key here use the first one.
 */
#include "ini/new_ini_file.h"

#include <unordered_map>
#include <unordered_set>

#include "text/case_fold.h"

namespace fumetra::services {
namespace {

constexpr size_t kSectionListBytes = 65536;

// Splits text into lines as a string list does: CR LF, CR or LF ends a line; a last break adds
// no empty line.
std::vector<std::string> SplitLines(std::string_view text) {
  // For example, "a", CR LF, LF, "b" gives three lines: "a", an empty one and "b". Empty text
  // gives no lines.
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(pos));
      break;
    }
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

}  // namespace

std::string QuebrasParaIni(std::string_view texto) {
  std::string out;
  out.reserve(texto.size());
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' || texto[i] == '\n') {
      // Steps over the LF of a pair so that CR LF yields one marker instead of two.
      if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
      out += kQuebraIni;
    } else {
      out += texto[i];
    }
  }
  return out;
}

std::string IniParaQuebras(std::string_view texto) {
  return fumetra::text::ReplaceAllIgnoreCase(texto, kQuebraIni, "\r\n");
}

std::vector<std::string> TNewIniFile::ReadSections() const {
  std::vector<std::string> names = IniFile::ReadSections();
  // Counts bytes as the name list would: names of 9 bytes take 10 each, so 6553 fit (65531 with
  // the closing one) and the next would reach 65541. Counting stops at the first name that does
  // not fit, even if a later one is shorter.
  size_t used = 1;  // the list's closing terminator
  size_t fits = 0;
  while (fits < names.size() && used + names[fits].size() + 1 <= kSectionListBytes) used += names[fits++].size() + 1;
  names.resize(fits);
  return names;
}

std::vector<std::string> TNewIniFile::LerValoresChave(std::string_view section) const {
  std::vector<std::string> values;
  const fumetra::ini::IniDocument document = ReadDocument();
  for (const auto& s : document.Sections()) {
    if (!fumetra::text::EqualsIgnoreCase(s.name, fumetra::text::Trim(section))) continue;
    // A key written twice reads the first value, both times.
    std::unordered_map<std::string, std::string> first;
    for (const auto& [name, value] : s.keys) {
      // emplace leaves an existing entry alone, so A=1 followed by a=2 yields 1 and 1; the result
      // still has one entry per key line.
      const auto [it, added] = first.emplace(fumetra::text::FoldCase(name), value);
      values.push_back(it->second);
    }
    break;
  }
  return values;
}

std::vector<std::string> TNewIniFile::ReadLines(std::string_view section, std::string_view key) const {
  return SplitLines(ReadText(section, key));
}

std::string TNewIniFile::ReadText(std::string_view section, std::string_view key) const {
  return IniParaQuebras(ReadString(section, key, ""));
}

bool TNewIniFile::WriteLines(std::string_view section, std::string_view key, const std::vector<std::string>& lines) const {
  std::string text;
  // The break after the last line is what preserves a trailing empty line: "a" and "" are written
  // with two breaks and read back as two lines, since SplitLines adds nothing for the final break.
  for (const std::string& line : lines) text += line + "\r\n";
  return WriteText(section, key, text);
}

bool TNewIniFile::WriteText(std::string_view section, std::string_view key, std::string_view text) const {
  return WriteString(section, key, QuebrasParaIni(text));
}

std::vector<std::string> TNewIniFile::BuscaChave(std::string_view text, bool caseSensitive) const {
  std::vector<std::string> result;
  // Folded once before the loop; each name is folded the same way when compared. The names come
  // from this class's ReadSections, so sections beyond the list's size limit are not searched.
  const std::string wanted = caseSensitive ? std::string(text) : fumetra::text::UpperCase(text);
  for (const std::string& name : ReadSections()) {
    if (text == "%") {
      result.push_back(name);
    } else if ((caseSensitive ? name : fumetra::text::UpperCase(name)).find(wanted) != std::string::npos) {
      result.push_back(name);
    }
  }
  return result;
}

// Walks the document itself, so the size limit of ReadSections does not apply. Section and key
// names ignore case, but the value must match exactly, case included.
std::vector<std::string> TNewIniFile::Busca(std::string_view key, std::string_view value) const {
  std::vector<std::string> result;
  std::unordered_set<std::string> seen;
  const std::string wantedKey = fumetra::text::FoldCase(fumetra::text::Trim(key));
  for (const auto& s : ReadDocument().Sections()) {
    // Only the first occurrence of a section name is looked at, as a key lookup would.
    if (!seen.insert(fumetra::text::FoldCase(s.name)).second) continue;
    for (const auto& [name, v] : s.keys) {
      if (fumetra::text::FoldCase(name) != wantedKey) continue;
      if (v == value) result.push_back(s.name);
      // Stops at the first key of that name whether or not it matched: with k=1 and then k=2, a
      // search for 2 does not return the section.
      break;
    }
  }
  return result;
}

}  // namespace fumetra::services
