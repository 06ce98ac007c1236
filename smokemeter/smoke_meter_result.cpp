/*
 * Checks and describes raw result codes: one function searches kAllSmokeMeterResults, the other
 * maps the value to fixed text through a switch. Neither consults the other, so a new code has to
 * be added to both the table and the switch.
 */
#include "smoke_meter_result.h"

namespace turvalink {

// A search and not a range check, because the codes have gaps: -4 lies between kSmNoArray (-3) and
// kSmArrayShape (-5) but is not in the table, so it gives false.
bool IsSmokeMeterResult(int32_t code) {
  for (SmokeMeterResult r : kAllSmokeMeterResults) {
    if (r == code) return true;
  }
  return false;
}

// Returns string literals, so the pointer is never null and must not be freed. The switch is over
// an int32_t, so the compiler does not warn about an enumerator without a case; such a code would
// read "unknown code".
const char* DescribeSmokeMeterResult(int32_t code) {
  switch (code) {
    case kSmOk: return "success";
    case kSmNoArray: return "no array given";
    case kSmArrayShape: return "wrong array shape";
    case kSmSafeArray: return "safe-array operation failed";
    case kSmNoMemory: return "out of memory for the port";
    case kSmPortOpen: return "port cannot be opened or does not exist";
    case kSmOutOfRange: return "measured value out of range or step out of order";
    case kSmAlreadyDone: return "already done";
    case kSmNotInitialised: return "not initialised";
    case kSmWarmUpTimeout: return "warm-up time-out";
    case kSmTxFull: return "transmit buffer full";
    case kSmThreadStart: return "port thread could not start";
    case kSmTimeout: return "answer time-out";
    case kSmStopEvent: return "stop signal could not be created";
    case kSmMoreWaiting: return "more bytes waiting";
    case kSmNoneWaiting: return "no bytes waiting";
    case kSmPayloadTooLong: return "request too long";
    case kSmRefused: return "request refused by the device";
    case kSmNoAcknowledge: return "answer without acknowledge";
    case kSmChecksum: return "answer checksum error";
    case kSmFraming: return "wrong answer echo or length";
    case kSmBadArgument: return "argument out of range";
    case kSmTimer: return "timer could not be set or killed";
    case kSmOutputs: return "outputs could not be switched";
    case kSmBusy: return "busy";
    case kSmHeaterLock: return "heater lock-out";
    case kSmStatusBit: return "device status bit missing";
    case kSmNoZero: return "no light zero";
    case kSmNoPressureZero: return "no pressure zero";
    case kSmTooManyQuantities: return "too many quantities";
    case kSmVoltLow: return "supply voltage too low";
    case kSmVoltHigh: return "supply voltage too high";
    case kSmCalibrationTimeout: return "calibration time-out";
    case kSmServiceWindow: return "outside the service window";
    default: return "unknown code";
  }
}

}  // namespace turvalink
