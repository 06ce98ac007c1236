/*
 * Converts raw counts to physical values by fixed linear scalings that keep no state; the smoke
 * temperature adds a thermocouple rise to the ambient reading.
 */
#include "formulas/channels.h"

#include <algorithm>

namespace turvalink {

double SupplyVoltage(int count, double factor) { return RawSupplyVoltage(count) * factor; }
double RawSupplyVoltage(int count) { return count / 1024.0 * 300.0; }
double ThermocoupleMillivolts(int count) { return count / 1024.0 * 23.75; }
double AmbientTemperature(int count) { return count / 1024.0 * 100.0; }

double SmokeTemperature(int thermocoupleCount, int ambientCount) {
  const double mv = ThermocoupleMillivolts(thermocoupleCount);
  const double ambient = AmbientTemperature(ambientCount);
  // At 13.039 mV the two lines differ by about 0.001 degrees (both near 319.98), so passing from
  // count 562 to 563 makes no visible jump. Change the constants together.
  if (mv > 13.039) return ambient + mv * 23.63936234 + 11.74270916;
  return ambient + mv * 24.53987694;
}

std::optional<double> Pressure(int count, int pressureZero) {
  // Without this test a 10-bit count minus -9999 would clamp to a plausible +50 hPa.
  if (pressureZero == kNoPressureZero) return std::nullopt;
  return std::clamp((count - pressureZero) / 1024.0 * 200.0, -50.0, 50.0);
}

double PressureWithoutZero(int count) { return (count - 512) / 1024.0 * 200.0; }
double ChamberTemperature(int count) { return count / 1024.0 * 100.0; }
// Multiplying first matters: count / 1024 in integers is 0 below 1024. The result truncates, so
// 972 gives 94 and 973 gives 95.
int ChamberTemperatureWhole(int count) { return count * 100 / 1024; }
double LightMillivolts(int count) { return count / 1024.0 * 5000.0; }
double EngineTemperature(int count) { return count / 1024.0 * 204.8; }

}  // namespace turvalink
