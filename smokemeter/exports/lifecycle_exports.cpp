// The library's lifecycle: open, close, reset, the hidden settings, and the unload.
#include <cstring>
#include <string>
#include <vector>

#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/device_memory.h"
#include "device/e2_settings.h"
#include "device/traced_call.h"
#include "events/event_dispatcher.h"
#include "events/support_window.h"
#include "exports/export_call.h"
#include "exports/turvalink_api.h"
#include "formulas/channels.h"
#include "formulas/e2_words.h"
#include "formulas/open_settings.h"
#include "formulas/output_bits.h"
#include "library_state.h"
#include "procedures/procedure_state.h"
#include "procedures/procedures.h"
#include "procedures/thermostat.h"
#include "serial/ser_io.h"
#include "smoke_meter_result.h"
#include "trace/trace.h"

using namespace turvalink;

namespace {

// Unloading with the port still open (a host that never closed): the timers stop and the port
// closes before the code goes away, so no library thread runs in unmapped code. No output command
// is sent: the host is going away, not closing the instrument. Made at the first open, after the
// event dispatcher, so that it is destroyed (at unload or exit) while the dispatcher and the port
// list still exist.
struct UnloadGuard {
  ~UnloadGuard() {
    // The events end before the ports close, since a timer procedure still running could otherwise
    // use a port that is being closed.
    Events().Shutdown();
    SerCloseAll();
  }
};

void ArmUnloadGuard() {
  // The bare call forces the dispatcher to be constructed now; without it the guard could be
  // finished first and so be destroyed last.
  Events();
  static UnloadGuard guard;
}

void DestroySupportWindow() {
  TheSupportWindow().Destroy();
  State().ghSupportWnd = nullptr;
}

// A number stored as text over count words from first on.
int ReadNumberWords(int first, int count, double* value) {
  std::vector<E2Word> words;
  const int result = ReadE2Words(first, count, &words);
  // A failed read leaves *value as it was, so callers must go by the returned code.
  if (result == kSmOk) *value = ParseNumberWords(words);
  return result;
}

// A text over count words from first on, cut after maxChars, into a kept buffer.
int ReadTextWords(int first, int count, size_t maxChars, char* kept, size_t keptSize) {
  std::vector<E2Word> words;
  const int result = ReadE2Words(first, count, &words);
  if (result == kSmOk) {
    const std::string text = WordsToText(words, maxChars);
    // The buffer is cleared and at most keptSize - 1 bytes are copied, so the text stays
    // zero-terminated and no tail of an earlier, longer text remains. keptSize must be at least 1.
    std::memset(kept, 0, keptSize);
    std::memcpy(kept, text.data(), std::min(text.size(), keptSize - 1));
  }
  return result;
}

// Steps 5 on of the open, with the port open: the device's settings, filter, outputs and a first
// analog block. The failing step's number goes to *step.
int OpenDevice(int* step) {
  // Each step number is stored before the step's work, so an early return leaves the failing step
  // for the caller's trace; 0 at the end means that all passed. Values stored by earlier steps are
  // not rolled back here: InitSmokeMeter closes the library when this fails.
  LibraryState& s = State();
  s.giDriverState = kDriverPortOpen;
  s.gbRCFilter = 0;
  s.giAttempts = 2;
  s.giCommTimeout = 300;
  s.gdRpmDiv = 1.0;
  s.gcLastCmd = 0;

  double value = 0.0;
  *step = 6;
  if (int r = ReadNumberWords(e2::kVoltFactorOn, 3, &value); r != kSmOk) return r;
  s.gdVoltFactorOn = VoltFactorOnOrDefault(value);
  *step = 7;
  if (int r = ReadNumberWords(e2::kVoltRatio, 3, &value); r != kSmOk) return r;
  // Takes the factor stored in step 6 as an input, so these two steps cannot be swapped.
  s.gdVoltFactorOff = VoltFactorOffOrDefault(s.gdVoltFactorOn, value);
  *step = 8;
  if (int r = ReadNumberWords(e2::kKRefSigned, 2, &value); r != kSmOk) return r;
  *step = 9;
  if (int r = ReadNumberWords(e2::kKRef, 2, &value); r != kSmOk) return r;
  s.gdKRef = KRefOrDefault(value);
  *step = 10;
  if (int r = ReadNumberWords(e2::kLightRatio, 2, &value); r != kSmOk) return r;
  s.gdLightRatio = LightRatioOrDefault(value);
  *step = 11;
  LibraryBlock& block = Block();
  if (int r = ReadTextWords(e2::kCalibrationStamp, 3, 10, block.calibrationStamp, sizeof block.calibrationStamp); r != kSmOk) return r;
  if (int r = ReadTextWords(e2::kNextControl, 2, 8, block.nextControl, sizeof block.nextControl); r != kSmOk) return r;
  *step = 12;
  if (int r = ReadStatus(nullptr); r != kSmOk) return r;

  *step = 13;
  E2Word word{};
  if (int r = ReadE2(e2::kModel, &word); r != kSmOk) return r;
  const ModelWord model = DecodeModelWord(word);
  s.gcMark = model.mark;
  *step = 14;
  const auto effective = EffectiveModel(model.model, s.hidden.models34Enabled != 0);
  // A model that is not accepted answers with the same code as a missing port name; the step in
  // the trace, 14 against 4, tells the two apart.
  if (!effective) return kSmPortOpen;
  s.gcModel = *effective;

  *step = 15;
  if (int r = ReadE2(e2::kTempRange, &word); r != kSmOk) return r;
  const TempRange range = DecodeTempRange(word);
  s.gdTempLow = range.low;
  s.gdTempHigh = range.high;

  *step = 16;
  LoadKRC();
  *step = 17;
  // Relies on the model set in step 14; for other models step 17 does nothing and cannot fail.
  if (IsFirstFamilyModel(s.gcModel)) {
    if (int r = RCFilterOn(); r != kSmOk) return r;
  }
  *step = 18;
  StoreKRC(s.gdKRC);
  s.gbOutputs = 0;
  *step = 19;
  if (int r = ReadChamberCod(&s.giChamberCod); r != kSmOk) return r;
  *step = 20;
  if (int r = ReadTextWords(e2::kFreeInfo, 5, 20, block.freeInfo, sizeof block.freeInfo); r != kSmOk) return r;

  *step = 21;
  // With a model number of 0 the mark decoded in step 13 is replaced by one taken from the free
  // text, so this must come after step 20 has filled that buffer.
  if (model.modelNumber == 0) s.gcMark = MarkFromFreeInfo(block.freeInfo);
  // The effective model and the mark are written back on every open that gets this far. The result
  // is not checked, so a failed write does not stop the open.
  WriteE2(e2::kModel, E2Word{static_cast<uint8_t>(s.gcModel), static_cast<uint8_t>(s.gcMark), '1', '0'});

  *step = 22;
  if (int r = WriteOutputs(output::kLightOnly); r != kSmOk) return r;
  *step = 23;
  AnalogBlock analog;
  // After a failed read the outputs are set to light only once more. If that works the read's own
  // code is returned; if it fails too, kSmOutputs takes its place.
  if (int r = ReadAnalog(&analog); r != kSmOk) return WriteOutputs(output::kLightOnly) == kSmOk ? r : kSmOutputs;
  *step = 24;
  // Uses the ambient channel of the block read in step 23, so the limit follows the temperature at
  // the time of the open.
  s.giWarmUpLimit = WarmUpLimitMs(AmbientTemperature(analog.channel[channel::kAmbient]));

  *step = 25;
  s.giMaxLum = -1;
  // Until PressureAutozero stores a reading here, GetPressure answers kSmNoPressureZero.
  s.giPressZero = kNoPressureZero;
  ResetProcedureState();
  // From here on EndSmokeMeter closes through CloseReady, with outputs and timers. So a failure in
  // step 26 also switches the outputs off, while an earlier failure only closes the port.
  s.giDriverState = kDriverReady;
  s.gdVoltLow = 187.0;
  s.gdVoltHigh = 242.0;

  *step = 26;
  if (int r = ReadE2(e2::kSaturation, &word); r != kSmOk) return r;
  s.gdFormulaOffset = -66.0;
  s.gdFormulaGain = 1.05;
  s.gdSpare1 = 50.8;
  s.gdSpare2 = 71.0;
  s.hidden.softwareRpmFilter = 0;
  s.gdSaturation = DecodeSaturation(word);
  *step = 0;
  return kSmOk;
}

// Closing from the ready state: outputs off, timers and thermostat stopped, port closed. The
// first failure in that order is the result.
int CloseReady() {
  LibraryState& s = State();
  ProcedureState& p = Procedures();
  AbandonCalibration();
  int result = WriteOutputs(output::kAllOff);
  // Keeps the first failing code and lets the later steps run, so that an output or timer failure
  // does not leave the port open.
  const auto firstFailure = [&](int code) {
    if (result == kSmOk) result = code;
  };
  if (p.warmUpTimer != 0) {
    if (!KillProcedureTimer(p.warmUpTimer)) firstFailure(kSmTimer);
    // Set only when a warm-up timer was running; without one the warm-up state stays as it was.
    p.warmUp = kWarmUpIdle;
  }
  if (!KillProcedureTimer(p.calibrationTimer)) firstFailure(kSmTimer);
  if (!KillProcedureTimer(p.controlTimer)) firstFailure(kSmTimer);
  if (p.thermostatTimer != 0) firstFailure(StopThermostat());
  // The port goes last, because switching the outputs off needs it open.
  firstFailure(SerClose(s.giPortHandle));
  return result;
}

}  // namespace

extern "C" {

// Opens the window, then the port, then the device, raising giDriverState on the way so that a
// failure can be undone exactly as far as the open got. A second open without a close answers
// kSmAlreadyDone and leaves the output parameters untouched.
int InitSmokeMeter(int instance, const char* port, TurvalinkWindowProc windowProc, void** outWindow, int* outMessage) {
  return RunExport<int>(kExceptionResult, [&] {
    LibraryState& s = State();
    const int seq = NextTraceSeq();
    TraceEnter(seq, kLevelExport, call::kInitSmokeMeter, "()");
    int step = 1;
    void* window = nullptr;
    // Captures by reference, so the trace shows the window and the step reached at the moment of
    // exit.
    const auto exit = [&](int result) {
      TraceExit(seq, kLevelExport, call::kInitSmokeMeter, result, "(%ld, %s, %p, %ld, %ld) - Line : %ld",
                {instance, port, reinterpret_cast<const void*>(windowProc), window, kSupportMessage, step});
      return result;
    };
    if (s.giDriverState != kDriverClosed) return exit(kSmAlreadyDone);
    // Comes before the window and the port are made, so that a host that unloads without closing
    // is covered from the start.
    ArmUnloadGuard();
    s.ghInstance = static_cast<uintptr_t>(instance);
    window = TheSupportWindow().Create(windowProc);
    s.ghSupportWnd = window;
    // The handle and message number are handed out before the port is tried, so a failed open may
    // fill them too. The host must go by the result: after a failure the window has already been
    // destroyed.
    if (outWindow != nullptr) *outWindow = window;
    if (outMessage != nullptr) *outMessage = static_cast<int>(kSupportMessage);
    s.gbHeaterLock = 0;
    s.gdPathLen = 0.43;
    s.giTraceSeq = 1;
    s.giDriverState = kDriverWindowMade;
    ResetDeviceMemory();

    step = 4;
    int result = port == nullptr ? static_cast<int>(kSmPortOpen)
                                 : SerOpen(port, 9600, 8, kParityNone, kOneStopBit, kLibraryRingSize, kLibraryRingSize, &s.giPortHandle);
    if (result == kSmOk) {
      s.giDriverState = kDriverPortOpen;
      result = OpenDevice(&step);
    }
    // The nested export call works because the library lock is recursive. Its own result is
    // dropped so that the host sees why the open failed, and the state is closed again, ready for
    // another try.
    if (result != kSmOk) EndSmokeMeter(0);
    return exit(result);
  });
}

// Undoes as much as giDriverState says was opened. Whatever code the closing gives, the window
// goes and the state ends closed; timeMs is only traced.
int EndSmokeMeter(int timeMs) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kEndSmokeMeter);
    LibraryState& s = State();
    int result = kSmNotInitialised;
    switch (s.giDriverState) {
      case kDriverClosed:
        return trace.Exit(kSmNotInitialised, "(%ld)", {timeMs});
      // The window exists but the port did not open: the code says not initialised, yet the
      // clean-up below still runs.
      case kDriverWindowMade:
        result = kSmNotInitialised;
        break;
      case kDriverPortOpen:
        result = SerClose(s.giPortHandle);
        break;
      default:
        result = CloseReady();
        break;
    }
    DestroySupportWindow();
    s.giDriverState = kDriverClosed;
    s.giPortHandle = 0;
    return trace.Exit(result, "(%ld)", {timeMs});
  });
}

// Returns to a known state without closing the port. The codes of the single steps are not looked
// at and the driver state is not checked, so the answer is kSmOk even if a step fails. The
// pressure zero is forgotten and has to be taken again.
int ResetSmokeMeter(void) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kResetSmokeMeter);
    LibraryState& s = State();
    ProcedureState& p = Procedures();
    AbandonCalibration();
    s.gcLastCmd = 0;
    s.gbOutputs = 0;
    s.giMaxLum = -1;
    s.giPressZero = kNoPressureZero;
    StopThermostat();
    // The warm-up counts as finished after a reset, unlike in CloseReady, which sets it to idle
    // when its timer was running.
    p.warmUp = kWarmUpWarm;
    WriteOutputs(output::kLightFan);
    p.calibrateOpaStep = kStepStart;
    s.gbHeaterLock = 0;
    KillProcedureTimer(p.warmUpTimer);
    KillProcedureTimer(p.calibrationTimer);
    KillProcedureTimer(p.controlTimer);
    return trace.Exit(kSmOk, "()");
  });
}

// Sets or reads one hidden setting, chosen by settingType. A wrong access code or a null value
// changes nothing and returns accessCode itself; an unknown type changes nothing and returns 0.
int DummyFunc(int accessCode, int settingType, int* value) {
  return RunExport<int>(kExceptionResult, [&] {
    if (static_cast<uint32_t>(accessCode) != TURVALINK_SERVICE_ACCESS_CODE || value == nullptr) return accessCode;
    LibraryState& s = State();
    HiddenSettings& h = s.hidden;
    const int v = *value;
    // Byte settings keep only the low eight bits: 257 is stored as 1 and 256 as 0.
    const auto lowByte = static_cast<uint8_t>(v);
    switch (settingType) {
      case 0: h.postMode = lowByte; break;
      case 1: h.postedLevelLow = lowByte; break;
      case 2: h.postedLevelHigh = lowByte; break;
      case 3: h.reportToDebugger = static_cast<uint16_t>(v); break;
      case 4: h.reportInMessageBox = static_cast<uint16_t>(v); break;
      case 5: s.gbProcBusy = lowByte; break;
      // Fractional settings arrive as whole thousandths: 1050 is stored as 1.05.
      case 6: s.gdServiceLevel = v / 1000.0; break;
      // This type reads instead of writing, and the incoming value picks what. 0 fetches the
      // pressure zero and returns 0; 1 fetches the busy flag and also returns it; another value
      // stays in place and comes back less one, so 5 returns 4.
      case 7:
        if (v == 0) {
          *value = s.giPressZero;
          return 0;
        }
        if (v == 1) {
          *value = s.gbProcBusy;
          return static_cast<int>(s.gbProcBusy);
        }
        return v - 1;
      case 8: h.simulation = lowByte; break;
      case 9: SetTraceFlags(lowByte); break;
      // OpenDevice looks at this in step 14, so it has to be set before the open to affect which
      // models are accepted.
      case 10: h.models34Enabled = lowByte; break;
      // Types 11 to 15 last until the next successful open, which puts its own values back in step
      // 26.
      case 11: s.gdFormulaOffset = v / 1000.0; break;
      case 12: s.gdFormulaGain = v / 1000.0; break;
      case 13: s.gdSpare1 = v / 1000.0; break;
      case 14: s.gdSpare2 = v / 1000.0; break;
      case 15: h.softwareRpmFilter = lowByte; break;
      default: break;
    }
    return 0;
  });
}

}  // extern "C"

