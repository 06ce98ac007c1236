/*
 * Copies the text between line-break marks and puts one CR for each mark, however many bytes the
 * mark takes.
 */
#include "text/marca_quebra.h"

namespace fumetra::text {

std::string QuebrasParaCR(std::string_view texto) {
  std::string out;
  out.reserve(texto.size());
  size_t pos = 0;
  for (size_t hit; (hit = texto.find(kQuebraLinha, pos)) != std::string_view::npos; pos = hit + kQuebraLinha.size()) {
    out.append(texto.substr(pos, hit - pos));
    out.push_back('\r');
  }
  out.append(texto.substr(pos));
  return out;
}

}  // namespace fumetra::text
