#include "phases/instrucao_retencao.h"

#include <cctype>

#include "text/case_fold.h"

namespace fumetra::normframework {
namespace {

// Without blanks, control characters and closing punctuation at its ends.
std::string_view Nucleo(std::string_view s) {
  const auto sobra = [](unsigned char c) { return c <= ' ' || c == '.' || c == '!'; };
  while (!s.empty() && sobra(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  return s;
}

// A letter or digit joins a phrase to its neighbour (bytes of multibyte letters included).
bool Emenda(unsigned char c) { return c >= 0x80 || std::isalnum(c); }

bool Diz(std::string_view texto, std::string_view frase) {
  for (size_t pos = text::FindIgnoreCase(texto, frase); pos != std::string_view::npos;
       pos = text::FindIgnoreCase(texto, frase, pos + 1)) {
    const size_t fim = pos + frase.size();
    const bool inicioLivre = pos == 0 || !Emenda(static_cast<unsigned char>(texto[pos - 1]));
    const bool fimLivre = fim == texto.size() || !Emenda(static_cast<unsigned char>(texto[fim]));
    if (inicioLivre && fimLivre) return true;
  }
  return false;
}

}  // namespace

std::string LinhaInstrucaoRetencao(std::string_view texto, std::string_view instrucao) {
  const std::string_view frase = Nucleo(instrucao);
  if (frase.empty() || Diz(texto, frase)) return {};
  return (texto.empty() ? std::string() : std::string("\r")) + std::string(instrucao);
}

}  // namespace fumetra::normframework
