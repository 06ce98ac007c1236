/*
 * Heats the chamber until DecideWarmUp finds it ready, then hands over to the thermostat. The
 * caller polls RunWarmUp: the first call switches the heaters on and notes the time, and each poll
 * while warming reads the temperature and decides anew. Failure sets the heater lock and switches
 * the outputs off. For the first model family a timer also ends a warm-up that takes too long,
 * even when nobody polls; the stage in the procedure state links the polls and the timer.
 */
#include "clock/clock.h"
#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/traced_call.h"
#include "events/event_dispatcher.h"
#include "formulas/channels.h"
#include "formulas/open_settings.h"
#include "formulas/output_bits.h"
#include "formulas/warm_up_rules.h"
#include "library_state.h"
#include "procedures/procedure_state.h"
#include "procedures/procedures.h"
#include "procedures/thermostat.h"
#include "smoke_meter_result.h"

namespace turvalink {

namespace {

// The first call: heaters on, and for the first model family the time-out timer.
int StartWarmUp() {
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  const int result = WriteOutputs(output::kLightHeaters);
  if (result != kSmOk) return result;
  if (IsFirstFamilyModel(s.gcModel)) {
    // The extra 1000 ms let a poll reach the limit before the timer does: a limit of 600000 ms
    // sets the timer to 601000 ms.
    p.warmUpTimer = Events().SetTimer(static_cast<uint32_t>(s.giWarmUpLimit) + 1000, [](TimerId) { WarmUpTimeout(); });
    if (p.warmUpTimer == 0) WriteOutputs(output::kLightFan);
  }
  p.warmUpStartMs = LibClock().NowMs();
  p.warmUp = kWarmUpWarming;
  return kSmOk;
}

int FinishWarm() {
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  KillProcedureTimer(p.warmUpTimer);
  const int outputs = WriteOutputs(output::kLightFanHeaters);
  const uint64_t now = LibClock().NowMs();
  // For the first family the heater-on time starts now. Other models count it from the start of
  // the warm-up, so the thermostat sees the warm-up as time already heated.
  p.heaterOnMs = IsFirstFamilyModel(s.gcModel) ? now : p.warmUpStartMs;
  p.heaterOffMs = now;
  const int started = StartThermostat();
  p.warmUp = kWarmUpWarm;
  // An output failure outranks whatever StartThermostat returned.
  return outputs != kSmOk ? static_cast<int>(kSmOutputs) : started;
}

// The lock and the failed stage are set before the write, so they hold even when the device does
// not take the outputs.
int FailWarmUp() {
  State().gbHeaterLock = 1;
  Procedures().warmUp = kWarmUpFailed;
  return WriteOutputs(output::kAllOff) == kSmOk ? kSmHeaterLock : kSmOutputs;
}

}  // namespace

int RunWarmUp(uint8_t* state) {
  TracedCall trace(kLevelExport, call::kWarmUp);
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  const auto exit = [&](int result) {
    if (state != nullptr) *state = p.warmUp;
    return trace.Exit(result, "(%d)", {p.warmUp});
  };
  // The request overrides the current stage. From idle it therefore skips StartWarmUp and goes
  // straight to the decision with forced set.
  if (state != nullptr && *state == kWarmUpEndNow) p.warmUp = kWarmUpEndNow;
  if (s.gbHeaterLock != 0) return trace.Exit(kSmHeaterLock, "(%d)", {p.warmUp});
  if (s.giDriverState < kDriverReady) return exit(kSmNotInitialised);
  if (p.warmUp == kWarmUpIdle) {
    const int started = StartWarmUp();
    if (started != kSmOk) return exit(started);
  }
  if (p.warmUp == kWarmUpWarm || p.warmUp == kWarmUpFailed) return exit(kSmAlreadyDone);

  // Sent on each poll that gets here, which also covers a forced end that never went through
  // StartWarmUp.
  WriteOutputs(output::kLightHeaters);
  AnalogBlock block;
  const int read = ReadAnalog(&block);
  WarmUpInputs in;
  in.model = s.gcModel;
  // A failed read enters the decision as 0 degrees, so the elapsed time is still checked against
  // the limit.
  in.chamberC = read == kSmOk ? ChamberTemperatureWhole(block.channel[channel::kChamber]) : 0;
  in.tempLow = s.gdTempLow;
  in.forced = p.warmUp == kWarmUpEndNow;
  in.elapsedMs = static_cast<int64_t>(LibClock().NowMs() - p.warmUpStartMs);
  in.limitMs = s.giWarmUpLimit;
  switch (DecideWarmUp(in)) {
    case WarmUpOutcome::Ready:
      return exit(FinishWarm());
    case WarmUpOutcome::Failed:
      return exit(FailWarmUp());
    case WarmUpOutcome::Warming:
      break;
  }
  // While warming, the first family answers kSmBusy but other models answer the code of the read.
  // A 0 there does not mean warm; the stage in *state tells.
  return exit(IsFirstFamilyModel(s.gcModel) ? static_cast<int>(kSmBusy) : read);
}

void WarmUpTimeout() {
  TracedCall trace(kLevelTimer, call::kWarmUpTimeout);
  ProcedureState& p = Procedures();
  int result = kSmTimer;
  // If the warm-up has already ended or its end was requested, a late timer leaves heaters, stage
  // and lock alone.
  if (p.warmUp == kWarmUpWarming) {
    ClearOutputBits(output::kHeaters);
    p.warmUp = kWarmUpFailed;
    State().gbHeaterLock = 1;
    result = kSmWarmUpTimeout;
  }
  if (!KillProcedureTimer(p.warmUpTimer)) result = kSmTimer;
  trace.Exit(result, "(%d)", {p.warmUp});
}

}  // namespace turvalink
