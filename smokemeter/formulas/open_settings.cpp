/*
 * Replaces implausible stored settings by defaults and tidies the voltage bounds the host sets,
 * keeping no state between calls. The numeric settings share one range check with inclusive
 * limits. The voltage bounds are instead pulled to the nearest limit.
 */
#include "formulas/open_settings.h"

#include <utility>

namespace turvalink {

namespace {
// NaN fails both comparisons and so falls back to the default.
double InRangeOr(double value, double low, double high, double fallback) {
  return (value >= low && value <= high) ? value : fallback;
}
}  // namespace

double VoltFactorOnOrDefault(double value) { return InRangeOr(value, 0.3, 2.0, 1.0); }

double VoltFactorOffOrDefault(double onFactor, double ratio) {
  // Keeps a zero ratio out of the division. Otherwise 1.2 / 1.5 gives 0.8 and is kept, while 1.0 /
  // 4.0 gives 0.25 and becomes 1.0.
  if (ratio == 0.0) return 1.0;
  return InRangeOr(onFactor / ratio, 0.3, 2.0, 1.0);
}

double KRefOrDefault(double value) { return InRangeOr(value, 0.2, 9.9, 1.72); }
double LightRatioOrDefault(double value) { return InRangeOr(value, 1.0, 2.0, 1.41); }

std::optional<char> EffectiveModel(char stored, bool models3And4Enabled) {
  if (stored == '1' || stored == '2') return stored;
  if (stored == '3' || stored == '4') {
    if (!models3And4Enabled) return std::nullopt;
    return '1';
  }
  return '1';
}

bool IsFirstFamilyModel(char model) { return model == '1' || model == '2'; }

int WarmUpLimitMs(double ambientC) { return ambientC >= 10.0 ? 240000 : 300000; }

}  // namespace turvalink

namespace turvalink {

VoltageBounds LimitVoltageBounds(double low, double high) {
  const auto limit = [](double v, double fallback) {
    // NaN is the one value unequal to itself; without this test it would fail both comparisons
    // below and be returned unchanged.
    if (v != v) return fallback;
    return v < 50.0 ? 50.0 : (v > 300.0 ? 300.0 : v);
  };
  VoltageBounds bounds{limit(low, 50.0), limit(high, 300.0)};
  // Swapping follows the limiting: 400 and 20 become 300 and 50, then 50 and 300.
  if (bounds.low > bounds.high) std::swap(bounds.low, bounds.high);
  return bounds;
}

}  // namespace turvalink
