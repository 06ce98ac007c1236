/*
 * Keeps an INI text as a list of lines with their own line endings, and reads and edits it in
 * place, so that comments, blank lines and spelling survive a write. Nothing is indexed: each
 * lookup scans the lines for the header and then for the key, through helpers that return views
 * into the line text. Those views last only until the line changes, so the public methods hand out
 * copies. Edits work on line indexes, which an insertion or removal shifts, so an index must be
 * found anew after one.
 */
#include "ini/ini_document.h"

#include "text/case_fold.h"

namespace fumetra::ini {

using fumetra::text::Trim;

namespace {

// Lookups compare and trim views of the lines, so that a lookup allocates nothing.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && Blank(s[b])) ++b;
  while (e > b && Blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Takes off one matching pair only: 'a' in single quotes gives a, while a lone quote or two
// different ones stay as they are.
std::string_view StripQuotesView(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The section name of a header line, or nothing for other lines. Text after the first ']' is
// ignored, so "[Net] ; x" gives "Net"; without a ']' the rest of the line is the name.
std::optional<std::string_view> HeaderView(std::string_view raw) {
  const std::string_view line = TrimView(raw);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return TrimView(line.substr(1));
  return TrimView(line.substr(1, close - 1));
}

struct KeyView {
  std::string_view name;
  std::string_view value;  // quotes stripped
};

// Splits at the first '=', so "a = b=c" gives the name "a" and the value "b=c". A ';' starts a
// comment only at the front of the line; later in the line it belongs to the value.
std::optional<KeyView> KeyLineView(std::string_view raw) {
  const std::string_view line = TrimView(raw);
  if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const KeyView key{TrimView(line.substr(0, eq)), StripQuotesView(TrimView(line.substr(eq + 1)))};
  if (key.name.empty()) return std::nullopt;
  return key;
}

bool OneLine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

}  // namespace

std::string StripQuotes(std::string_view value) { return std::string(StripQuotesView(value)); }

// HeaderView ends the name at the first ']', so a name holding one would read back shorter.
bool WritableSectionName(std::string_view name) { return OneLine(name) && name.find(']') == std::string_view::npos; }

// Refuses names that would read back as something else: an '=' would split early, and a leading
// ';' or '[' would make the line a comment or a header.
bool WritableKeyName(std::string_view name) {
  if (!OneLine(name) || name.find('=') != std::string_view::npos) return false;
  const std::string_view trimmed = TrimView(name);
  return trimmed.empty() || (trimmed.front() != ';' && trimmed.front() != '[');
}

bool WritableValue(std::string_view value) { return OneLine(value); }

// Splits at "\r\n", "\r" or "\n" and stores which one it was. "a\r\nb" becomes "a" with "\r\n" and
// "b" with an empty ending; a text that ends in a line break gets no extra empty line.
IniDocument::IniDocument(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    Line line{std::string(text.substr(pos, end - pos)), ""};
    if (end < text.size()) {
      if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
        line.eol = "\r\n";
        end += 2;
      } else {
        line.eol = std::string(1, text[end]);
        end += 1;
      }
    }
    lines_.push_back(std::move(line));
    pos = end;
  }
}

// Gives back the parsed text byte for byte when nothing was edited, since each line kept its own
// ending.
std::string IniDocument::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.eol;
  }
  return out;
}

std::optional<std::string> IniDocument::SectionHeader(std::string_view raw) {
  const auto name = HeaderView(raw);
  return name ? std::optional<std::string>(*name) : std::nullopt;
}

std::optional<IniDocument::KeyLine> IniDocument::ParseKeyLine(std::string_view raw) {
  const auto key = KeyLineView(raw);
  if (!key) return std::nullopt;
  return KeyLine{std::string(key->name), std::string(key->value)};
}

// The first matching header wins, so a later section of the same name is not reached by lookups
// that start here.
size_t IniDocument::FindSection(std::string_view section) const {
  const std::string_view wanted = TrimView(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto header = HeaderView(lines_[i].text);
    if (header && fumetra::text::EqualsIgnoreCase(*header, wanted)) return i;
  }
  return std::string::npos;
}

// The index of the next header, or the number of lines for the last section, so one past the
// section's own lines.
size_t IniDocument::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && !HeaderView(lines_[i].text)) ++i;
  return i;
}

// Returns an index into all lines, not one relative to the header. The first of several equal keys
// wins.
size_t IniDocument::FindKey(size_t header, std::string_view key) const {
  const std::string_view wanted = TrimView(key);
  for (size_t i = header + 1; i < lines_.size(); ++i) {
    if (HeaderView(lines_[i].text)) break;
    const auto parsed = KeyLineView(lines_[i].text);
    if (parsed && fumetra::text::EqualsIgnoreCase(parsed->name, wanted)) return i;
  }
  return std::string::npos;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
  const size_t header = FindSection(section);
  if (header == std::string::npos) return std::nullopt;
  const size_t line = FindKey(header, key);
  if (line == std::string::npos) return std::nullopt;
  // FindKey returns only lines that parse as a key, so the result can be used without a test.
  return std::string(KeyLineView(lines_[line].text)->value);
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (const auto header = HeaderView(line.text)) names.emplace_back(*header);
  }
  return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const size_t header = FindSection(section);
  if (header == std::string::npos) return names;
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (const auto parsed = KeyLineView(lines_[i].text)) names.emplace_back(parsed->name);
  }
  return names;
}

std::vector<std::string> IniDocument::RawLines(std::string_view section) const {
  std::vector<std::string> result;
  const size_t header = FindSection(section);
  if (header == std::string::npos) return result;
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    // The whole trimmed line is given, with its quotes and its spacing around '='; comments and
    // lines without '=' are left out.
    if (KeyLineView(lines_[i].text)) result.emplace_back(TrimView(lines_[i].text));
  }
  return result;
}

std::vector<IniDocument::Section> IniDocument::Sections() const {
  std::vector<Section> sections;
  for (const Line& line : lines_) {
    if (const auto header = HeaderView(line.text)) {
      // Sections of the same name stay separate entries here, unlike in the lookups by name.
      sections.push_back({std::string(*header), {}});
    } else if (const auto parsed = KeyLineView(line.text); parsed && !sections.empty()) {
      sections.back().keys.emplace_back(parsed->name, parsed->value);
    }
  }
  return sections;
}

// A header followed only by blank lines or comments counts as not existing; at least one key line
// is needed.
bool IniDocument::SectionExists(std::string_view section) const {
  const size_t header = FindSection(section);
  if (header == std::string::npos) return false;
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (KeyLineView(lines_[i].text)) return true;
  }
  return false;
}

bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  // Checked before any edit, so a refusal leaves the document as it was.
  if (!WritableSectionName(section) || !WritableKeyName(key) || !WritableValue(value)) return false;
  const std::string name = Trim(key);
  const std::string newLine = name + "=" + std::string(value);
  size_t header = FindSection(section);
  if (header == std::string::npos) {
    // Without an ending on the last line, the new header would be glued to its text.
    if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = "\r\n";
    lines_.push_back({"[" + Trim(section) + "]", "\r\n"});
    lines_.push_back({newLine, "\r\n"});
    return true;
  }
  if (const size_t line = FindKey(header, name); line != std::string::npos) {
    // Keep the line's own spelling of the name and everything up to the '='.
    const size_t eq = lines_[line].text.find('=');
    // "Port = 1" set to 2 becomes "Port =2": the space after '=' goes with the old value, and the
    // line ending stays.
    lines_[line].text = lines_[line].text.substr(0, eq + 1) + std::string(value);
    return true;
  }
  const size_t end = SectionEnd(header);
  // The new key goes after the last line that is not blank, so the blank lines before the next
  // header stay there. With "[A]", "x=1", "" and "[B]", end is 3 and lastContent 1, so the key is
  // inserted at index 2. In an empty section it follows the header.
  size_t lastContent = header;
  for (size_t i = header + 1; i < end; ++i) {
    if (!TrimView(lines_[i].text).empty()) lastContent = i;
  }
  if (lines_[lastContent].eol.empty()) lines_[lastContent].eol = "\r\n";
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastContent + 1), Line{newLine, "\r\n"});
  return true;
}

bool IniDocument::EraseSection(std::string_view section) {
  bool erased = false;
  // Removes each section of that name. The search starts over every time because the removal
  // shifts the indexes, and it ends because each round takes out one matching header.
  for (size_t header = FindSection(section); header != std::string::npos; header = FindSection(section)) {
    const size_t end = SectionEnd(header);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header), lines_.begin() + static_cast<std::ptrdiff_t>(end));
    erased = true;
  }
  return erased;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  const size_t header = FindSection(section);
  if (header == std::string::npos) return false;
  const size_t line = FindKey(header, key);
  if (line == std::string::npos) return false;
  // Only the first match goes; a second line with the same key in the section would be what Value
  // finds next.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
  return true;
}

}  // namespace fumetra::ini
