/*
 * Filters one-off supply and status faults and picks the heater action. The supervision objects
 * carry their run counters from tick to tick, so the same object must be used throughout. The
 * heater decision keeps no state and relies on the times its caller passes in.
 */
#include "formulas/thermostat_rules.h"

namespace turvalink {

namespace {
// 0 on the first occurrence in a row, the code from the second on.
int OnSecondInRow(int& count, int code) {
  // The cap stops a long-lasting fault from overflowing the count; from 2 on the result is the
  // same.
  if (count < 1000000) ++count;
  return count >= 2 ? code : 0;
}
}  // namespace

int SupplySupervision::ReadFailed(int code) { return OnSecondInRow(failedReads_, code); }

int SupplySupervision::Voltage(double volts, double low, double high) {
  failedReads_ = 0;
  // Low and high share one counter, so a low tick followed by a high one already reports -43. A
  // failed read between them does not break the run.
  if (volts < low) return OnSecondInRow(outOfBounds_, -42);
  if (volts > high) return OnSecondInRow(outOfBounds_, -43);
  outOfBounds_ = 0;
  return 0;
}

int StatusSupervision::ReadFailed(int code) { return OnSecondInRow(failedReads_, code); }

int StatusSupervision::Status(uint8_t status, bool firstFamily) {
  failedReads_ = 0;
  int report = 0;
  if (status & 0x01) {
    missingBit0_ = 0;
  } else if (OnSecondInRow(missingBit0_, -32) != 0) {
    report = -32;
  }
  if (firstFamily) {
    if (status & 0x02) {
      missingBit1_ = 0;
    } else if (OnSecondInRow(missingBit1_, -32) != 0) {
      report = -32;
    }
  }
  return report;
}

HeaterAction DecideHeaters(const HeaterInputs& in) {
  if (in.heaterOn) {
    // Temperature comes before time: an overheated chamber switches off even when the warm-up
    // limit has also passed.
    if (in.chamberC > in.tempHigh) return HeaterAction::SwitchOff;
    if (in.firstFamily && in.msSinceOn > in.warmUpLimitMs) return HeaterAction::LockOut;
    return HeaterAction::Keep;
  }
  if (in.chamberC < in.tempLow) return HeaterAction::SwitchOn;
  if (in.firstFamily && in.msSinceOff > kHeatersOffLimitMs) return HeaterAction::LockOut;
  return HeaterAction::Keep;
}

}  // namespace turvalink
