#pragma once
// Result codes of the smokemeter library. Every export that returns a status answers 0 or one of
// these negative codes; there is no positive status.
#include <cstdint>

namespace turvalink {

enum SmokeMeterResult : int32_t {
  kSmOk = 0,
  kSmNoArray = -3,             // a VB entry was given no array
  kSmArrayShape = -5,          // wrong dimension count or element size of a VB array
  kSmSafeArray = -8,           // a safe-array operation failed
  kSmNoMemory = -9,            // allocating the port failed
  kSmPortOpen = -10,           // opening the port failed, no such port handle, model not enabled
  kSmOutOfRange = -12,         // a measured value out of range, or a step out of order
  kSmAlreadyDone = -13,        // already open, warm-up already ended, thermostat already running
  kSmNotInitialised = -14,     // library not ready, port not open, thermostat not running
  kSmWarmUpTimeout = -15,      // warm-up did not reach its temperature in time (posted)
  kSmTxFull = -16,             // no room in the transmit ring
  kSmThreadStart = -17,        // starting a port thread failed
  kSmTimeout = -18,            // no complete answer within the answer time-out
  kSmStopEvent = -19,          // creating the port's stop signal failed
  kSmMoreWaiting = -20,        // more bytes were waiting than were read
  kSmNoneWaiting = -21,        // no bytes were waiting
  kSmPayloadTooLong = -22,     // request payload longer than 60 bytes
  kSmRefused = -23,            // negative acknowledge
  kSmNoAcknowledge = -24,      // answer began with neither acknowledge nor negative acknowledge
  kSmChecksum = -25,           // answer checksum wrong
  kSmFraming = -26,            // wrong echo, too long a length, or a step outside the defined ones
  kSmBadArgument = -27,        // argument out of range
  kSmTimer = -28,              // setting or killing a timer failed
  kSmOutputs = -29,            // restoring or switching the outputs failed
  kSmBusy = -30,               // a procedure or step is still running
  kSmHeaterLock = -31,         // heater lock-out
  kSmStatusBit = -32,          // a device status bit stayed missing (posted)
  kSmNoZero = -33,             // no light zero yet
  kSmNoPressureZero = -34,     // no pressure zero yet
  kSmTooManyQuantities = -41,  // more than four quantities outside array mode
  kSmVoltLow = -42,            // supply voltage below its lower bound (posted)
  kSmVoltHigh = -43,           // supply voltage above its upper bound (posted)
  kSmCalibrationTimeout = -45, // a calibration waited too long for its next step (posted)
  kSmServiceWindow = -46,      // service function outside the service window
};

// Every code above, success first (for tables and checks).
inline constexpr SmokeMeterResult kAllSmokeMeterResults[] = {
    kSmOk,         kSmNoArray,      kSmArrayShape,     kSmSafeArray,      kSmNoMemory,       kSmPortOpen,
    kSmOutOfRange, kSmAlreadyDone,  kSmNotInitialised, kSmWarmUpTimeout,  kSmTxFull,         kSmThreadStart,
    kSmTimeout,    kSmStopEvent,    kSmMoreWaiting,    kSmNoneWaiting,    kSmPayloadTooLong, kSmRefused,
    kSmNoAcknowledge, kSmChecksum,  kSmFraming,        kSmBadArgument,    kSmTimer,          kSmOutputs,
    kSmBusy,       kSmHeaterLock,   kSmStatusBit,      kSmNoZero,         kSmNoPressureZero, kSmTooManyQuantities,
    kSmVoltLow,    kSmVoltHigh,     kSmCalibrationTimeout, kSmServiceWindow,
};

// True for 0 and every code of the table.
bool IsSmokeMeterResult(int32_t code);

// A short English description of a code, for trace and error texts ("unknown code" otherwise).
const char* DescribeSmokeMeterResult(int32_t code);

}  // namespace turvalink
