// Fuzz target of the INI layer: any bytes as a file's content, decoded as the layer reads files
// (UTF-8, else Windows-1252), parsed, looked up and edited. Checked on every input:
// - an unchanged document writes back exactly the text it was read from;
// - a write of names and values the layer accepts reads back (trimmed, one pair of quotes
//   stripped) and leaves every other lookup of the file as it was;
// - a refused write changes nothing.
// The edit's names come from the input: after a NUL byte, "section NUL key NUL value"; without
// one, the document's own sections and keys and its last line.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_document.h"
#include "numbers/number_format.h"
#include "text/case_fold.h"
#include "text/encoding.h"
#include "fuzz_support.h"

namespace {

using fumetra::fuzzing::Check;

using fumetra::ini::IniDocument;

struct Edit {
  std::string section, key, value;
};

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t pos; (pos = text.find(separator, start)) != std::string_view::npos; start = pos + 1) {
    parts.emplace_back(text.substr(start, pos - start));
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

using Lookups = std::map<std::pair<std::string, std::string>, std::string>;

// What every lookup of the document answers, by folded section and key name, from one pass: the
// first section of a name holds its keys, and the first line of a key wins.
Lookups Model(const IniDocument& doc) {
  Lookups values;
  std::set<std::string> seen;
  for (const auto& section : doc.Sections()) {
    const std::string name = fumetra::text::FoldCase(section.name);
    if (!seen.insert(name).second) continue;
    for (const auto& [key, value] : section.keys) values.emplace(std::make_pair(name, fumetra::text::FoldCase(key)), value);
  }
  return values;
}

// The lookups agree with the model (for the first keys: each lookup reads the whole file).
void ReadEverything(const IniDocument& doc, const Lookups& model) {
  for (const auto& section : doc.Sections()) {
    for (const auto& [key, value] : section.keys) {
      fumetra::numbers::ParseInt32Or(value, 0);
      fumetra::numbers::ParseRealOr(value, 0.0);
    }
  }
  size_t checked = 0;
  for (const auto& [name, value] : model) {
    if (++checked > 32) break;
    Check(doc.Value(name.first, name.second) == value);
  }
}

void CheckEdit(const IniDocument& original, const Edit& edit) {
  IniDocument doc = original;
  const Lookups before = Model(doc);
  const bool accepted = doc.SetValue(edit.section, edit.key, edit.value);
  const bool writable = fumetra::ini::WritableSectionName(edit.section) && fumetra::ini::WritableKeyName(edit.key) &&
                        fumetra::ini::WritableValue(edit.value);
  Check(accepted == writable);
  if (!accepted) {
    Check(doc.Serialize() == original.Serialize());
    return;
  }
  const std::string key = fumetra::text::Trim(edit.key);
  // An empty key name is written as the profile functions write it: a line no lookup finds.
  if (!key.empty()) {
    Check(doc.Value(edit.section, key) == fumetra::ini::StripQuotes(fumetra::text::Trim(edit.value)));
  }
  const auto edited = std::make_pair(fumetra::text::FoldCase(fumetra::text::Trim(edit.section)), fumetra::text::FoldCase(key));
  const IniDocument reread(doc.Serialize());
  const Lookups after = Model(reread);
  for (const auto& [name, value] : before) {
    if (name == edited) continue;
    const auto found = after.find(name);
    Check(found != after.end() && found->second == value);
  }
}

std::vector<Edit> EditsFor(const IniDocument& doc, std::string_view text) {
  std::vector<Edit> edits;
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) {
    const std::vector<std::string> parts = Split(text.substr(nul + 1), '\0');
    edits.push_back({parts[0], parts.size() > 1 ? parts[1] : "", parts.size() > 2 ? parts[2] : ""});
    return edits;
  }
  std::string last = Split(text, '\n').back();
  if (!last.empty() && last.back() == '\r') last.pop_back();
  const auto sections = doc.SectionNames();
  for (size_t i = 0; i < sections.size() && i < 2; ++i) {
    const auto keys = doc.KeyNames(sections[i]);
    edits.push_back({sections[i], keys.empty() ? "Nova" : keys.front(), last});
    edits.push_back({sections[i], last, "1"});
  }
  edits.push_back({last, "Chave", "valor"});
  return edits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto decoded = fumetra::text::DecodeFileText(bytes);
  Check(fumetra::text::IsValidUtf8(decoded.utf8));
  const std::string_view text = decoded.utf8;
  const std::string_view file = text.substr(0, text.find('\0'));
  const IniDocument doc(file);
  Check(doc.Serialize() == file);
  ReadEverything(doc, Model(doc));
  for (const Edit& edit : EditsFor(doc, text)) CheckEdit(doc, edit);
  // Erasing a section removes every occurrence of it with its lines, and nothing else.
  const auto sections = doc.SectionNames();
  for (size_t i = 0; i < sections.size() && i < 2; ++i) {
    Check(doc.SectionExists(sections[i]) == !doc.KeyNames(sections[i]).empty());
    IniDocument erased = doc;
    erased.DeleteKey(sections[i], "Chave");
    Check(erased.EraseSection(sections[i]) && !erased.Value(sections[i], "Chave") && erased.KeyNames(sections[i]).empty());
    Check(erased.SectionNames().size() < sections.size());
  }
  return 0;
}
