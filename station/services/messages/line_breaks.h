#pragma once
// Stored texts mark a line break with '¤' (U+00A4).
#include <string>
#include <string_view>

namespace fumetra::services {

inline constexpr std::string_view kQuebraLinha = "\u00A4";

// Every '¤' replaced by CR.
std::string QuebrasParaCR(std::string_view texto);

// The text of a message dialog: when it holds '¤', it is cut at every '¤', each piece loses its
// leading and trailing blanks and control characters, and the pieces are joined with CR LF.
// A text without '¤' comes back unchanged.
std::string TextoDaMensagem(std::string_view texto);

}  // namespace fumetra::services
