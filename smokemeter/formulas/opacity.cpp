/*
 * Maps light to transmittance on two line segments, then to k by a logarithm and to N from the
 * corrected k.
 */
#include "formulas/opacity.h"

#include <algorithm>
#include <cmath>

namespace turvalink {

OpacityResult ComputeOpacity(int light, const OpacityCalibration& cal, const OpacityCorrections* corrections) {
  if (cal.maxLum < 0) return OpacityResult{-33, 0.0, 0.0};
  // With kRef 1.72, g is about 70.9 %. Light equal to l therefore returns k = 1.72, and light
  // equal to maxLum returns 0.
  const double g = 100.0 * std::exp(-0.2 * cal.kRef);
  const double l = cal.maxLum / cal.lightRatio;
  // Transmittance (%) on a straight line through (0, 0), (l, g) and (maxLum, 100).
  double t = 0.0;
  if (light < l) {
    if (!(l > 0.0)) return OpacityResult{};
    t = light * g / l;
  } else {
    // A light ratio of 1 would divide by zero below; the result is zeros with code 0.
    if (l == cal.maxLum) return OpacityResult{};
    t = (cal.maxLum * g - 100.0 * l) / (cal.maxLum - l) + light * (100.0 - g) / (cal.maxLum - l);
  }
  // The cap keeps the logarithm finite: no light gives k of about 34.5.
  const double o = std::min(100.0 - t, 99.9);
  double k = -5.0 * std::log(1.0 - o / 100.0);
  if (corrections != nullptr) {
    // Neutral at 70 °C, where 70 + 273 = 343.
    if (corrections->temperature) k = k * (corrections->temperatureC + 273.0) / 343.0;
    if (corrections->pressure) k = k * 1013.0 / (corrections->pressureHpa + 1013.0);
  }
  const double n = (1.0 - std::exp(-cal.pathLen * k)) * 100.0;
  if (!std::isfinite(k) || !std::isfinite(n)) return OpacityResult{};
  return OpacityResult{0, k, n};
}

}  // namespace turvalink
