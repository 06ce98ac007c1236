#pragma once
// The text of one INI section as the INI writer lays it out, for writers that add whole sections
// to the end of a file (appending) or build a file section by section, without parsing it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fumetra::ini {

using Pares = std::vector<std::pair<std::string, std::string>>;

// "[section]" and one "key=value" line per pair (names trimmed), each ending in CR LF, exactly
// as writing the pairs into a file without that section would add them. A key given twice (in
// any letter case) keeps its first place and the later value. Nothing when a name or value
// cannot be written (see WritableSectionName, WritableKeyName, WritableValue in ini_document.h).
std::optional<std::string> SectionText(std::string_view section, const Pares& pairs);

}  // namespace fumetra::ini
