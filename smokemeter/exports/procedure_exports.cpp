// Warm-up, zeroing and calibration.
#include "device/call_numbers.h"
#include "device/traced_call.h"
#include "exports/export_call.h"
#include "exports/turvalink_api.h"
#include "library_state.h"
#include "procedures/procedures.h"
#include "smoke_meter_result.h"

using namespace turvalink;

extern "C" {

// The whole call runs under the library lock, so no timer procedure can change the procedure state
// halfway through it.
int WarmUp(uint8_t* state) {
  return RunExport<int>(kExceptionResult, [&] { return RunWarmUp(state); });
}

int AutoZero(void) {
  return RunExport<int>(kExceptionResult, [] { return RunAutoZero(); });
}

int CalibrateVolt(double low, double high, double referenceVolts) {
  return RunExport<int>(kExceptionResult, [&] { return RunCalibrateVolt(low, high, referenceVolts); });
}

// Both pointers of the calibration calls are passed on as given; this layer adds only the lock and
// the exception barrier.
int CalibrateOpa(double filterK, uint8_t* step) {
  return RunExport<int>(kExceptionResult, [&] { return RunCalibrateOpa(filterK, step); });
}

int ControlCalibrationOpa(double* k, uint8_t* step) {
  return RunExport<int>(kExceptionResult, [&] { return RunControlCalibrationOpa(k, step); });
}

int GetOpaRef(double* k) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelStored, call::kGetOpaRef);
    // The open loads gdKRef from the device or sets its default, so before the ready state there
    // is no value to give and *k stays untouched.
    if (State().giDriverState < kDriverReady) return trace.Exit(kSmNotInitialised, "()");
    if (k != nullptr) *k = State().gdKRef;
    return trace.Exit(kSmOk, "(%4.2lf)", {State().gdKRef});
  });
}

}  // extern "C"
