/*
 * Measures the supply voltage with the heaters off and then on, compares both with a reference
 * voltage from the caller and derives a correction factor for each case. The factors reach the
 * library state only after the device memory has taken them. The busy flag keeps the thermostat
 * from switching the heaters between the two readings.
 */
#include "clock/clock.h"
#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/e2_settings.h"
#include "device/traced_call.h"
#include "formulas/channels.h"
#include "formulas/e2_words.h"
#include "formulas/open_settings.h"
#include "formulas/output_bits.h"
#include "library_state.h"
#include "procedures/procedures.h"
#include "smoke_meter_result.h"

namespace turvalink {

namespace {

constexpr uint32_t kVoltSettleMs = 5000;

// The supply voltage without a factor after the outputs settled.
int MeasureSupply(uint8_t outputs, double* volts) {
  int result = WriteOutputs(outputs);
  if (result != kSmOk) return result;
  LibClock().SleepMs(kVoltSettleMs);
  AnalogBlock block;
  result = ReadAnalog(&block);
  if (result == kSmOk) *volts = RawSupplyVoltage(block.channel[channel::kSupply]);
  return result;
}

}  // namespace

int RunCalibrateVolt(double low, double high, double referenceVolts) {
  TracedCall trace(kLevelExport, call::kCalibrateVolt);
  LibraryState& s = State();
  double off = 0.0, on = 0.0;
  const auto exit = [&](int result) {
    return trace.Exit(result, "(%4.2lf, %4.2lf, %4.2lf, Voff = %4.2lf, Von = %4.2lf)", {low, high, referenceVolts, off, on});
  };
  if (s.giDriverState < kDriverReady) return exit(kSmNotInitialised);
  // The negated range also refuses a NaN, which two plain comparisons for too low and too high
  // would let through. 50.0 and 300.0 themselves pass.
  if (!(referenceVolts >= 50.0 && referenceVolts <= 300.0)) return exit(kSmBadArgument);
  if (s.gbProcBusy != 0) return exit(kSmBusy);
  const uint8_t saved = s.gbOutputs;
  s.gbProcBusy = 1;

  int result = MeasureSupply(output::kLightFan, &off);
  if (result == kSmOk) result = MeasureSupply(output::kLightFanHeaters, &on);
  if (result == kSmOk) {
    // Both readings serve as divisors below. A zero in either sets the factors to 1.0 in the
    // library state, while the words in the device stay as they are.
    if (on == 0.0 || off == 0.0) {
      s.gdVoltFactorOn = s.gdVoltFactorOff = 1.0;
      result = kSmOutOfRange;
    } else {
      const VoltageBounds bounds = LimitVoltageBounds(low, high);
      // The limited bounds take effect even when the write below fails; only the factors wait for
      // it.
      s.gdVoltLow = bounds.low;
      s.gdVoltHigh = bounds.high;
      std::vector<E2Word> words = TextToWords(VoltFactorText(referenceVolts / on), 3);
      // The second stored number is off / on, not the off factor itself. With a reference of 230,
      // on = 220 and off = 225, the texts stand for about 1.045 and 1.023, and dividing the first
      // by the second gives 230 / 225, about 1.022, the off factor.
      const std::vector<E2Word> ratio = TextToWords(VoltFactorText(off / on), 3);
      words.insert(words.end(), ratio.begin(), ratio.end());
      result = WriteE2Words(e2::kVoltFactorOn, words);
      if (result == kSmOk) {
        s.gdVoltFactorOn = referenceVolts / on;
        s.gdVoltFactorOff = referenceVolts / off;
      }
    }
  }
  s.gbProcBusy = 0;
  if (WriteOutputs(saved) != kSmOk) result = kSmOutputs;
  return exit(result);
}

}  // namespace turvalink
