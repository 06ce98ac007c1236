/*
 * Converts line breaks to and from a one-line form and restores ampersands. All kinds of break
 * become the same mark, so a round trip turns a lone LF into CR LF.
 */
#include "text/text_replacers.h"

#include "messages/line_breaks.h"
#include "text/case_fold.h"

namespace fumetra::services {
namespace {

// Every CR LF, lone LF and lone CR replaced by the given text.
std::string ReplaceLineBreaks(std::string_view texto, std::string_view by) {
  std::string out;
  out.reserve(texto.size());
  for (size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '\r' || c == '\n') {
      // Skipping the LF makes the pair one break: CR LF gives one replacement, while LF LF gives
      // two.
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
      out.append(by);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string TrocaMarcaPorQuebra(std::string_view texto) { return text::ReplaceAllIgnoreCase(texto, kQuebraLinha, "\r\n"); }
std::string TrocaQuebraPorMarca(std::string_view texto) { return ReplaceLineBreaks(texto, kQuebraLinha); }
std::string TrocaQuebraPorEspaco(std::string_view texto) { return ReplaceLineBreaks(texto, " "); }
std::string TrocaCifroesPorEComercial(std::string_view texto) { return text::ReplaceAllIgnoreCase(texto, "$$", "&"); }

}  // namespace fumetra::services
