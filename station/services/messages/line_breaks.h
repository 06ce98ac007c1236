#pragma once
// Stored texts mark a line break with '¤' (U+00A4).
#include <string>
#include <string_view>

#include "text/marca_quebra.h"

namespace fumetra::services {

using text::kQuebraLinha;
using text::QuebrasParaCR;

// The text of a message dialog: when it holds '¤', it is cut at every '¤', each piece loses its
// leading and trailing blanks and control characters, and the pieces are joined with CR LF.
// A text without '¤' comes back unchanged.
std::string TextoDaMensagem(std::string_view texto);

}  // namespace fumetra::services
