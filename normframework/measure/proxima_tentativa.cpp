/*
 * Dilution is tested before the verdict, so a diluted attempt repeats even with Tentativas at 0
 * while Diluicoes is above 0.
 */
#include "measure/proxima_tentativa.h"

namespace fumetra::normframework {

bool RepeteTentativa(const TFimTentativa& fim) {
  if (!fim.Loop || fim.Diluicoes == 0) return false;
  if (fim.Diluida) return true;
  return !fim.Aprovada && fim.Tentativas != 0 && fim.Motivo != TMotivoRepInterr::inCO2Baixo &&
         fim.Resultado != TResultadoTeste::resAprovado;
}

}  // namespace fumetra::normframework
