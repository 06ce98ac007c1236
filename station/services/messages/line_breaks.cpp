#include "messages/line_breaks.h"

namespace fumetra::services {
namespace {

// Blanks and control characters (every byte up to the space) at both ends removed.
std::string_view TrimControls(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string TextoDaMensagem(std::string_view texto) {
  if (texto.find(kQuebraLinha) == std::string_view::npos) return std::string(texto);
  std::string out;
  size_t pos = 0;
  while (true) {
    const size_t hit = texto.find(kQuebraLinha, pos);
    out += TrimControls(texto.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos));
    if (hit == std::string_view::npos) break;
    out += "\r\n";
    pos = hit + kQuebraLinha.size();
  }
  return out;
}

}  // namespace fumetra::services
