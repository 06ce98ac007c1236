/*
 * Answers the configuration window's questions from the values passed in and keeps no state
 * between calls. An empty string stands for a setting not configured yet, and an empty optional
 * means that setting asks for no particular page.
 */
#include "configuracao/decisoes_configuracao.h"

namespace fumetra::services::configuracao {

TPaginaConfig PaginaAoMostrar(std::string_view idiomaConfigurado, TPaginaConfig pedida) {
  return idiomaConfigurado.empty() ? pedida : TPaginaConfig::Norma;
}

std::optional<TPaginaConfig> PaginaParaIdioma(std::string_view idiomaConfigurado) {
  if (idiomaConfigurado.empty()) return TPaginaConfig::Geral;
  return std::nullopt;
}

std::optional<TPaginaConfig> PaginaParaNorma(std::string_view diretorioRelativoNorma) {
  if (diretorioRelativoNorma.empty()) return TPaginaConfig::Norma;
  return std::nullopt;
}

bool PodeAlternarReconhecimento(bool esteLigado, bool outroLigado) { return !esteLigado || outroLigado; }

int IndiceNormaAtual(const domain::TArrayNormas& normas, std::string_view diretorioAtual) {
  int indice = -1;
  for (size_t i = 0; i < normas.size(); ++i) {
    // The loop goes on after a match, so a later entry with the same folder wins.
    if (normas[i].Diretorio == diretorioAtual) indice = static_cast<int>(i);
  }
  return indice;
}

std::vector<std::string> NodesDaNorma(const std::vector<std::string>& nodesConf) {
  std::vector<std::string> nodes;
  for (const std::string& linha : nodesConf) {
    const size_t igual = linha.find('=');
    // The cut is at the first "=": "a=b=c" gives "b=c", while "a=" and "a" are skipped.
    if (igual == std::string::npos || igual + 1 == linha.size()) continue;
    nodes.push_back(linha.substr(igual + 1));
  }
  return nodes;
}

std::string NomeLogotipo(std::string_view caminhoImagem) {
  // The folder goes first, so that a dot in its name is not taken for an extension: "fotos.2/logo"
  // gives "oficina", "fotos.2/logo.a.PNG" gives "oficina.PNG".
  const size_t barra = caminhoImagem.find_last_of("/\\");
  const std::string_view nome = barra == std::string_view::npos ? caminhoImagem : caminhoImagem.substr(barra + 1);
  const size_t ponto = nome.rfind('.');
  return "oficina" + std::string(ponto == std::string_view::npos ? std::string_view() : nome.substr(ponto));
}

}  // namespace fumetra::services::configuracao
