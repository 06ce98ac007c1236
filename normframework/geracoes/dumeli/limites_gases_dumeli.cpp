// The oldest generation's checks of a gas sample and the gauge ranges of its limits.
#include "geracoes/dumeli/rotinas_dumeli.h"
#include "measure/compara_limites.h"

namespace fumetra::normframework {

void ComparaLimitesDumeli(const TTabelaLimite& T, const TDiluicao& diluicao, TGasesCalculados& Gases,
                          std::vector<std::string>& Falhas) {
  Falhas.clear();
  ComparaLimitesDeGases(T, Gases, Falhas);
  if (AbaixoDe(Gases.Dil(), diluicao.DiluicaoMin)) Falhas.emplace_back("vDiluicao");
  Gases.Aprovado = Falhas.empty();
}

std::vector<TFaixaParam> FaixasParamsDumeli(const TLimites& limites, const TTabelaLimite& tabela, double opacMax) {
  std::vector<TFaixaParam> faixas = FaixasParamsSemNOxLambda(limites, tabela, opacMax);
  FaixaDe(faixas, "vDiluicao") = {"vDiluicao", domain::TCategoriaParam::Display, limites.Diluicao().DiluicaoMin, 0};
  return faixas;
}

}  // namespace fumetra::normframework
