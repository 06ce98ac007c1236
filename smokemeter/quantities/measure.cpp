/*
 * Collects the raw readings that the requested quantities need and passes them, with the
 * calibration from the library state, to ComputeMeasure. Measure stops at the first failed
 * exchange; GetAnalogValues calls it with a fixed set of flags and rearranges the outcome for its
 * callers.
 */
#include "quantities/measure.h"

#include "clock/clock.h"
#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/device_memory.h"
#include "device/traced_call.h"
#include "formulas/measure_flags.h"
#include "formulas/output_bits.h"
#include "library_state.h"
#include "smoke_meter_result.h"

namespace turvalink {

// Built anew for each Measure call, so a new auto-zero or filter calibration takes effect with the
// next measurement. The order of the four values must match OpacityCalibration.
OpacityCalibration CurrentCalibration() {
  const LibraryState& s = State();
  return OpacityCalibration{s.giMaxLum, s.gdKRef, s.gdLightRatio, s.gdPathLen};
}

// Uses the heater bit of the current outputs, because the supply was calibrated once with the
// heaters on and once with them off.
double CurrentVoltFactor() {
  const LibraryState& s = State();
  return (s.gbOutputs & output::kHeaters) ? s.gdVoltFactorOn : s.gdVoltFactorOff;
}

int Measure(int flags, std::vector<double>* values) {
  // Cleared before any exchange, so an early return cannot hand back the values of a previous
  // call.
  values->clear();
  MeasureSources sources;
  if (NeedsAnalogBlock(flags)) {
    AnalogBlock block;
    const int result = ReadAnalog(&block);
    if (result != kSmOk) return result;
    sources.analog = block;
  }
  if (NeedsDeviceLight(flags)) {
    int light = 0;
    const int result = ReadOpacity(&light);
    if (result != kSmOk) return result;
    sources.deviceLight = light;
  }
  if (flags & measure::kRpm) {
    const int result = ReadRPM(&sources.rpm);
    if (result != kSmOk) return result;
  }
  if (flags & measure::kRpmHold) {
    const int result = ReadRPMHold(&sources.rpmHold);
    if (result != kSmOk) return result;
    // The filter takes the time along with the speed, so it is fed only after a hold speed was
    // really read.
    if (State().hidden.softwareRpmFilter != 0) {
      sources.rpmHold = Memory().rpmFilter.Apply(sources.rpmHold, static_cast<int64_t>(LibClock().NowMs()));
    }
  }
  sources.voltFactor = CurrentVoltFactor();
  sources.pressureZero = State().giPressZero;
  sources.calibration = CurrentCalibration();
  MeasureResult measured = ComputeMeasure(flags, sources);
  *values = std::move(measured.values);
  // The code can be a warning while values are present, so a nonzero result alone does not mean
  // that nothing was measured.
  return measured.code;
}

int GetAnalogValues(double values[8]) {
  TracedCall trace(kLevelExport, call::kGetAnalogValues);
  std::vector<double> measured;
  // Voltage, smoke, ambient, pressure, chamber, k, engine temperature, N: one block.
  const int result = Measure(0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | measure::kArrayMode, &measured);
  double shown[8] = {};
  // After a failed exchange the list is empty: the caller's array keeps its contents and the trace
  // shows zeros.
  if (measured.size() == 8) {
    // Measure delivers in bit order, so measured[6], which is k, goes to values[5], and
    // measured[5], the engine temperature, goes to values[6].
    const int order[8] = {0, 1, 2, 3, 4, 6, 5, 7};  // k before the engine temperature
    for (int i = 0; i < 8; ++i) shown[i] = values[i] = measured[static_cast<size_t>(order[i])];
  }
  // A missing pressure zero is not reported here; other codes pass through unchanged.
  const int code = result == kSmNoPressureZero ? static_cast<int>(kSmOk) : result;
  return trace.Exit(code, "(%4.2lf, %4.2lf, %4.2lf, %4.2lf)", {shown[0], shown[1], shown[5], shown[7]});
}

}  // namespace turvalink
