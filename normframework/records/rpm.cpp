/*
 * Follows the engine speed sample by sample, keeping its spread and timing one deceleration from
 * tick stamps. The stamps are written once and hold until Inicializa, so the limits must be set
 * before speeds are fed in.
 */
#include "records/rpm.h"

#include <algorithm>
#include <limits>

#include "runtime/runtime.h"

namespace fumetra::normframework {
namespace {
uint32_t Duracao(uint64_t inicio, uint64_t fim) {
  const uint64_t d = fim > inicio ? fim - inicio : 0;
  return static_cast<uint32_t>(std::min<uint64_t>(d, std::numeric_limits<uint32_t>::max()));
}
}  // namespace

TRpm::TRpm() { Inicializa(); }

void TRpm::Inicializa() {
  fAtual = 0;
  fInicioDesacel = 0;
  fTerminoDesacel = 0;
}

void TRpm::SetAtual(uint32_t V) {
  fAtual = V;
  // With LimSupML 1000 and LimInfMA 2300, a speed of 1800 stamps the start and a later 950 the
  // end.
  if (V < LimInfMA && V > LimSupML && fInicioDesacel == 0) fInicioDesacel = runtime::Current().TickMs();
  if (fAtual <= LimSupML && fInicioDesacel != 0 && fTerminoDesacel == 0) {
    fTerminoDesacel = runtime::Current().TickMs();
  }
  // Both at 0 means nothing seen yet, so the first speed seeds both.
  if (fMinLido == 0 && fMaxLido == 0) {
    fMinLido = V;
    fMaxLido = V;
  } else if (V > fMaxLido) {
    fMaxLido = V;
  } else if (V < fMinLido) {
    fMinLido = V;
  }
}

void TRpm::LimpaLeituras() {
  fMinLido = 0;
  fMaxLido = 0;
  fAtual = 0;
}

uint32_t TRpm::TempoDesaceleracao() const {
  if (fInicioDesacel == 0) return 0;
  if (fTerminoDesacel != 0) return Duracao(fInicioDesacel, fTerminoDesacel);
  return Duracao(fInicioDesacel, runtime::Current().TickMs());
}

}  // namespace fumetra::normframework
