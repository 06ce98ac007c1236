#include "clock/clock.h"
#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/traced_call.h"
#include "events/event_dispatcher.h"
#include "formulas/measure_flags.h"
#include "formulas/output_bits.h"
#include "library_state.h"
#include "procedures/procedure_state.h"
#include "procedures/procedures.h"
#include "quantities/measure.h"
#include "smoke_meter_result.h"

namespace turvalink {

namespace {

constexpr uint32_t kControlSettleMs = 9000;
constexpr uint64_t kControlMeasureMs = 4000;

// Gives the device back as the check found it: the thermostat may run again and the saved output
// byte (valve closed, heaters as they were) is written; -29 when that write fails. The mirror
// keeps the saved byte even then, so the thermostat's next refresh resends it.
int RestoreControl() {
  State().gbProcBusy = 0;
  return WriteOutputs(Procedures().savedControlOutputs) == kSmOk ? kSmOk : kSmOutputs;
}

int StartControl(uint8_t& state) {
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  p.savedControlOutputs = s.gbOutputs;
  p.measuring = false;
  const auto withValve = static_cast<uint8_t>(p.savedControlOutputs | output::kValve);
  int result = WriteOutputs(withValve);
  if (result == kSmOk) {
    p.controlTimer = Events().SetTimer(kCalibrationTimeoutMs, [](TimerId) { ControlCalibrationTimeout(); });
    if (p.controlTimer == 0) result = kSmTimer;
  }
  if (result == kSmOk) {
    LibClock().SleepMs(kControlSettleMs);
    s.gbProcBusy = 1;
    result = WriteOutputs(static_cast<uint8_t>(withValve & ~output::kHeaters));
  }
  if (result != kSmOk) {
    // Nothing to measure: close the valve again rather than leave it open.
    KillProcedureTimer(p.controlTimer);
    RestoreControl();
    state = kStepFailed;
    return result;
  }
  state = kStepWaiting;
  return kSmBusy;
}

int MeasureControl(double* k, uint8_t& state) {
  ProcedureState& p = Procedures();
  const uint64_t now = LibClock().NowMs();
  if (!p.measuring) {
    p.measuring = true;
    p.measureStartMs = now;
  }
  std::vector<double> values;
  const int result = Measure(measure::kKAnalog, &values);
  if (result != kSmOk) {
    // A silent device or no light zero ends the check like its own end would.
    state = kStepFailed;
    return RestoreControl() == kSmOk ? result : kSmOutputs;
  }
  if (k != nullptr && !values.empty()) *k = values[0];
  if (now - p.measureStartMs >= kControlMeasureMs) state = RestoreControl() == kSmOk ? kStepDone : kStepFailed;
  return kSmOk;
}

}  // namespace

int RunControlCalibrationOpa(double* k, uint8_t* step) {
  TracedCall trace(kLevelExport, call::kControlCalibrationOpa);
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  uint8_t& state = p.controlStep;
  const uint8_t requested = step != nullptr ? *step : static_cast<uint8_t>(kStepAbort);
  const auto exit = [&](int result) {
    return trace.Exit(result, "(%4.2lf, %d -> %d)", {k != nullptr ? *k : 0.0, requested, state});
  };
  if (s.giDriverState < kDriverReady) {
    state = 0;
    if (step != nullptr) *step = 0;
    return exit(kSmNotInitialised);
  }
  int result = kSmOk;
  switch (requested) {
    case kStepStart:
      if (k != nullptr) *k = 0.0;
      result = s.gbProcBusy != 0 ? static_cast<int>(kSmBusy) : StartControl(state);
      break;
    case kStepWaiting:
      result = state == kStepWaiting ? MeasureControl(k, state) : static_cast<int>(kSmOutOfRange);
      break;
    case kStepFailed:
    case kStepAbort:
      state = requested;
      result = RestoreControl();
      break;
    default:
      result = kSmFraming;
      break;
  }
  if (step != nullptr) *step = state;
  if (state >= kStepDone && !KillProcedureTimer(p.controlTimer) && result == kSmOk) result = kSmTimer;
  return exit(result);
}

void ControlCalibrationTimeout() {
  TracedCall trace(kLevelTimer, call::kControlCalibrationTimeout);
  ProcedureState& p = Procedures();
  if (p.controlStep == kStepWaiting) {
    RestoreControl();
    p.controlStep = kStepFailed;
  }
  KillProcedureTimer(p.controlTimer);
  trace.Exit(kSmCalibrationTimeout, "(...)");
}

}  // namespace turvalink
