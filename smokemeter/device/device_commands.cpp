/*
 * Turns each opacimeter operation into one traced command. A function builds its payload, Command
 * sends it through RunDeviceCommand and hands a good answer to a small decoder, and the function
 * then updates what the library keeps and writes the exit line. The output byte and the RC-filter
 * flag are mirrored in State(), while gMemory carries the analog block, the light bounds and the
 * engine-speed history from one call to the next. Pointers for results may be null.
 */
#include "device/device_commands.h"

#include <cstring>
#include <functional>

#include "clock/clock.h"
#include "device/call_numbers.h"
#include "device/device_memory.h"
#include "device/traced_call.h"
#include "formulas/output_bits.h"
#include "frames/frame_channel.h"
#include "frames/frame_exchange.h"
#include "library_state.h"
#include "smoke_meter_result.h"

namespace turvalink {

namespace {

DeviceMemory gMemory;

// Gives 0 to 65535. Callers with signed values narrow it to int16_t: FF FE is 65534 here and -2
// after the cast.
int BigEndian16(const uint8_t* bytes) { return (bytes[0] << 8) | bytes[1]; }

// One command of the traced call: the payload, the answer size, and what to take from a good
// answer (which also goes to the trace).
int Command(TracedCall& trace, std::initializer_list<uint8_t> payload, int answerSize,
            const std::function<void(const uint8_t* answer)>& take = nullptr) {
  // The longest payload in use is WriteE2's six bytes. The copy is not checked against the buffer,
  // so a command above eight bytes needs a larger one.
  uint8_t request[8];
  std::memcpy(request, payload.begin(), payload.size());
  return RunDeviceCommand(request, static_cast<int>(payload.size()), answerSize, [&](const uint8_t* answer, int size) {
    trace.Answer(answer, size);
    if (take) take(answer);
    return static_cast<int>(kSmOk);
  });
}

int SendOutputs(TracedCall& trace, uint8_t outputs) { return Command(trace, {0x81, WireOutputByte(outputs)}, 4); }

// The lock-out concerns just bytes that carry a heater bit; other outputs can still be switched
// while it is on.
bool HeaterLocked(uint8_t outputs) { return State().gbHeaterLock != 0 && (outputs & output::kHeaters) != 0; }

}  // namespace

DeviceMemory& Memory() { return gMemory; }
void ResetDeviceMemory() { gMemory = DeviceMemory{}; }

int ReadStatus(uint8_t* status) {
  TracedCall trace(kLevelCommand, call::kReadStatus);
  uint8_t value = 0;
  // Data starts at byte 3 of an answer, and the answer size is the data plus four: one status byte
  // makes 5, the 16 analog bytes make 20.
  const int result = Command(trace, {0x80}, 5, [&](const uint8_t* a) { value = a[3]; });
  if (result == kSmOk && status != nullptr) *status = value;
  return trace.Exit(result, "(%02X)", {value});
}

int WriteOutputs(uint8_t outputs) {
  TracedCall trace(kLevelCommand, call::kWriteOutputs);
  int result = kSmHeaterLock;
  if (!HeaterLocked(outputs)) {
    // Kept before sending, so after a failed send RefreshOutputs still has the requested byte to
    // send again.
    State().gbOutputs = outputs;
    result = SendOutputs(trace, outputs);
  }
  return trace.Exit(result, "(%02X)", {outputs});
}

int SetOutputBits(uint8_t bits, uint8_t* newOutputs) {
  TracedCall trace(kLevelCommand, call::kSetOutputBits);
  LibraryState& s = State();
  // The device takes the whole output byte, so the new bits are merged into the mirror: 0x05 with
  // bits 0x02 sends 0x07.
  const auto wanted = static_cast<uint8_t>(s.gbOutputs | bits);
  int result = kSmHeaterLock;
  if (HeaterLocked(bits)) {
    if (FrameChannel* channel = CurrentFrameChannel()) channel->Purge();
  } else {
    result = SendOutputs(trace, wanted);
    if (result == kSmOk) s.gbOutputs = wanted;
  }
  // Reports the mirror, not the wish: after a lock-out or a failed send the caller gets the
  // unchanged byte.
  if (newOutputs != nullptr) *newOutputs = s.gbOutputs;
  return trace.Exit(result, "(%02X, %02X)", {bits, s.gbOutputs});
}

int ClearOutputBits(uint8_t bits, uint8_t* newOutputs) {
  TracedCall trace(kLevelCommand, call::kClearOutputBits);
  LibraryState& s = State();
  // The complement is an int, so the cast brings it back to one byte: 0x07 without 0x02 is 0x05.
  // No lock test is made, as clearing cannot add a heater bit.
  const auto wanted = static_cast<uint8_t>(s.gbOutputs & ~bits);
  const int result = SendOutputs(trace, wanted);
  if (result == kSmOk) s.gbOutputs = wanted;
  if (newOutputs != nullptr) *newOutputs = s.gbOutputs;
  return trace.Exit(result, "(%02X, %02X)", {bits, s.gbOutputs});
}

uint8_t GetOutputs() {
  TracedCall trace(kLevelParse, call::kGetOutputs);
  const uint8_t outputs = State().gbOutputs;
  trace.Exit(kSmOk, "(%02X)", {outputs});
  return outputs;
}

int RefreshOutputs() {
  TracedCall trace(kLevelCommand, call::kRefreshOutputs);
  const uint8_t outputs = State().gbOutputs;
  const int result = HeaterLocked(outputs) ? static_cast<int>(kSmHeaterLock) : SendOutputs(trace, outputs);
  return trace.Exit(result, "(%02X)", {outputs});
}

int ReadAnalog(AnalogBlock* block) {
  TracedCall trace(kLevelCommand, call::kReadAnalog);
  const uint64_t start = LibClock().NowMs();
  int result = kSmOk;
  AnalogBlock read;
  if (State().hidden.simulation != 0) {
    // Simulation answers from the last good block and leaves the result at kSmOk, without touching
    // the port.
    read = gMemory.analogCache;
  } else {
    result = Command(trace, {0x82}, 20, [&](const uint8_t* a) {
      // Channel i takes bytes 3 + 2i and 4 + 2i, high byte first, so channel 2 is in bytes 7 and
      // 8.
      for (size_t i = 0; i < read.channel.size(); ++i) read.channel[i] = static_cast<int16_t>(BigEndian16(a + 3 + 2 * i));
    });
    // Replaced as a whole and after success alone, so a failed read leaves the earlier block for
    // simulation.
    if (result == kSmOk) gMemory.analogCache = read;
  }
  if (result == kSmOk && block != nullptr) *block = read;
  const auto took = static_cast<long>(LibClock().NowMs() - start);
  return trace.Exit(result, "(%[2) - %ld ms)", {TraceBytes{read.channel.data(), 8}, took});
}

int ReadE2(int address, E2Word* word) {
  TracedCall trace(kLevelCommand, call::kReadE2);
  // These bytes appear in the exit line when the address is refused or the read fails; the
  // caller's word is then left as it was.
  E2Word read{0xFF, 0xFF, 0xFF, 0xFF};
  int result = kSmBadArgument;
  // The address travels as a single byte, so it is checked before the cast; a refused one sends
  // nothing.
  if (address >= 0 && address < kE2WordCount) {
    result = Command(trace, {0x86, static_cast<uint8_t>(address)}, 8, [&](const uint8_t* a) { std::memcpy(read.data(), a + 3, 4); });
  }
  if (result == kSmOk && word != nullptr) *word = read;
  return trace.Exit(result, "(%d, %[1)", {address, TraceBytes{read.data(), 4}});
}

int WriteE2(int address, const E2Word& word) {
  TracedCall trace(kLevelCommand, call::kWriteE2);
  int result = kSmBadArgument;
  if (address >= 0 && address < kE2WordCount) {
    result = Command(trace, {0x85, static_cast<uint8_t>(address), word[0], word[1], word[2], word[3]}, 4);
  }
  return trace.Exit(result, "(%d, %[1)", {address, TraceBytes{word.data(), 4}});
}

int ReadChamberCod(uint32_t* code) {
  TracedCall trace(kLevelCommand, call::kReadChamberCod);
  uint32_t value = 0;
  // Three bytes, highest first: 01 23 45 gives 0x012345.
  const int result = Command(trace, {0x88}, 7, [&](const uint8_t* a) { value = (uint32_t{a[3]} << 16) | (uint32_t{a[4]} << 8) | a[5]; });
  if (result == kSmOk && code != nullptr) *code = value;
  return trace.Exit(result, "(%06lX)", {value});
}

int WriteChamberCod(uint32_t code) {
  TracedCall trace(kLevelCommand, call::kWriteChamberCod);
  // Sends the low 24 bits; bits 24 to 31 of the code do not reach the device.
  const int result = Command(trace, {0x89, static_cast<uint8_t>(code >> 16), static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)}, 4);
  return trace.Exit(result, "(%06lX)", {code});
}

int RCFilterOn() {
  TracedCall trace(kLevelCommand, call::kRCFilterOn);
  const int result = Command(trace, {0x95}, 4);
  if (result == kSmOk) State().gbRCFilter = 1;
  return trace.Exit(result, "()");
}

int RCFilterOff() {
  TracedCall trace(kLevelCommand, call::kRCFilterOff);
  const int result = Command(trace, {0x96}, 4);
  if (result == kSmOk) State().gbRCFilter = 0;
  return trace.Exit(result, "()");
}

int ReadOpacity(int* light) {
  TracedCall trace(kLevelCommand, call::kReadOpacity);
  LibraryState& s = State();
  int raw = 0;
  const int result = Command(trace, {0x87}, 6, [&](const uint8_t* a) {
    raw = static_cast<int16_t>(BigEndian16(a + 3));
    // A zero reading is raised to 1 here, before the formula and the bounds, so both work with 1.
    if (raw == 0) raw = 1;
  });
  const int delivered = DeliveredLight(raw, LightFormula{s.gbFormulaOn != 0, s.gdFormulaGain, s.gdFormulaOffset});
  gMemory.lightBounds.Follow(raw);
  if (light != nullptr) *light = delivered;
  return trace.Exit(result, "(%d)", {delivered});
}

int ReadRPM(double* rpm) {
  TracedCall trace(kLevelCommand, call::kReadRPM);
  int count = 0;
  const int result = Command(trace, {0x83}, 6, [&](const uint8_t* a) { count = BigEndian16(a + 3); });
  double value = 0.0;
  // The count stays unsigned, unlike the light value. After a failed command the speed memory is
  // not fed and the caller receives 0.0.
  if (result == kSmOk) value = gMemory.rpm.Plain(count, State().gdRpmDiv, static_cast<int64_t>(LibClock().NowMs()));
  if (rpm != nullptr) *rpm = value;
  return trace.Exit(result, "(%d, %4.2lf)", {count, value});
}

int ReadRPMHold(double* rpm) {
  TracedCall trace(kLevelCommand, call::kReadRPMHold);
  int count = 0;
  const int result = Command(trace, {0x92}, 6, [&](const uint8_t* a) { count = BigEndian16(a + 3); });
  double value = 0.0;
  // Works on the same memory as ReadRPM, so calls of the two functions share one history.
  if (result == kSmOk) value = gMemory.rpm.Hold(count, State().gdRpmDiv, static_cast<int64_t>(LibClock().NowMs()));
  if (rpm != nullptr) *rpm = value;
  return trace.Exit(result, "(%d, %4.2lf)", {count, value});
}

int ReadDurationCommand(int16_t* byte, int16_t* value) {
  TracedCall trace(kLevelCommand, call::kReadDuration);
  int16_t b = 0, v = 0;
  const int result = Command(trace, {0x97}, 7, [&](const uint8_t* a) {
    b = a[3];
    // The second value is signed, while the first comes from one byte and is 0 to 255. On failure
    // neither of the caller's variables is written, unlike the speed reads.
    v = static_cast<int16_t>(BigEndian16(a + 4));
  });
  if (result == kSmOk) {
    if (byte != nullptr) *byte = b;
    if (value != nullptr) *value = v;
  }
  return trace.Exit(result, "(%d, %d)", {b, v});
}

}  // namespace turvalink
