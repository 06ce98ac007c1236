/*
 * Builds a section's text in memory: names and values are checked, repeated keys are merged, and
 * the remaining lines are joined under the header.
 */
#include "ini/ini_section_text.h"

#include "ini/ini_document.h"
#include "text/case_fold.h"

namespace fumetra::ini {

std::optional<std::string> SectionText(std::string_view section, const Pares& pairs) {
  if (!WritableSectionName(section)) return std::nullopt;
  // Names are owned because trimming makes new strings; values only view the caller's pairs, which
  // outlive this list.
  std::vector<std::pair<std::string, std::string_view>> lines;
  lines.reserve(pairs.size());
  for (const auto& [key, value] : pairs) {
    if (!WritableValue(value) || !WritableKeyName(key)) return std::nullopt;
    std::string name = text::Trim(key);
    auto same = lines.begin();
    while (same != lines.end() && !text::EqualsIgnoreCase(same->first, name)) ++same;
    if (same != lines.end()) {
      // The pairs a=1, B=2, A=3 come out as a=3, B=2.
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
