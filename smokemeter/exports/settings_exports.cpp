// Device settings, outputs and stored data.
#include <cmath>
#include <cstring>
#include <ctime>

#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/device_memory.h"
#include "device/e2_settings.h"
#include "device/traced_call.h"
#include "exports/export_call.h"
#include "exports/turvalink_api.h"
#include "formulas/open_settings.h"
#include "formulas/output_bits.h"
#include "library_state.h"
#include "procedures/procedures.h"
#include "smoke_meter_result.h"

using namespace turvalink;

namespace {

// Reads word 16, replaces one byte and writes it back; a failed read writes nothing.
int ReplaceModelWordByte(size_t index, char value) {
  // Model and mark share this word as bytes 0 and 1, so a change to one must carry the other three
  // bytes over. Setting model '2' over '1', 'A', x, y writes '2', 'A', x, y.
  E2Word word{0xFF, 0xFF, 0xFF, 0xFF};
  int result = ReadE2(e2::kModel, &word);
  if (result != kSmOk) return result;
  word[index] = static_cast<uint8_t>(value);
  return WriteE2(e2::kModel, word);
}

// Copies the words written so far into a kept text (4 characters per word).
void KeepWordText(char* kept, size_t firstChar, const E2Word& word, size_t limit) {
  // The limit cuts the last word short where the text is no multiple of 4: with firstChar 8 and
  // limit 10, bytes 0 and 1 are copied and the rest is dropped.
  for (size_t i = 0; i < 4 && firstChar + i < limit; ++i) kept[firstChar + i] = static_cast<char>(word[i]);
}

// Answers from the output bits held in the library state. The value is 0 or 1, and code, which may
// be null, tells a real 0 from one caused by a driver that is not ready.
int16_t GetOutputBit(int level, int callNumber, uint8_t bit, int* code) {
  return RunExport<int16_t>(0, [&]() -> int16_t {
    TracedCall trace(level, callNumber);
    // A refusal is the return value itself, and code keeps whatever the caller had in it.
    if (trace.Refused()) return kSmServiceWindow;
    if (!DriverReady()) {
      if (code != nullptr) *code = kSmNotInitialised;
      trace.Exit(kSmNotInitialised, "(False)");
      return 0;
    }
    // Reduced to 0 or 1, since the mask alone would give the weight of the bit: 0x06 & 0x04 is 4,
    // not 1.
    const int16_t on = (State().gbOutputs & bit) != 0 ? 1 : 0;
    if (code != nullptr) *code = kSmOk;
    trace.Exit(kSmOk, on ? "(True)" : "(False)");
    return on;
  });
}

// Any nonzero on sets the bit and 0 clears it. The function itself does not touch gbOutputs, which
// GetOutputBit reads.
int SetOutputBit(int level, int callNumber, uint8_t bit, int16_t on) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(level, callNumber);
    // All returns of this lambda must deduce the same type, so the constant is cast to the int
    // that trace.Exit gives.
    if (trace.Refused()) return static_cast<int>(kSmServiceWindow);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "(%d)", {on});
    const int result = on != 0 ? SetOutputBits(bit) : ClearOutputBits(bit);
    return trace.Exit(result, "(%02X, %d)", {bit, on});
  });
}

}  // namespace

extern "C" {

// Needs no ready driver: the two values live in the library state, and either pointer may be null.
int GetCommTimeout(int* timeoutMs, int* attempts) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kGetCommTimeout);
    if (timeoutMs != nullptr) *timeoutMs = State().giCommTimeout;
    if (attempts != nullptr) *attempts = State().giAttempts;
    return trace.Exit(kSmOk, "(%ld, %ld)", {State().giCommTimeout, State().giAttempts});
  });
}

// Stores both values as given, and can be called before the driver is ready.
int SetCommTimeout(int timeoutMs, int attempts) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kSetCommTimeout);
    State().giCommTimeout = timeoutMs;
    State().giAttempts = attempts;
    return trace.Exit(kSmOk, "(%ld, %ld)", {timeoutMs, attempts});
  });
}

int GetVoltageBounds(double* low, double* high) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kGetVoltageBounds);
    if (low != nullptr) *low = State().gdVoltLow;
    if (high != nullptr) *high = State().gdVoltHigh;
    return trace.Exit(kSmOk, "(%4.2lf, %4.2lf)", {State().gdVoltLow, State().gdVoltHigh});
  });
}

// Stores what LimitVoltageBounds returns, not the arguments. There is no status result, so the
// host learns the bounds in force by calling GetVoltageBounds.
void SetVoltageBounds(double low, double high) {
  RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kSetVoltageBounds);
    const VoltageBounds bounds = LimitVoltageBounds(low, high);
    State().gdVoltLow = bounds.low;
    State().gdVoltHigh = bounds.high;
    return trace.Exit(kSmOk, "(%4.2lf, %4.2lf)", {bounds.low, bounds.high});
  });
}

int EnableFormula(int on) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelParse, call::kEnableFormula);
    // Any nonzero value counts as on and is stored as 1, which VBGetVariable(7) then reports as
    // 1.0.
    State().gbFormulaOn = on != 0 ? 1 : 0;
    return trace.Exit(kSmOk, "(%d)", {on});
  });
}

// Reports the span held in lightBounds, which ReadDuration resets; no ready driver is needed.
int GetOpacBounds(int16_t* lowest, int16_t* highest) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelParse, call::kGetOpacBounds);
    const LightBounds& bounds = Memory().lightBounds;
    if (lowest != nullptr) *lowest = bounds.Lowest();
    if (highest != nullptr) *highest = bounds.Highest();
    return trace.Exit(kSmOk, "(%d, %d)", {bounds.Lowest(), bounds.Highest()});
  });
}

int ReadDuration(int16_t* byte, int16_t* value) {
  return RunExport<int>(kExceptionResult, [&] {
    const int result = ReadDurationCommand(byte, value);
    // Runs whatever the result of the command was, so a failed read also starts the light bounds
    // afresh.
    Memory().lightBounds.Reset();
    return result;
  });
}

// Passes the value and the result straight through; there is no driver check or trace at this
// level.
int SetSaturation(double value) {
  return RunExport<int>(kExceptionResult, [&] { return StoreSaturation(value); });
}

int SetRCFilter(int on) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelStored, call::kSetRCFilter);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "(%d)", {on});
    // Only the low byte of on decides, and the same byte is stored and traced: 1 and 255 switch
    // the filter on, 256 becomes 0 and switches it off.
    const auto flag = static_cast<uint8_t>(on);
    const int result = flag != 0 ? RCFilterOn() : RCFilterOff();
    // The state follows only a command that succeeded, so a failure leaves gbRCFilter at its
    // former setting.
    if (result == kSmOk) State().gbRCFilter = flag;
    return trace.Exit(result, "(%d)", {flag});
  });
}

// Gives the value held in the library state, which SetKRC renews after a successful store. A null
// krc asks for the status alone.
int GetKRC(double* krc) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelService, call::kGetKRC);
    if (trace.Refused()) return static_cast<int>(kSmServiceWindow);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "()");
    if (krc != nullptr) *krc = State().gdKRC;
    return trace.Exit(kSmOk, "(%2.4lf)", {State().gdKRC});
  });
}

int SetKRC(double krc) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelService, call::kSetKRC);
    if (trace.Refused()) return static_cast<int>(kSmServiceWindow);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "(%2.4lf)", {krc});
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. 0.5 is
    // accepted and 1.0 is not.
    if (!(krc >= 0.5 && krc < 1.0)) return trace.Exit(kSmBadArgument, "(%2.4lf)", {krc});
    const int result = StoreKRC(krc);
    // Set after the store, so a failed one leaves GetKRC on the former value.
    if (result == kSmOk) State().gdKRC = krc;
    return trace.Exit(result, "(%2.4lf)", {krc});
  });
}

int SetChamberCod(uint32_t code) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelService, call::kSetChamberCod);
    if (trace.Refused()) return static_cast<int>(kSmServiceWindow);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "(%06lX)", {code});
    // The code must fit 24 bits, the six hex digits of the trace format: 0xFFFFFF passes,
    // 0x1000000 does not.
    if (code >= (1u << 24)) return trace.Exit(kSmBadArgument, "(%06lX)", {code});
    const int result = WriteChamberCod(code);
    if (result == kSmOk) State().giChamberCod = code;
    return trace.Exit(result, "(%06lX)", {code});
  });
}

// Unlike SetChamberCod, this runs at the export level and has no service check. A code within the
// 24 bits allowed there fits an int without turning negative.
int GetChamberCod(int* code) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kGetChamberCod);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "()");
    if (code != nullptr) *code = static_cast<int>(State().giChamberCod);
    return trace.Exit(kSmOk, "(%06lX)", {State().giChamberCod});
  });
}

int SetModel(char model) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelService, call::kSetModel);
    if (trace.Refused()) return static_cast<int>(kSmServiceWindow);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "(%c)", {model});
    // Compared as characters: '1' to '4' pass, while the number 1 is refused.
    if (model < '1' || model > '4') return trace.Exit(kSmBadArgument, "(%c)", {model});
    const int result = ReplaceModelWordByte(0, model);
    // Changes only once the word is written, so GetModel does not report a model whose write
    // failed.
    if (result == kSmOk) State().gcModel = model;
    return trace.Exit(result, "(%c)", {model});
  });
}

int GetModel(char* model) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kGetModel);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "()");
    if (model != nullptr) *model = State().gcModel;
    return trace.Exit(kSmOk, "(%c)", {State().gcModel});
  });
}

// Takes the same path as SetModel but for byte 1, and accepts any character.
int SetMark(char mark) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelService, call::kSetMark);
    if (trace.Refused()) return static_cast<int>(kSmServiceWindow);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "(%c)", {mark});
    const int result = ReplaceModelWordByte(1, mark);
    if (result == kSmOk) State().gcMark = mark;
    return trace.Exit(result, "(%c)", {mark});
  });
}

// Reads the kept character that SetMark updates.
int GetMark(char* mark) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kGetMark);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "()");
    if (mark != nullptr) *mark = State().gcMark;
    return trace.Exit(kSmOk, "(%c)", {State().gcMark});
  });
}

int GetFreeInfo(char* text21) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kGetFreeInfo);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "()");
    if (text21 != nullptr) {
      // The buffer must hold 21 bytes: up to 20 characters and the zero that the clearing leaves
      // behind them. The length is bounded at 20 even where the kept text has no earlier zero.
      std::memset(text21, 0, 21);
      std::memcpy(text21, Block().freeInfo, ::strnlen(Block().freeInfo, 20));
    }
    return trace.Exit(kSmOk, "(%s)", {Block().freeInfo});
  });
}

int SetFreeInfo(const char* text20) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kSetFreeInfo);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "()");
    if (text20 == nullptr) return trace.Exit(kSmBadArgument, "()");
    // Takes exactly 20 bytes, zeros included, so the caller must supply that many; they make 5
    // words of 4.
    const auto words = TextToWords(std::string_view(text20, 20), 5);
    // The callback gets a word index and copies that word alone: index 2 fills characters 8 to 11.
    // The kept text is thus renewed word by word instead of as a whole.
    const int result = WriteE2Words(e2::kFreeInfo, words, [&](size_t i) { KeepWordText(Block().freeInfo, i * 4, words[i], 20); });
    // Traces the kept text rather than the argument, so the trace shows what GetFreeInfo would now
    // return.
    return trace.Exit(result, "(%s)", {Block().freeInfo});
  });
}

int GetTempRange(int* low, int* high) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kGetTempRange);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "()");
    // The casts drop any fraction, while the trace shows the values as held.
    if (low != nullptr) *low = static_cast<int>(State().gdTempLow);
    if (high != nullptr) *high = static_cast<int>(State().gdTempHigh);
    return trace.Exit(kSmOk, "(%4.2lf, %4.2lf)", {State().gdTempLow, State().gdTempHigh});
  });
}

int SetTempRange(int a, int b) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kSetTempRange);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "(%d, %d)", {a, b});
    // No value means that the pair has no encoding, and then nothing is written.
    const auto word = EncodeTempRange(a, b);
    if (!word) return trace.Exit(kSmBadArgument, "(%d, %d)", {a, b});
    const int result = WriteE2(e2::kTempRange, *word);
    if (result == kSmOk) {
      // Taken from the encoded word rather than from a and b, so the state holds the very bytes
      // written: byte 0 is the low limit, byte 1 the high one.
      State().gdTempLow = (*word)[0];
      State().gdTempHigh = (*word)[1];
    }
    return trace.Exit(result, "(%d, %d)", {a, b});
  });
}

int GetCalibrationControl(char* stamp12) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kGetCalibrationControl);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "()");
    if (stamp12 != nullptr) {
      // Clears 12 bytes but copies at most 10, so the text ends in a zero.
      std::memset(stamp12, 0, 12);
      std::memcpy(stamp12, Block().calibrationStamp, ::strnlen(Block().calibrationStamp, 10));
    }
    return trace.Exit(kSmOk, "(%s)", {Block().calibrationStamp});
  });
}

int SetCalibrationControl(void) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kSetCalibrationControl);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "()");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills a struct of this call, where localtime would use a static one that other threads can
    // overwrite.
    localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900: 5 becomes month 6, and 100 becomes year 2000.
    const std::string stamp = CalibrationStampText(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min);
    const auto words = TextToWords(stamp, 3);
    // Three words carry 12 characters, of which the kept stamp takes 10: the last word gives its
    // first two.
    const int result = WriteE2Words(e2::kCalibrationStamp, words,
                                    [&](size_t i) { KeepWordText(Block().calibrationStamp, i * 4, words[i], 10); });
    return trace.Exit(result, "(%s)", {Block().calibrationStamp});
  });
}

int GetNextControl(char* date7) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kGetNextControl);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "()");
    if (date7 != nullptr) {
      // Turns the stored form back into digits. At most six of them leave the last of the 7
      // cleared bytes as the closing zero.
      const std::string digits = NextControlDigits(Block().nextControl);
      std::memset(date7, 0, 7);
      std::memcpy(date7, digits.data(), digits.size());
    }
    return trace.Exit(kSmOk, "(%s)", {Block().nextControl});
  });
}

int SetNextControl(const char* ddmmyy) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kSetNextControl);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "()");
    // The length stops at an early zero or at six characters, so a longer text is cut and a
    // shorter one reaches NextControlText as it is. A null pointer and a refused text both end as
    // no value.
    const auto stored = ddmmyy != nullptr ? NextControlText(std::string_view(ddmmyy, strnlen(ddmmyy, 6))) : std::nullopt;
    if (!stored) return trace.Exit(kSmBadArgument, "()");
    const auto words = TextToWords(*stored, 2);
    // Both words count in full here, as the limit of 8 is 2 words of 4.
    const int result = WriteE2Words(e2::kNextControl, words, [&](size_t i) { KeepWordText(Block().nextControl, i * 4, words[i], 8); });
    return trace.Exit(result, "(%s)", {Block().nextControl});
  });
}

// There is no code argument, so 0.0 stands for a driver that is not ready; SetRPMDiv never stores
// that value.
double GetRPMDiv(void) {
  return RunExport<double>(0.0, [&] {
    TracedCall trace(kLevelExport, call::kGetRPMDiv);
    const double divisor = DriverReady() ? State().gdRpmDiv : 0.0;
    trace.Exit(DriverReady() ? kSmOk : kSmNotInitialised, "(%4.2lf)", {divisor});
    return divisor;
  });
}

int SetRPMDiv(double divisor) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kSetRPMDiv);
    if (!DriverReady()) return trace.Exit(kSmNotInitialised, "(%4.2lf)", {divisor});
    // NaN fails the comparison and infinity the isfinite test, so both are refused along with 0
    // and negative values.
    if (!(divisor > 0.0 && std::isfinite(divisor))) return trace.Exit(kSmBadArgument, "(%4.2lf)", {divisor});
    // Held in the library state; nothing is written to the device here, so there is no result to
    // wait for.
    State().gdRpmDiv = divisor;
    return trace.Exit(kSmOk, "(%4.2lf)", {divisor});
  });
}

// Each wrapper ties a call number and a level to one output bit. Filter and RCHW use the service
// level in both directions, the others the export level. A getter and its setter must name the
// same bit.
int16_t GetLight(int* code) { return GetOutputBit(kLevelExport, call::kGetLight, output::kLight, code); }
int16_t GetValve(int* code) { return GetOutputBit(kLevelExport, call::kGetValve, output::kValve, code); }
int16_t GetFilter(int* code) { return GetOutputBit(kLevelService, call::kGetFilter, output::kFilter, code); }
int16_t GetFan(int* code) { return GetOutputBit(kLevelExport, call::kGetFan, output::kFan, code); }
int16_t GetHeaters(int* code) { return GetOutputBit(kLevelExport, call::kGetHeaters, output::kHeaters, code); }
int16_t GetRCHW(int* code) { return GetOutputBit(kLevelService, call::kGetRCHW, output::kRCHW, code); }
int SetLight(int16_t on) { return SetOutputBit(kLevelExport, call::kSetLight, output::kLight, on); }
int SetValve(int16_t on) { return SetOutputBit(kLevelExport, call::kSetValve, output::kValve, on); }
int SetFilter(int16_t on) { return SetOutputBit(kLevelService, call::kSetFilter, output::kFilter, on); }
int SetFan(int16_t on) { return SetOutputBit(kLevelExport, call::kSetFan, output::kFan, on); }
int SetHeaters(int16_t on) { return SetOutputBit(kLevelExport, call::kSetHeaters, output::kHeaters, on); }
int SetRCHW(int16_t on) { return SetOutputBit(kLevelService, call::kSetRCHW, output::kRCHW, on); }

}  // extern "C"
