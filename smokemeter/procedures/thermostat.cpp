/*
 * Holds the chamber temperature between its limits by switching the heaters from a periodic timer.
 * A tick resends the outputs, on even counts supervises supply and status, then gives the
 * temperature and the times since the last switches to DecideHeaters and carries out the answer.
 * An analog block read for the supervision is used again for that decision. gbProcBusy pauses the
 * ticks while another procedure works with the outputs, and gbHeaterLock keeps the heaters off for
 * as long as it is set.
 */
#include "procedures/thermostat.h"

#include "clock/clock.h"
#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/traced_call.h"
#include "events/event_dispatcher.h"
#include "formulas/channels.h"
#include "formulas/open_settings.h"
#include "formulas/output_bits.h"
#include "library_state.h"
#include "procedures/procedure_state.h"
#include "smoke_meter_result.h"

namespace turvalink {

namespace {

// Milliseconds from `since` to `now`; 0 when `since` is the later one.
uint64_t MsSince(uint64_t now, uint64_t since) { return now > since ? now - since : 0; }

// Switches the heaters off; -29 when that fails.
int HeatersOff() { return ClearOutputBits(output::kHeaters) == kSmOk ? kSmOk : kSmOutputs; }

// The supervision of every second tick; the analog block when one was read.
bool Supervise(TracedCall& trace, AnalogBlock* block) {
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  bool haveBlock = false;
  const int read = ReadAnalog(block);
  int report;
  double volts = 0.0;
  if (read != kSmOk) {
    report = p.supply.ReadFailed(read);
  } else {
    haveBlock = true;
    // The supply is calibrated separately for heaters on and off, so the factor must follow the
    // heater bit.
    const double factor = (s.gbOutputs & output::kHeaters) ? s.gdVoltFactorOn : s.gdVoltFactorOff;
    volts = SupplyVoltage(block->channel[channel::kSupply], factor);
    report = p.supply.Voltage(volts, s.gdVoltLow, s.gdVoltHigh);
  }
  // Supervision reports go to the trace only; they change neither the heater decision nor the
  // result of the tick.
  trace.Info(report, "(V = %4.2lf)", {volts});

  uint8_t status = 0;
  const int statusRead = ReadStatus(&status);
  const int statusReport =
      statusRead != kSmOk ? p.status.ReadFailed(statusRead) : p.status.Status(status, IsFirstFamilyModel(s.gcModel));
  trace.Info(statusReport, "(Status = %02X)", {status});
  return haveBlock;
}

// The tick's own clock reading is `now`: a switch stores it, so the exit line never measures a
// time from a later reading than its own.
int ControlHeaters(bool haveBlock, AnalogBlock& block, uint64_t now) {
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  // The lock is enforced on each tick that gets this far, so a switch-off that failed is tried
  // again.
  if (s.gbHeaterLock != 0) return HeatersOff() == kSmOk ? kSmHeaterLock : kSmOutputs;
  // Odd ticks come without a block, and so do even ticks whose supervision read failed; those get
  // a second try here.
  if (!haveBlock) {
    const int read = ReadAnalog(&block);
    if (read != kSmOk) {
      p.lastAnalogFailed = true;
      // With no temperature to go by, the heaters are switched off. The read error is returned
      // whatever the switch-off gives.
      HeatersOff();
      return read;
    }
  }
  int result = kSmOk;
  // The first good reading after a failed one switches the heaters off again and restarts the off
  // time, so DecideHeaters sees msSinceOff = 0 on this tick.
  if (p.lastAnalogFailed) {
    p.lastAnalogFailed = false;
    p.heaterOffMs = now;
    result = HeatersOff();
  }
  HeaterInputs in;
  in.heaterOn = (s.gbOutputs & output::kHeaters) != 0;
  in.chamberC = ChamberTemperatureWhole(block.channel[channel::kChamber]);
  in.tempLow = s.gdTempLow;
  in.tempHigh = s.gdTempHigh;
  in.firstFamily = IsFirstFamilyModel(s.gcModel);
  in.msSinceOn = static_cast<int64_t>(MsSince(now, p.heaterOnMs));
  in.msSinceOff = static_cast<int64_t>(MsSince(now, p.heaterOffMs));
  in.warmUpLimitMs = s.giWarmUpLimit;
  switch (DecideHeaters(in)) {
    case HeaterAction::SwitchOff:
      p.heaterOffMs = now;
      return HeatersOff() == kSmOk ? result : kSmOutputs;
    case HeaterAction::SwitchOn:
      p.heaterOnMs = now;
      return SetOutputBits(output::kHeaters) == kSmOk ? result : kSmOutputs;
    case HeaterAction::LockOut:
      // Set before the switch-off, so the lock holds even when the write fails.
      s.gbHeaterLock = 1;
      return HeatersOff() == kSmOk ? kSmHeaterLock : kSmOutputs;
    case HeaterAction::Keep:
      break;
  }
  return result;
}

}  // namespace

int StartThermostat() {
  TracedCall trace(kLevelCompute, call::kStartThermostat);
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  if (p.thermostatTimer != 0) return trace.Exit(kSmAlreadyDone, "()");
  if (s.gbHeaterLock != 0) return trace.Exit(kSmHeaterLock, "()");
  // The off time starts here and replaces the one FinishWarm stored just before its call.
  p.heaterOffMs = LibClock().NowMs();
  p.thermostatTimer = Events().SetTimer(kThermostatPeriodMs, [](TimerId) { ThermostatTick(); });
  if (p.thermostatTimer == 0) return trace.Exit(kSmTimer, "()");
  // Ticks are skipped while this flag is set, so a started thermostat clears it.
  s.gbProcBusy = 0;
  return trace.Exit(kSmOk, "()");
}

int StopThermostat() {
  TracedCall trace(kLevelCompute, call::kStopThermostat);
  ProcedureState& p = Procedures();
  if (p.thermostatTimer == 0) return trace.Exit(kSmNotInitialised, "()");
  // The timer goes before the heaters; otherwise a later tick could switch them on again.
  if (!KillProcedureTimer(p.thermostatTimer)) return trace.Exit(kSmTimer, "()");
  return trace.Exit(HeatersOff(), "()");
}

void ThermostatTick() {
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  // Leaving before the trace is opened means that a paused tick writes no trace line and does not
  // advance the tick count.
  if (s.gbProcBusy != 0) return;
  TracedCall trace(kLevelTimer, call::kThermostatTimer);
  const uint64_t now = LibClock().NowMs();
  const auto exit = [&](int result) {
    trace.Exit(result, "(risc = 0x%02X, Dn = %4.2lf, Up = %4.2lf)",
               {s.gbOutputs & output::kHeaters, MsSince(now, p.heaterOffMs) / 1000.0, MsSince(now, p.heaterOnMs) / 1000.0});
  };
  const int refreshed = RefreshOutputs();
  // When the outputs cannot be resent, the tick ends without supervision, heater decision or
  // count.
  if (refreshed != kSmOk) {
    trace.Info(refreshed, "(***)");
    exit(refreshed);
    return;
  }
  AnalogBlock block;
  // Ticks 2, 4 and 6 supervise, which is once per 4000 ms. The increment must stay on the left of
  // the && so that odd ticks are counted too.
  const bool haveBlock = (++p.ticks % 2 == 0) && Supervise(trace, &block);
  exit(ControlHeaters(haveBlock, block, now));
}

}  // namespace turvalink
