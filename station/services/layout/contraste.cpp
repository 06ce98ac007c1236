/*
 * Turns colours into linear light, then luminance, then a contrast ratio, and lets that ratio
 * steer the search for a button's highlight; no state is kept between calls.
 */
#include "layout/contraste.h"

#include <algorithm>
#include <cmath>

namespace fumetra::services {
namespace {

double Linear(uint8_t canal) {
  const double c = canal / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t Mistura(uint8_t de, uint8_t para, double fracao) {
  return static_cast<uint8_t>(std::lround(de + (para - de) * fracao));
}

TCorRgb Mistura(TCorRgb de, TCorRgb para, double fracao) {
  return {Mistura(de.r, para.r, fracao), Mistura(de.g, para.g, fracao), Mistura(de.b, para.b, fracao)};
}

}  // namespace

double LuminanciaRelativa(TCorRgb cor) { return 0.2126 * Linear(cor.r) + 0.7152 * Linear(cor.g) + 0.0722 * Linear(cor.b); }

double Contraste(TCorRgb a, TCorRgb b) {
  const double la = LuminanciaRelativa(a), lb = LuminanciaRelativa(b);
  // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TCorRgb CorRealcada(TCorRgb corpo, TCorRgb fonte, int glow) {
  const TCorRgb destino = LuminanciaRelativa(fonte) >= LuminanciaRelativa(corpo) ? TCorRgb{0, 0, 0} : TCorRgb{255, 255, 255};
  // Glow 100 gives 0.5, so a grey body of 200 under a lighter caption becomes 100.
  double fracao = std::clamp(glow, 0, 100) / 200.0;
  TCorRgb realce = Mistura(corpo, destino, fracao);
  while (Contraste(realce, fonte) < kContrasteLegivel && fracao < 1.0) {
    // The cap at 1.0 makes the last try the pure target colour and ends the loop.
    fracao = std::min(1.0, fracao + 0.05);
    realce = Mistura(corpo, destino, fracao);
  }
  return realce;
}

}  // namespace fumetra::services
