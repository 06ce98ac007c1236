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
