// The middle generation's checks of a gas sample and the gauge ranges of its limits.
#include "geracoes/bracela/rotinas_bracela.h"
#include "measure/compara_limites.h"

namespace fumetra::normframework {

using domain::TCategoriaParam;

TFaixaContinuo FaixaRpmContinuoBracela(TCategoriaVeiculo categoria) {
  // The two named categories are matched one by one, so a category added to the enum later gets no
  // gauge until it has a line here.
  if (categoria == TCategoriaVeiculo::Carro) return TFaixaContinuo::AteAcelerada;
  if (categoria == TCategoriaVeiculo::Moto) return TFaixaContinuo::MarchaLenta;
  return TFaixaContinuo::Nenhuma;
}

void ComparaLimitesBracela(const TTabelaLimite& T, const TDiluicao& diluicao, TGasesCalculados& Gases,
                           std::vector<std::string>& Falhas) {
  // Clearing first ties the verdict to this sample alone. Aprovado is true only if the list is
  // still empty at the end, so a name left from an earlier sample would reject a good one.
  Falhas.clear();
  ComparaLimitesDeGases(T, Gases, Falhas);
  const double dil = Gases.Dil();
  if (AcimaDe(dil, T.DilMax)) Falhas.emplace_back("vDil");
  if (AbaixoDe(dil, diluicao.DiluicaoMin)) Falhas.emplace_back("vDiluicao");
  Gases.Aprovado = Falhas.empty();
}

std::vector<TFaixaParam> FaixasParamsBracela(const TLimites& l, const TTabelaLimite& t, double opacMax) {
  std::vector<TFaixaParam> faixas = FaixasParamsSemNOxLambda(l, t, opacMax);
  // Only the lower end is replaced; the upper end stays as the shared list set it.
  FaixaDe(faixas, "vDiluicao").LimInf = l.Diluicao().DiluicaoMin;
  FaixaDe(faixas, "vTemp").Categoria = TCategoriaParam::Display;
  return faixas;
}

}  // namespace fumetra::normframework
