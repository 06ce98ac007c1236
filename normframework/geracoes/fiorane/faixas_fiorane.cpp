/*
 * Takes the middle generation's ranges and changes only vDiluicao, whose upper limit of 0 stands
 * for no upper bound.
 */
#include "geracoes/bracela/rotinas_bracela.h"
#include "geracoes/fiorane/rotinas_fiorane.h"

namespace fumetra::normframework {

std::vector<TFaixaParam> FaixasParamsFiorane(const TLimites& limites, const TTabelaLimite& tabela, double opacMax) {
  std::vector<TFaixaParam> faixas = FaixasParamsBracela(limites, tabela, opacMax);
  FaixaDe(faixas, "vDiluicao").LimSup = 0;
  return faixas;
}

}  // namespace fumetra::normframework
