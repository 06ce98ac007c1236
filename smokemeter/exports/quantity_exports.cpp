// Quantities: GetMeasure, the single-quantity readers, opacity, engine speed, pressure zero.
#include <cmath>
#include <functional>
#include <vector>

#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/device_memory.h"
#include "device/traced_call.h"
#include "exports/export_call.h"
#include "exports/turvalink_api.h"
#include "formulas/channels.h"
#include "formulas/engine_speed.h"
#include "formulas/measure_flags.h"
#include "library_state.h"
#include "quantities/measure.h"
#include "smoke_meter_result.h"

using namespace turvalink;

namespace {

// One analog block turned into one quantity; the code goes to *code when given.
double ReadQuantity(int callNumber, int* code, const std::function<double(const AnalogBlock&)>& convert) {
  // Shared body of the single-quantity readers. A failure returns 0.0, which can also be a real
  // reading, so only *code tells the two apart.
  return RunExport<double>(0.0, [&] {
    TracedCall trace(kLevelExport, callNumber);
    int result = kSmNotInitialised;
    double value = 0.0;
    if (DriverReady()) {
      AnalogBlock block;
      result = ReadAnalog(&block);
      // The conversion sees only a block that was read successfully.
      if (result == kSmOk) value = convert(block);
    }
    if (code != nullptr) *code = result;
    trace.Exit(result, "(%4.2lf)", {value});
    return value;
  });
}

// k or N of the light channel, or of the device light value, without corrections.
double ReadOpacityQuantity(int* code, int useDeviceLight, int callNumber, bool wantN) {
  // Gets the light value from one of two sources and computes both k and N from it; wantN picks
  // which one is returned.
  return RunExport<double>(0.0, [&] {
    TracedCall trace(kLevelExport, callNumber);
    int result = kSmNotInitialised;
    double value = 0.0;
    if (DriverReady()) {
      int light = 0;
      if (useDeviceLight != 0) {
        result = ReadOpacity(&light);
      } else {
        AnalogBlock block;
        result = ReadAnalog(&block);
        // Taken before the result is checked, but used below only when the read succeeded.
        light = block.channel[channel::kLight];
      }
      if (result == kSmOk) {
        const OpacityResult opacity = ComputeOpacity(light, CurrentCalibration(), nullptr);
        // The computation has a code of its own that replaces the read's, so a good read can still
        // end in a failure code. The value is returned along with that code.
        result = opacity.code;
        value = wantN ? opacity.n : opacity.k;
      }
    }
    if (code != nullptr) *code = result;
    trace.Exit(result, "(%d, %4.2lf)", {useDeviceLight, value});
    return value;
  });
}

}  // namespace

extern "C" {

// Measures the quantities whose bits are set and hands them out in one of two ways: one value per
// pointer, or, in array mode, all of them into the array at first. With six values array mode
// fills first[0] to first[5], so the host must provide the room, and the other three pointers are
// not used.
int GetMeasure(int measureFlags, double* first, double* second, double* third, double* fourth) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kGetMeasure);
    double shown[4] = {};
    const auto exit = [&](int result) {
      return trace.Exit(result, "(%d, %4.2lf, %4.2lf, %4.2lf, %4.2lf)", {measureFlags, shown[0], shown[1], shown[2], shown[3]});
    };
    if (!DriverReady()) return exit(kSmNotInitialised);
    const bool arrayMode = (measureFlags & measure::kArrayMode) != 0;
    // Without array mode there are just four places to put values, so a fifth quantity is refused
    // before the device is asked.
    if (!arrayMode && CountQuantityBits(measureFlags) > 4) return exit(kSmTooManyQuantities);
    std::vector<double> values;
    const int result = Measure(measureFlags, &values);
    // These two codes mean that a zero is missing but values are still handed out; with another
    // failure the host's variables stay unchanged.
    if (result != kSmOk && result != kSmNoZero && result != kSmNoPressureZero) return exit(result);
    double* positions[4] = {first, second, third, fourth};
    for (size_t i = 0; i < values.size(); ++i) {
      // The trace has room for four values, so in array mode later ones are delivered but not
      // traced.
      if (i < 4) shown[i] = values[i];
      if (arrayMode) {
        // A null pointer skips its value without shifting the others: with second null, the third
        // value still goes to third.
        if (first != nullptr) first[i] = values[i];
      } else if (positions[i] != nullptr) {
        *positions[i] = values[i];
      }
    }
    return exit(result);
  });
}

double GetVoltage(int* code) {
  return ReadQuantity(call::kGetVoltage, code, [](const AnalogBlock& b) { return SupplyVoltage(b.channel[channel::kSupply], CurrentVoltFactor()); });
}
double GetSmokeTemp(int* code) {
  // Both channels come from the same block, so the thermocouple and its ambient reference belong
  // to the same moment.
  return ReadQuantity(call::kGetSmokeTemp, code, [](const AnalogBlock& b) { return SmokeTemperature(b.channel[channel::kThermocouple], b.channel[channel::kAmbient]); });
}
double GetEnvTemp(int* code) {
  return ReadQuantity(call::kGetEnvTemp, code, [](const AnalogBlock& b) { return AmbientTemperature(b.channel[channel::kAmbient]); });
}
double GetChamberTemp(int* code) {
  return ReadQuantity(call::kGetChamberTemp, code, [](const AnalogBlock& b) { return ChamberTemperature(b.channel[channel::kChamber]); });
}
double GetEngineTemp(int* code) {
  return ReadQuantity(call::kGetEngineTemp, code, [](const AnalogBlock& b) { return EngineTemperature(b.channel[channel::kEngine]); });
}

double GetPressure(int* code) {
  // The missing zero is checked first, to spare a device read whose result could not be converted.
  // When the driver is not ready the check is passed over, and ReadQuantity answers
  // kSmNotInitialised.
  return RunExport<double>(0.0, [&] {
    if (DriverReady() && State().giPressZero == kNoPressureZero) {
      // No zero: nothing to read.
      TracedCall trace(kLevelExport, call::kGetPressure);
      if (code != nullptr) *code = kSmNoPressureZero;
      trace.Exit(kSmNoPressureZero, "(0.00)");
      return 0.0;
    }
    // ReadQuantity takes the library lock again, which works because it is recursive; the outer
    // hold keeps the zero from changing between the check and the conversion.
    return ReadQuantity(call::kGetPressure, code, [](const AnalogBlock& b) { return Pressure(b.channel[channel::kPressure], State().giPressZero).value_or(0.0); });
  });
}

double GetOpaKm1(int* code, int useDeviceLight) { return ReadOpacityQuantity(code, useDeviceLight, call::kGetOpaKm1, false); }
double GetOpaPer(int* code, int useDeviceLight) { return ReadOpacityQuantity(code, useDeviceLight, call::kGetOpaPer, true); }

// Computes from a light value given by the host, without reading the device, but still needs the
// ready state for the calibration.
int GetOpacity(int light, double* k, double* n, const int16_t* switches, const double* values) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelCompute, call::kGetOpacity);
    OpacityResult opacity{kSmNotInitialised, 0.0, 0.0};
    OpacityCorrections corrections;
    // The corrections count only when both arrays are given; each must then hold two entries. With
    // either one missing the computation runs without corrections.
    const bool corrected = switches != nullptr && values != nullptr;
    if (corrected) corrections = OpacityCorrections{switches[0] != 0, switches[1] != 0, values[0], values[1]};
    if (DriverReady()) opacity = ComputeOpacity(light, CurrentCalibration(), corrected ? &corrections : nullptr);
    // Written on failure too: before the ready state the host gets 0.0 for both.
    if (k != nullptr) *k = opacity.k;
    if (n != nullptr) *n = opacity.n;
    // The uncorrected trace has fixed text for the corrections, because switches or values may be
    // null here and must not be read.
    if (!corrected) {
      return trace.Exit(opacity.code, "(%d, %2.4lf, %2.4lf, FALSE, FALSE, 0.0, 0.0)", {light, opacity.k, opacity.n});
    }
    return trace.Exit(opacity.code, "(%d, %2.4lf, %2.4lf, %d, %d, %2.4lf, %2.4lf)",
                      {light, opacity.k, opacity.n, switches[0], switches[1], values[0], values[1]});
  });
}

int GetRPM(double* rpm, int hold) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kGetRPM);
    double value = 0.0;
    int result = kSmNotInitialised;
    if (DriverReady()) {
      result = hold != 0 ? ReadRPMHold(&value) : ReadRPM(&value);
      // A speed of 10000 or more is replaced by 0.0 before the rounding while the result stays
      // kSmOk. A failed read gives 0.0, whatever it left in value.
      value = result == kSmOk ? FloorToTen(value >= 10000.0 ? 0.0 : value) : 0.0;
    }
    if (rpm != nullptr) *rpm = value;
    return trace.Exit(result, "(%4.2lf, %d)", {value, hold});
  });
}

// Works on the filter kept in the device memory and, unlike GetRPM, does not check the driver
// state here.
int StartRPMFilter(void) {
  return RunExport<int>(kExceptionResult, [] { return Memory().rpmFilter.Start(); });
}

int StopRPMFilter(void) {
  return RunExport<int>(kExceptionResult, [] { return Memory().rpmFilter.Stop(); });
}

int PressureAutozero(void) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kPressureAutozero);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "(%d)", {State().giPressZero});
    AnalogBlock block;
    const int result = ReadAnalog(&block);
    // Only a successful read replaces the zero; after a failure the former one stays in use and is
    // what the trace shows. The raw channel value is stored, to be passed to Pressure with later
    // readings.
    if (result == kSmOk) State().giPressZero = block.channel[channel::kPressure];
    return trace.Exit(result, "(%d)", {State().giPressZero});
  });
}

}  // extern "C"
