#pragma once
// GetMeasure's selection word: which quantities, in which order, with which corrections, and the
// walk that turns one exchange per source into the selected values.
#include <cstdint>
#include <optional>
#include <vector>

#include "formulas/channels.h"
#include "formulas/opacity.h"

namespace turvalink {

namespace measure {
inline constexpr int kVoltage = 0x1;
inline constexpr int kSmokeTemp = 0x2;
inline constexpr int kAmbientTemp = 0x4;
inline constexpr int kPressure = 0x8;
inline constexpr int kChamberTemp = 0x10;
inline constexpr int kEngineTemp = 0x20;
inline constexpr int kKAnalog = 0x40;
inline constexpr int kNAnalog = 0x80;
inline constexpr int kKDevice = 0x100;
inline constexpr int kNDevice = 0x200;
inline constexpr int kRpm = 0x400;
inline constexpr int kRpmHold = 0x800;
inline constexpr int kLightMv = 0x1000;
inline constexpr int kPressureNoZero = 0x2000;
inline constexpr int kQuantityBits = 0xFFFF;

inline constexpr int kPressureCorrection = 0x10000;
inline constexpr int kTempCorrectionAnalog = 0x20000;
inline constexpr int kTempCorrectionDevice = 0x40000;
inline constexpr int kCorrTempHalf = 0x80000;
inline constexpr int kSmokeTempHalf = 0x100000;
inline constexpr int kArrayMode = 0x800000;
inline constexpr int kSmokeTemp175 = 0x1000000;
inline constexpr int kCorrTemp175 = 0x2000000;
inline constexpr int kNo175 = 0x40000000;
}  // namespace measure

int CountQuantityBits(int flags);
bool NeedsAnalogBlock(int flags);
bool NeedsDeviceLight(int flags);

// The smoke-temperature quantity and the correction temperature, with their averaging bits.
double SmokeTemperatureQuantity(int flags, double smoke, double chamber);
double CorrectionTemperature(int flags, double smoke, double chamber);

// What one GetMeasure read from the device.
struct MeasureSources {
  std::optional<AnalogBlock> analog;
  std::optional<int> deviceLight;  // delivered 0x87 value
  double rpm = 0.0;                // 0x83, decoded
  double rpmHold = 0.0;            // 0x92, decoded and filtered
  double voltFactor = 1.0;         // for the current heater state
  int pressureZero = kNoPressureZero;
  OpacityCalibration calibration;
};

struct MeasureResult {
  int code = 0;                // 0, or the -33 / -34 warning
  std::vector<double> values;  // one per selected quantity bit, in bit order
};

// Every selected quantity in bit order, with the warnings kept for the end.
MeasureResult ComputeMeasure(int flags, const MeasureSources& sources);

}  // namespace turvalink
