/*
 * Turns a run's transcript back into the texts the operator saw, and judges one such text at a
 * time. Lines are picked by the call that starts them, and their quoted argument is unescaped, so
 * the checks work on real line breaks rather than on backslash pairs. A text is then cut into
 * folded phrases, and a phrase met twice counts as a defect. Both entry points keep no state
 * between calls, and the order of the texts is that of the transcript.
 */
#include "textos_mostrados.h"

#include <set>

#include "text/case_fold.h"
#include "text/marca_quebra.h"

namespace fumetra::normframework::testing {
namespace {

// The quoted text that opens the arguments of a transcript line such as Msg("…", tMsgAviso).
bool LeAspas(std::string_view linha, std::string& texto) {
  texto.clear();
  // Expects the opening quote to be gone already; false means that the line ended before a closing
  // quote.
  for (size_t i = 0; i < linha.size(); ++i) {
    const char c = linha[i];
    if (c == '"') return true;
    if (c == '\\' && i + 1 < linha.size()) {
      const char seguinte = linha[i + 1];
      if (seguinte == 'r' || seguinte == 'n' || seguinte == '"') {
        texto += seguinte == 'r' ? '\r' : seguinte == 'n' ? '\n' : '"';
        ++i;
        continue;
      }
    }
    texto += c;
  }
  return false;
}

// The phrases of a text: its pieces between line breaks and the marks that close a phrase
// (". ", ": ", "; ", "? ", "! "), folded, without blanks and closing marks at their ends.
std::vector<std::string> Frases(std::string_view texto) {
  std::vector<std::string> frases;
  std::string atual;
  const auto fecha = [&] {
    std::string_view f = atual;
    while (!f.empty() && (f.back() == ' ' || f.back() == '.' || f.back() == ':' || f.back() == ';' ||
                          f.back() == '?' || f.back() == '!')) {
      f.remove_suffix(1);
    }
    const std::string limpa = text::FoldCase(text::Trim(f));
    if (!limpa.empty()) frases.push_back(limpa);
    atual.clear();
  };
  for (size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '\r' || c == '\n') {
      fecha();
      continue;
    }
    atual += c;
    // A mark closes a phrase only before a blank or at the end of the text, so "2.5" stays whole
    // while "Aceleração 1: 2,5." gives "aceleração 1" and "2,5".
    const bool marca = c == '.' || c == ':' || c == ';' || c == '?' || c == '!';
    if (marca && (i + 1 == texto.size() || texto[i + 1] == ' ')) fecha();
  }
  fecha();
  return frases;
}

}  // namespace

std::vector<std::string> TextosMostrados(const std::string& transcricao) {
  std::vector<std::string> textos;
  size_t inicio = 0;
  while (inicio < transcricao.size()) {
    size_t fim = transcricao.find('\n', inicio);
    if (fim == std::string::npos) fim = transcricao.size();
    std::string_view linha(transcricao.data() + inicio, fim - inicio);
    inicio = fim + 1;
    // Drops the call number: "#3 Msg(" becomes "Msg(". Without a blank, npos + 1 wraps to 0 and
    // the line stays as it is.
    if (!linha.empty() && linha.front() == '#') linha.remove_prefix(std::min(linha.find(' ') + 1, linha.size()));
    for (std::string_view chamada : {std::string_view("Msg(\""), std::string_view("MsgOficial(\"")}) {
      std::string texto;
      if (linha.substr(0, chamada.size()) == chamada && LeAspas(linha.substr(chamada.size()), texto)) {
        textos.push_back(std::move(texto));
      }
    }
  }
  return textos;
}

std::string DefeitoDoTexto(std::string_view texto) {
  if (texto.find(text::kQuebraLinha) != std::string_view::npos) return "a raw line-break mark";
  if (!texto.empty()) {
    const char primeiro = texto.front(), ultimo = texto.back();
    if (primeiro == '\r' || primeiro == '\n' || ultimo == '\r' || ultimo == '\n') return "a line break at an end";
  }
  std::set<std::string> vistas;
  for (const std::string& frase : Frases(texto)) {
    // The set holds folded phrases, so a repeat differing only in case is caught, and the message
    // quotes the folded form.
    if (!vistas.insert(frase).second) return "the phrase \"" + frase + "\" twice";
  }
  return {};
}

}  // namespace fumetra::normframework::testing
