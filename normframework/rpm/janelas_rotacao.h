#pragma once
// Engine-speed windows as pure functions of the limits and the captured speeds. A tolerance is
// never allowed to wrap an unsigned bound: a subtraction stops at a floor, an addition at the
// largest speed.
#include <cstdint>

#include "records/framework_enumerations.h"

namespace fumetra::normframework {

// An idle upper bound of 7000 rpm is the bound that the vehicle data leaves open.
inline constexpr uint32_t kRpmAberto = 7000;

struct JanelaRotacao {
  uint32_t Min = 0;
  uint32_t Max = 0;
  bool operator==(const JanelaRotacao&) const = default;
};

// valor - tolerancia, but never below piso.
uint32_t SubtraiTolerancia(uint32_t valor, uint32_t tolerancia, uint32_t piso);
// valor + tolerancia, saturating.
uint32_t SomaTolerancia(uint32_t valor, uint32_t tolerancia);

// The idle window as the limits loader leaves it: with the additional tolerance, a set lower
// bound and an upper bound below 7000, both bounds widen by their tolerance. The lower bound
// stays at least 1, since 0 would read as "no idle window".
JanelaRotacao JanelaMLAdicional(TTipoToleranciaML tipo, JanelaRotacao lida, uint16_t limInf, uint16_t limSup);

// The cut-off window of speed v: v - limInf .. v + limSup; for v = 0, mlMin .. 7000.
JanelaRotacao JanelaCorte(uint32_t v, uint32_t mlMin, uint32_t limInf, uint32_t limSup);

// What the engine's idle window reads of the current reading's limits.
struct LimitesML {
  uint32_t MLMin = 0;
  uint32_t MLMax = 0;
  uint16_t MLLimInf = 0;
  uint16_t MLLimSup = 0;
  TTipoToleranciaML TipoToleranciaML = TTipoToleranciaML::tolCalculada;
};

// The engine's idle window around the registered idle speed (0 = none registered): the limits'
// own window until an idle is registered, else the registered idle with its tolerances, kept
// inside the limits' window. With the additional tolerance and a closed upper bound the limits'
// window already holds the tolerances and is used as it stands.
uint32_t JanelaMLMin(const LimitesML& limites, uint32_t rpmRegistradoML);
uint32_t JanelaMLMax(const LimitesML& limites, uint32_t rpmRegistradoML);

}  // namespace fumetra::normframework
