#pragma once
// After one attempt of a gas measurement with retries: whether the speed is measured again. Every
// generation's MedeGasesTentativas decides with it.
#include <cstdint>

#include "records/framework_enumerations.h"

namespace fumetra::normframework {

struct TFimTentativa {
  bool Loop;             // the engine's loop flag after the attempt (and the wait for the gases)
  bool Diluida;          // the attempt ended on a dilution factor above the maximum
  bool Aprovada;         // the reading's sample of this speed met the limits
  uint32_t Tentativas;   // attempts after a failed sample still allowed
  uint32_t Diluicoes;    // dilution retries still allowed
  TMotivoRepInterr Motivo;     // the reading's motive
  TResultadoTeste Resultado;   // the reading's verdict
};

// A diluted attempt decides nothing: it is measured again while dilution retries last (the
// reading's verdict is still the one preset before measuring, so it says nothing). An attempt that
// is not diluted decides the reading: it is measured again only when its sample failed, attempts
// and dilution retries remain, the CO2 was not too low and the reading was not approved.
bool RepeteTentativa(const TFimTentativa& fim);

// The attempts after a failed sample that can still follow, as the operator is told of them: none
// once no dilution retry is left, since a dilution count of 0 allows no retry of any kind.
inline uint32_t TentativasQueSeguem(uint32_t tentativas, uint32_t diluicoes) {
  return diluicoes == 0 ? 0 : tentativas;
}

}  // namespace fumetra::normframework
