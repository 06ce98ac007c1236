/*
 * Takes the clean-air zero: with the light, valve and fan outputs on, it lets the light settle,
 * reads one analog block and keeps its pressure and light channels as references for later
 * measurements. The busy flag holds off the thermostat tick meanwhile, and the outputs are written
 * back whether or not the reading succeeded.
 */
#include "clock/clock.h"
#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/traced_call.h"
#include "formulas/channels.h"
#include "formulas/output_bits.h"
#include "library_state.h"
#include "procedures/procedures.h"
#include "smoke_meter_result.h"

namespace turvalink {

namespace {
constexpr uint32_t kZeroSettleMs = 9000;
constexpr int kMinZeroLight = 614;
}  // namespace

int RunAutoZero() {
  TracedCall trace(kLevelExport, call::kAutoZero);
  LibraryState& s = State();
  const auto exit = [&](int result) { return trace.Exit(result, "(giMaxLum = %d)", {s.giMaxLum}); };
  if (s.giDriverState < kDriverReady) return exit(kSmNotInitialised);
  // The old light value is dropped first, so -1 remains when the output write or the read fails.
  s.giMaxLum = -1;
  if (s.gbRCFilter != 0) {
    RCFilterOn();
  } else {
    RCFilterOff();
  }
  // Masking out the valve bit makes the restore close the valve even if it was open on entry.
  const auto saved = static_cast<uint8_t>(s.gbOutputs & ~output::kValve);
  // The earlier flag value is put back at the end, not a plain 0, so a run inside another busy
  // phase does not release the thermostat.
  const uint8_t savedBusy = s.gbProcBusy;
  s.gbProcBusy = 1;

  // Valve open: clean air through the chamber while the light settles.
  int result = WriteOutputs(output::kLightValveFan);
  if (result == kSmOk) {
    LibClock().SleepMs(kZeroSettleMs);
    AnalogBlock block;
    result = ReadAnalog(&block);
    if (result == kSmOk) {
      s.giPressZero = block.channel[channel::kPressure];
      s.giMaxLum = block.channel[channel::kLight];
      // A light of 613 gives the range error and 614 passes; the new readings stay stored in both
      // cases.
      if (s.giMaxLum < kMinZeroLight) result = kSmOutOfRange;
    }
  }
  if (WriteOutputs(saved) != kSmOk) result = kSmOutputs;
  s.gbProcBusy = savedBusy;
  return exit(result);
}

}  // namespace turvalink
