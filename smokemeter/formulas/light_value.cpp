/*
 * Applies the optional light formula and tracks raw extremes between resets.
 */
#include "formulas/light_value.h"

#include <algorithm>
#include <cmath>

namespace turvalink {

int DeliveredLight(int raw, const LightFormula& formula) {
  int delivered = raw;
  if (formula.on) {
    const double value = std::floor(formula.gain * raw + formula.offset);
    // Clamping before the cast keeps the conversion defined. With the default formula, 1001 gives
    // 985, while 62 gives -1 and is delivered as 1.
    delivered = std::isfinite(value) ? static_cast<int>(std::clamp(value, -1.0, 1023.0)) : 1;
  }
  return delivered <= 0 ? 1 : delivered;
}

void LightBounds::Reset() {
  highest_ = -9999;
  lowest_ = 9999;
}

void LightBounds::Follow(int raw) {
  const auto value = static_cast<int16_t>(raw);
  // A negative highest_ can only be the Reset mark. The first reading then sets the bounds to 0
  // and 1023 without recording its own value: 500, 700, 600 end as highest 700, lowest 600.
  if (highest_ < 0) {
    highest_ = 0;
  } else if (value > highest_) {
    highest_ = value;
  }
  if (lowest_ > 1023) {
    lowest_ = 1023;
  } else if (value < lowest_) {
    lowest_ = value;
  }
}

}  // namespace turvalink
