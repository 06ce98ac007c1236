#pragma once
// The plausibility rules for the settings the device stores: a value that is out of range or not
// a number at all is replaced by its default, so no NaN reaches the readings.
#include <optional>

namespace turvalink {

// Supply-voltage factor with the heaters on: 0.3 to 2.0, else 1.0.
double VoltFactorOnOrDefault(double value);
// Factor with the heaters off = on factor / (off ÷ on ratio): 0.3 to 2.0, else 1.0.
double VoltFactorOffOrDefault(double onFactor, double ratio);
// Reference filter's k: 0.2 to 9.9, else 1.72.
double KRefOrDefault(double value);
// Light ratio without / with the reference filter: 1.0 to 2.0, else 1.41.
double LightRatioOrDefault(double value);

// The model the library runs as: '1' and '2' stay, '3' and '4' run as '1' when enabled and are
// refused (nothing) when not, every other byte runs as '1'.
std::optional<char> EffectiveModel(char stored, bool models3And4Enabled);
// Models '1' and '2' have a warm-up time-out and the stricter thermostat rules.
bool IsFirstFamilyModel(char model);

// Warm-up time limit from the ambient temperature at the open.
int WarmUpLimitMs(double ambientC);

}  // namespace turvalink

namespace turvalink {

// Supply-voltage bounds as the host may set them: each limited to 50..300 V (a value that is not
// a number takes the nearer end of its role: 50 for the lower, 300 for the upper), swapped when
// the lower one is larger.
struct VoltageBounds {
  double low = 187.0;
  double high = 242.0;
};
VoltageBounds LimitVoltageBounds(double low, double high);

}  // namespace turvalink
