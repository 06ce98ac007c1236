/*
 * Turns a reading's limits into the list of gauge ranges for the host's parameters. The full list
 * is built first; the older variant is derived from it by removal, so a change to a shared range
 * reaches both.
 */
#include "records/faixas_params.h"

#include <algorithm>
#include <stdexcept>

namespace fumetra::normframework {

using domain::TCategoriaParam;

// A limit with only one side has 0 on the other: vCO2 carries its minimum and an upper value of 0.
std::vector<TFaixaParam> FaixasParamsAtuais(const TLimites& l, const TTabelaLimite& t, double opacMax) {
  return {
      {"vCO2", TCategoriaParam::Display, t.CO2Min, 0},
      {"vHCc", TCategoriaParam::Display, 0, t.HCcMax},
      {"vCOc", TCategoriaParam::Display, 0, t.COcMax},
      {"vFatorDiluicao", TCategoriaParam::Display, 0, l.Diluicao().FatorMax},
      {"vNOx", TCategoriaParam::Display, t.NOxMin, t.NOxMax},
      {"vLambda", TCategoriaParam::Display, t.LambdaMin, t.LambdaMax},
      {"vHC", TCategoriaParam::Display, 0, t.HCMax},
      {"vCO", TCategoriaParam::Display, 0, t.COMax},
      {"vO2", TCategoriaParam::Display, 0, t.O2Max},
      {"vDiluicao", TCategoriaParam::Display, t.DilMin, t.DilMax},
      {"vTemp", TCategoriaParam::Analogico, static_cast<double>(l.Temperatura().TempMin), 0},
      {"vOpac_Inst", TCategoriaParam::Display, 0, opacMax},
  };
}

std::vector<TFaixaParam> FaixasParamsSemNOxLambda(const TLimites& limites, const TTabelaLimite& tabela, double opacMax) {
  std::vector<TFaixaParam> faixas = FaixasParamsAtuais(limites, tabela, opacMax);
  // Names are compared as text, not as pointers; the ten ranges left keep their order.
  std::erase_if(faixas, [](const TFaixaParam& f) {
    return std::string_view(f.Nome) == "vNOx" || std::string_view(f.Nome) == "vLambda";
  });
  return faixas;
}

// The reference points into the caller's vector, so adding or erasing ranges can invalidate it. An
// unknown name throws.
TFaixaParam& FaixaDe(std::vector<TFaixaParam>& faixas, std::string_view nome) {
  const auto it = std::find_if(faixas.begin(), faixas.end(), [nome](const TFaixaParam& f) { return f.Nome == nome; });
  if (it == faixas.end()) throw std::logic_error("no gauge range " + std::string(nome));
  return *it;
}

}  // namespace fumetra::normframework
