#pragma once
// The oldest framework generation's own forms of the engine's operations (first carried by the
// Dumeli plug-in). TGeracaoDumeli puts them in place; the Fiorane generation takes some of them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/normativa.h"

namespace fumetra::normframework {

struct TRotinasDumeli {
  // The temperature wait: AguardaTempoMin, AguardaTempoMax and TipoRotacaoAguarda of section
  // Temperatura, the same whatever the catalyst; the banner counts the time left to
  // AguardaTempoMax, else the time elapsed while AguardaTempoMin is set.
  static domain::TResultado AguardaAquecimento(TNormativa& m);
  // The measurement of one speed with its retries. Tempo is the count-down base: each attempt
  // counts it down, a failed attempt that leaves another one restores it, and what is left is
  // given back. Media is the moving-average window (0: none) and Delay the time after which a
  // passing measurement ends (0: the phase's DelayMedicao).
  static domain::TResultado MedeGasesTentativas(TNormativa& m, TTipoRotacao Rpm, uint32_t& Tempo, uint32_t TempoTotal,
                                                int32_t Media, int32_t Delay);
};

// The checks of one sample, in this order: vCO2, vCOc, vHCc, vHC, vCO, vO2, vDiluicao (below the
// reading's DiluicaoMin). The tables have no dilution, NOx or lambda limits.
void ComparaLimitesDumeli(const TTabelaLimite& tabela, const TDiluicao& diluicao, TGasesCalculados& Gases,
                          std::vector<std::string>& Falhas);
// The newest generation's gauge ranges without NOx and lambda; the dilution range has only its
// lower bound, the reading's DiluicaoMin.
std::vector<TFaixaParam> FaixasParamsDumeli(const TLimites& limites, const TTabelaLimite& tabela, double opacMax);

}  // namespace fumetra::normframework
