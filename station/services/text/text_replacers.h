#pragma once
// The station's text replacers: multi-line answers are stored on one INI line with the line-break
// mark '¤' and turned back into lines to be shown; option captions write "$$" for an ampersand.
// A line break is CR LF, a lone LF (as the text edits produce) or a lone CR, so that no break can
// reach an INI line raw.
#include <string>
#include <string_view>

namespace fumetra::services {

std::string TrocaMarcaPorQuebra(std::string_view texto);   // '¤' -> CR LF
std::string TrocaQuebraPorMarca(std::string_view texto);   // line break -> '¤'
std::string TrocaQuebraPorEspaco(std::string_view texto);  // line break -> ' '
std::string TrocaCifroesPorEComercial(std::string_view texto);  // "$$" -> "&"

}  // namespace fumetra::services
