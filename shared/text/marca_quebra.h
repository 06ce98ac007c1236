#pragma once
// Stored texts (INI values, message files) mark a line break with '¤' (U+00A4).
#include <string>
#include <string_view>

namespace fumetra::text {

inline constexpr std::string_view kQuebraLinha = "\u00A4";

// Every '¤' replaced by CR.
std::string QuebrasParaCR(std::string_view texto);

}  // namespace fumetra::text
