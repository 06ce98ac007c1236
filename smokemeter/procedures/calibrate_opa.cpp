/*
 * Calibrates the opacity channel with a reference filter in two calls. The first stores saturation
 * 0, opens the valve and reads the unfiltered light; the second reads the light through the
 * filter, and the quotient goes with k into the device's E2 memory and the library state. Between
 * the calls the shared procedure state holds the first reading, the settings to put back and a
 * time-out timer. Success, failure, abort and time-out all end in RestoreAfterCalibration, while
 * AbandonCalibration has a shorter ending of its own.
 */
#include "clock/clock.h"
#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/e2_settings.h"
#include "device/traced_call.h"
#include "events/event_dispatcher.h"
#include "formulas/channels.h"
#include "formulas/e2_words.h"
#include "formulas/open_settings.h"
#include "formulas/output_bits.h"
#include "library_state.h"
#include "procedures/procedure_state.h"
#include "procedures/procedures.h"
#include "smoke_meter_result.h"

namespace turvalink {

namespace {

constexpr uint32_t kWithoutFilterSettleMs = 9000;
constexpr uint32_t kWithFilterSettleMs = 4000;

// Leaves *light untouched when the read fails, so the result must be tested before the value is
// used.
int ReadLight(int* light) {
  AnalogBlock block;
  const int result = ReadAnalog(&block);
  if (result == kSmOk) *light = block.channel[channel::kLight];
  return result;
}

// Step 0: the light without the filter, with the saturation at 0 and the valve open.
int MeasureWithoutFilter(double filterK, uint8_t& state) {
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  // The old settings are saved and calibrating is set before the first device write, so a failure
  // in any later step can still be undone.
  p.savedSaturation = s.gdSaturation;
  p.filterK = filterK;
  p.savedCalibrationOutputs = s.gbOutputs;
  p.calibrating = true;
  s.gbProcBusy = 1;
  int result = StoreSaturation(0.0);
  if (result == kSmOk) result = WriteOutputs(output::kLightValveFan);
  if (result == kSmOk) {
    LibClock().SleepMs(kWithoutFilterSettleMs);
    result = ReadLight(&p.lightWithoutFilter);
  }
  if (result != kSmOk) {
    state = kStepFailed;
    return result;
  }
  // The 30000 ms start after the unfiltered reading, so the settling time before it does not
  // shorten the wait for the second call.
  p.calibrationTimer = Events().SetTimer(kCalibrationTimeoutMs, [](TimerId) { CalibrateOpaTimeout(); });
  if (p.calibrationTimer == 0) {
    state = kStepFailed;
    return kSmTimer;
  }
  // kSmBusy is the good outcome of this step: it tells the caller that the second step is still
  // due.
  state = kStepWaiting;
  return kSmBusy;
}

// Step 1: the light through the filter; the new ratio and k into E2 words 7 to 12.
int MeasureWithFilter(uint8_t& state) {
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  LibClock().SleepMs(kWithFilterSettleMs);
  int withFilter = 0;
  int result = ReadLight(&withFilter);
  if (result != kSmOk) {
    state = kStepFailed;
    return result;
  }
  // No light through the filter gives a ratio that is no number or infinite: the default.
  const double ratio = LightRatioOrDefault(static_cast<double>(p.lightWithoutFilter) / withFilter);
  const double k = KRefOrDefault(p.filterK);
  // Signed k, k and the ratio take two words each and are joined into one block of six. Their
  // order must match the word layout that starts at kKRefSigned.
  std::vector<E2Word> words = TextToWords(KRefSignedText(k), 2);
  for (const std::string& text : {KRefText(k), LightRatioText(ratio)}) {
    const auto more = TextToWords(text, 2);
    words.insert(words.end(), more.begin(), more.end());
  }
  result = WriteE2Words(e2::kKRefSigned, words);
  if (result != kSmOk) {
    state = kStepFailed;
    return result;
  }
  // The values in use change only after the device has accepted the words, so a failed write
  // leaves the old pair in force.
  s.gdLightRatio = ratio;
  s.gdKRef = k;
  state = kStepDone;
  return kSmOk;
}

// Puts back what step 0 changed; the first failure of the restore is the result.
int RestoreAfterCalibration(int result) {
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  // With nothing waiting to be put back, as on an abort without a start, the incoming result
  // passes through unchanged. Clearing the flag before the writes makes the restore run once per
  // calibration.
  if (!p.calibrating) return result;
  p.calibrating = false;
  const int saturation = StoreSaturation(p.savedSaturation);
  // A saturation failure replaces the incoming result, and an output failure replaces either. A
  // timer failure counts only while the result is still 0.
  if (saturation != kSmOk) result = saturation;
  if (WriteOutputs(p.savedCalibrationOutputs) != kSmOk) result = kSmOutputs;
  if (!KillProcedureTimer(p.calibrationTimer) && result == kSmOk) result = kSmTimer;
  s.gbProcBusy = 0;
  return result;
}

}  // namespace

// *step carries the request in and the reached state out; a null pointer counts as an abort. The
// kSmBusy of a finished first step and that of a refused start differ only in the state handed
// back.
int RunCalibrateOpa(double filterK, uint8_t* step) {
  TracedCall trace(kLevelExport, call::kCalibrateOpa);
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  const uint8_t requested = step != nullptr ? *step : static_cast<uint8_t>(kStepAbort);
  const auto exit = [&](int result) { return trace.Exit(result, "(%4.2lf, %d -> %d)", {filterK, requested, p.calibrateOpaStep}); };
  if (s.giDriverState < kDriverReady) {
    if (step != nullptr) *step = 0;
    return exit(kSmNotInitialised);
  }
  int result = kSmOk;
  uint8_t& state = p.calibrateOpaStep;
  switch (requested) {
    case kStepStart:
      // Step 0 leaves the busy flag set, so a second start during the waiting step is refused here
      // and the running calibration goes on undisturbed.
      if (s.gbProcBusy != 0) {
        result = kSmBusy;
      } else {
        result = MeasureWithoutFilter(filterK, state);
      }
      break;
    case kStepWaiting:
      // Without an unfiltered reading there is nothing to divide by, so a second step out of turn
      // is refused and the state stays as it was.
      result = state == kStepWaiting ? MeasureWithFilter(state) : static_cast<int>(kSmOutOfRange);
      break;
    case kStepAbort:
      state = kStepFailed;
      result = kSmOk;
      break;
    default:
      result = kSmFraming;
      break;
  }
  if (step != nullptr) *step = state;
  // After a refused request the state may still be done or failed from an earlier run; the
  // calibrating flag then turns this call into a no-op.
  if (state == kStepDone || state == kStepFailed) result = RestoreAfterCalibration(result);
  return exit(result);
}

void CalibrateOpaTimeout() {
  TracedCall trace(kLevelTimer, call::kCalibrateOpaTimeout);
  ProcedureState& p = Procedures();
  // Outside the waiting step the calibration has already ended, so the device settings are left
  // alone and only the timer is dropped.
  if (p.calibrateOpaStep == kStepWaiting) {
    RestoreAfterCalibration(kSmOk);
    p.calibrateOpaStep = kStepFailed;
  }
  KillProcedureTimer(p.calibrationTimer);
  trace.Exit(kSmCalibrationTimeout, "(...)");
}

// Puts back the saturation but writes no outputs, and reports no failure to its caller.
void AbandonCalibration() {
  ProcedureState& p = Procedures();
  if (!p.calibrating) return;
  p.calibrating = false;
  StoreSaturation(p.savedSaturation);
  KillProcedureTimer(p.calibrationTimer);
  State().gbProcBusy = 0;
  p.calibrateOpaStep = kStepFailed;
}

}  // namespace turvalink
