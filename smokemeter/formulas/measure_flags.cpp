/*
 * Decodes the selection word and computes the requested quantities from readings already taken.
 * The Needs functions tell a caller which exchanges a selection depends on; ComputeMeasure then
 * works on the collected sources without touching the device. It derives temperatures and pressure
 * first, then the opacities that use them, and finally walks the low 16 bits to build the result.
 */
#include "formulas/measure_flags.h"

#include <bit>

#include "formulas/engine_speed.h"

namespace turvalink {

using namespace measure;

// Equals the number of values ComputeMeasure returns, since bits without a named quantity also
// count there.
int CountQuantityBits(int flags) { return std::popcount(static_cast<unsigned>(flags & kQuantityBits)); }

bool NeedsAnalogBlock(int flags) {
  // 0xFF covers the quantities from kVoltage to kNAnalog. The correction bits are included because
  // even a device-light opacity takes its temperature and pressure from the analog block.
  return (flags & (0xFF | kLightMv | kPressureNoZero | kPressureCorrection | kTempCorrectionAnalog | kTempCorrectionDevice)) != 0;
}

bool NeedsDeviceLight(int flags) { return (flags & (kKDevice | kNDevice)) != 0; }

double SmokeTemperatureQuantity(int flags, double smoke, double chamber) {
  // The half bit wins over the 1.75 bit, and kNo175 cancels only the latter. Smoke 200 and chamber
  // 80 give 140 halved, 160 with 1.75 and 200 with neither.
  if (flags & kSmokeTempHalf) return (smoke + chamber) / 2.0;
  if ((flags & kSmokeTemp175) && !(flags & kNo175)) return (smoke + chamber) / 1.75;
  return smoke;
}

double CorrectionTemperature(int flags, double smoke, double chamber) {
  // Separate selection bits let the correction use a different average from the reported smoke
  // temperature; kNo175 applies to both.
  if (flags & kCorrTempHalf) return (smoke + chamber) / 2.0;
  if ((flags & kCorrTemp175) && !(flags & kNo175)) return (smoke + chamber) / 1.75;
  return smoke;
}

MeasureResult ComputeMeasure(int flags, const MeasureSources& s) {
  MeasureResult result;
  // A missing block is computed as eight zero counts, with no code set for it.
  const AnalogBlock block = s.analog.value_or(AnalogBlock{});
  const auto& c = block.channel;
  const double smoke = SmokeTemperature(c[channel::kThermocouple], c[channel::kAmbient]);
  const double chamber = ChamberTemperature(c[channel::kChamber]);
  const std::optional<double> pressure = Pressure(c[channel::kPressure], s.pressureZero);

  OpacityCorrections corrections;
  corrections.temperatureC = CorrectionTemperature(flags, smoke, chamber);
  corrections.pressure = (flags & kPressureCorrection) != 0;
  // Without a pressure zero the correction uses 0 hPa, which makes its factor 1013 / 1013 = 1 and
  // leaves k unchanged.
  corrections.pressureHpa = pressure.value_or(0.0);

  OpacityResult analogOpacity;
  if (flags & (kKAnalog | kNAnalog)) {
    // The same corrections object serves both opacities, so the temperature switch must be set
    // again before each call.
    corrections.temperature = (flags & kTempCorrectionAnalog) != 0;
    analogOpacity = ComputeOpacity(c[channel::kLight], s.calibration, &corrections);
    if (analogOpacity.code != 0) result.code = analogOpacity.code;
  }
  OpacityResult deviceOpacity;
  if (flags & (kKDevice | kNDevice)) {
    corrections.temperature = (flags & kTempCorrectionDevice) != 0;
    // A missing device light becomes 1, the lowest value DeliveredLight hands on.
    deviceOpacity = ComputeOpacity(s.deviceLight.value_or(1), s.calibration, &corrections);
    if (deviceOpacity.code != 0) result.code = deviceOpacity.code;
  }

  for (int bit = 0; bit < 16; ++bit) {
    if (!(flags & (1 << bit))) continue;
    double value = 0.0;
    switch (1 << bit) {
      case kVoltage: value = SupplyVoltage(c[channel::kSupply], s.voltFactor); break;
      case kSmokeTemp: value = SmokeTemperatureQuantity(flags, smoke, chamber); break;
      case kAmbientTemp: value = AmbientTemperature(c[channel::kAmbient]); break;
      case kPressure:
        // The -34 warning never replaces an earlier -33, and it arises from selecting the pressure
        // quantity, not from the correction bit. The value is still pushed as 0.0.
        if (pressure) {
          value = *pressure;
        } else if (result.code == 0) {
          result.code = -34;
        }
        break;
      case kChamberTemp: value = chamber; break;
      case kEngineTemp: value = EngineTemperature(c[channel::kEngine]); break;
      case kKAnalog: value = analogOpacity.k; break;
      case kNAnalog: value = analogOpacity.n; break;
      case kKDevice: value = deviceOpacity.k; break;
      case kNDevice: value = deviceOpacity.n; break;
      case kRpm: value = FloorToTen(s.rpm); break;
      case kRpmHold: value = FloorToTen(s.rpmHold); break;
      case kLightMv: value = LightMillivolts(c[channel::kLight]); break;
      case kPressureNoZero: value = PressureWithoutZero(c[channel::kPressure]); break;
      default: break;
    }
    // Pushing for unnamed bits and failed quantities too keeps positions aligned with the selected
    // bits.
    result.values.push_back(value);
  }
  return result;
}

}  // namespace turvalink
