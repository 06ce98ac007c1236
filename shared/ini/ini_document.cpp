#include "ini/ini_document.h"

#include "text/case_fold.h"

namespace fumetra::ini {

using fumetra::text::EqualsIgnoreCase;
using fumetra::text::Trim;

std::string StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return std::string(value.substr(1, value.size() - 2));
  }
  return std::string(value);
}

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

std::string IniDocument::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.eol;
  }
  return out;
}

std::optional<std::string> IniDocument::SectionHeader(std::string_view raw) {
  const std::string line = Trim(raw);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string::npos) return Trim(std::string_view(line).substr(1));
  return Trim(std::string_view(line).substr(1, close - 1));
}

std::optional<IniDocument::KeyLine> IniDocument::ParseKeyLine(std::string_view raw) {
  const std::string line = Trim(raw);
  if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  KeyLine key{Trim(std::string_view(line).substr(0, eq)), Trim(std::string_view(line).substr(eq + 1))};
  if (key.name.empty()) return std::nullopt;
  key.value = StripQuotes(key.value);
  return key;
}

size_t IniDocument::FindSection(std::string_view section) const {
  const std::string wanted = Trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto header = SectionHeader(lines_[i].text);
    if (header && EqualsIgnoreCase(*header, wanted)) return i;
  }
  return std::string::npos;
}

size_t IniDocument::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && !SectionHeader(lines_[i].text)) ++i;
  return i;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
  const size_t header = FindSection(section);
  if (header == std::string::npos) return std::nullopt;
  const std::string wanted = Trim(key);
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    const auto parsed = ParseKeyLine(lines_[i].text);
    if (parsed && EqualsIgnoreCase(parsed->name, wanted)) return parsed->value;
  }
  return std::nullopt;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (auto header = SectionHeader(line.text)) names.push_back(std::move(*header));
  }
  return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const size_t header = FindSection(section);
  if (header == std::string::npos) return names;
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (auto parsed = ParseKeyLine(lines_[i].text)) names.push_back(std::move(parsed->name));
  }
  return names;
}

std::vector<std::string> IniDocument::RawLines(std::string_view section) const {
  std::vector<std::string> result;
  const size_t header = FindSection(section);
  if (header == std::string::npos) return result;
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (ParseKeyLine(lines_[i].text)) result.push_back(Trim(lines_[i].text));
  }
  return result;
}

std::vector<IniDocument::Section> IniDocument::Sections() const {
  std::vector<Section> sections;
  for (const Line& line : lines_) {
    if (auto header = SectionHeader(line.text)) {
      sections.push_back({std::move(*header), {}});
    } else if (auto parsed = ParseKeyLine(line.text); parsed && !sections.empty()) {
      sections.back().keys.emplace_back(std::move(parsed->name), std::move(parsed->value));
    }
  }
  return sections;
}

bool IniDocument::SectionExists(std::string_view section) const { return !KeyNames(section).empty(); }

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string name = Trim(key);
  const std::string newLine = name + "=" + std::string(value);
  size_t header = FindSection(section);
  if (header == std::string::npos) {
    if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = "\r\n";
    lines_.push_back({"[" + Trim(section) + "]", "\r\n"});
    lines_.push_back({newLine, "\r\n"});
    return;
  }
  const size_t end = SectionEnd(header);
  size_t lastContent = header;
  for (size_t i = header + 1; i < end; ++i) {
    const auto parsed = ParseKeyLine(lines_[i].text);
    if (parsed && EqualsIgnoreCase(parsed->name, name)) {
      // Keep the line's own spelling of the name and everything up to the '='.
      const size_t eq = lines_[i].text.find('=');
      lines_[i].text = lines_[i].text.substr(0, eq + 1) + std::string(value);
      return;
    }
    if (!Trim(lines_[i].text).empty()) lastContent = i;
  }
  if (lines_[lastContent].eol.empty()) lines_[lastContent].eol = "\r\n";
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastContent + 1), Line{newLine, "\r\n"});
}

bool IniDocument::EraseSection(std::string_view section) {
  bool erased = false;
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
  const std::string wanted = Trim(key);
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    const auto parsed = ParseKeyLine(lines_[i].text);
    if (parsed && EqualsIgnoreCase(parsed->name, wanted)) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

}  // namespace fumetra::ini
