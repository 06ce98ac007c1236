/*
 * Cuts each raw line of a section down to its value, trimmed first and then unquoted.
 */
#include "selection/lista_passos.h"

#include "text/case_fold.h"

namespace fumetra::normframework {

TListaPassos LeListaPassos(const ini::IniDocument& arquivo, std::string_view secao) {
  TListaPassos passos;
  for (const std::string& linha : arquivo.RawLines(secao)) {
    const size_t igual = linha.find('=');
    // Without "=", find gives npos and npos + 1 wraps to 0, so the whole line becomes the value.
    passos.push_back(ini::StripQuotes(text::Trim(std::string_view(linha).substr(igual + 1))));
  }
  return passos;
}

}  // namespace fumetra::normframework
