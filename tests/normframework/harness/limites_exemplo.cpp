/*
 * Edits ini text in memory: it is split into lines, each alteration replaces, inserts or appends
 * in turn, and the lines are joined again. Alterations see the earlier ones, so the last value
 * given for a key wins.
 */
#include "limites_exemplo.h"

#include <sstream>

namespace fumetra::testing {

std::string ComAlteracoes(const std::string& texto, const std::vector<std::string>& alteracoes) {
  std::vector<std::string> linhas;
  std::istringstream entrada(texto);
  for (std::string linha; std::getline(entrada, linha);) linhas.push_back(linha);
  for (const std::string& a : alteracoes) {
    const size_t ponto = a.find('.');
    const size_t igual = a.find('=');
    const std::string cabecalho = "[" + a.substr(0, ponto) + "]";
    // "Rotacao.MLMin=700" gives [Rotacao], "MLMin=" and "MLMin=700"; keeping the equals sign stops
    // a longer key with the same beginning from matching.
    const std::string chave = a.substr(ponto + 1, igual - ponto - 1) + "=";
    const std::string nova = a.substr(ponto + 1);
    size_t i = 0;
    while (i < linhas.size() && linhas[i] != cabecalho) ++i;
    if (i == linhas.size()) {
      linhas.push_back(cabecalho);
      linhas.push_back(nova);
      continue;
    }
    size_t j = i + 1;
    while (j < linhas.size() && !linhas[j].starts_with("[") && !linhas[j].starts_with(chave)) ++j;
    if (j < linhas.size() && linhas[j].starts_with(chave)) linhas[j] = nova;
    else linhas.insert(linhas.begin() + static_cast<std::ptrdiff_t>(i + 1), nova);
  }
  std::string saida;
  for (const std::string& l : linhas) saida += l + "\n";
  return saida;
}

}  // namespace fumetra::testing
