#include "ini/ini_section_text.h"

#include "text/case_fold.h"

namespace fumetra::ini {

bool OneLine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

bool WritableName(std::string_view name, bool isKey) {
  if (!OneLine(name)) return false;
  if (isKey && name.find('=') != std::string_view::npos) return false;
  if (!isKey && name.find(']') != std::string_view::npos) return false;
  return true;
}

std::optional<std::string> SectionText(std::string_view section, const Pares& pairs) {
  if (!WritableName(section, false)) return std::nullopt;
  std::vector<std::pair<std::string, std::string_view>> lines;
  lines.reserve(pairs.size());
  for (const auto& [key, value] : pairs) {
    if (!OneLine(value) || !WritableName(key, true)) return std::nullopt;
    std::string name = text::Trim(key);
    auto same = lines.begin();
    while (same != lines.end() && !text::EqualsIgnoreCase(same->first, name)) ++same;
    if (same != lines.end()) {
      same->second = value;
    } else {
      lines.emplace_back(std::move(name), value);
    }
  }
  std::string out = "[" + text::Trim(section) + "]\r\n";
  for (const auto& [name, value] : lines) {
    out += name;
    out += '=';
    out += value;
    out += "\r\n";
  }
  return out;
}

}  // namespace fumetra::ini
