#include "panels/faixa_gauge_rpm.h"

#include <algorithm>
#include <cmath>

#include "numbers/number_format.h"

namespace fumetra::services {
namespace {

constexpr int kMaximoEscala = 7;

// Limits far outside any engine's speed are brought into the scale before they are rounded.
int MilharesArredondados(double rpm) {
  if (!std::isfinite(rpm)) return 0;
  const double milhares = std::clamp(rpm / 1000.0, -1000.0, 1000.0);
  return static_cast<int>(numbers::RoundHalfEven(milhares));
}

}  // namespace

FaixaGauge FaixaGaugeRpm(double limiteInf, double limiteSup) {
  FaixaGauge faixa;
  // A lower limit at the top of the scale or above the upper one would leave the gauge with an
  // empty or reversed scale: the scale then starts one below its top, or one above its minimum.
  int lo = std::clamp(MilharesArredondados(limiteInf) - 1, 0, kMaximoEscala - 1);
  int hi = std::min(kMaximoEscala, MilharesArredondados(limiteSup) + 1);
  if (hi <= lo) hi = lo + 1;
  if (hi - lo == 1) {
    if (hi < kMaximoEscala) {
      ++hi;
    } else if (lo > 0) {
      --lo;
    }
  }
  faixa.minimo = lo;
  faixa.maximo = hi;
  faixa.divisoes = hi - lo;
  faixa.inicioFaixa = limiteInf / 1000.0;
  faixa.fimFaixa = limiteSup / 1000.0;
  return faixa;
}

}  // namespace fumetra::services
