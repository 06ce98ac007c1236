// Fuzz target of the opacimeter's answer frames: the library's device commands (status, channels,
// settings words, chamber code, light value, engine speed, duration, outputs, the RC-filter
// constant) run with their attempts while the line delivers the input, on a fake clock. The input
// is a series of arrivals: a length byte, then that many bytes; each wait for received data brings
// the next arrival. Whatever arrives, every command ends with a code, takes no byte outside the
// receive ring and writes no byte outside its answer.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>
#include <span>

#include "clock/fake_clock.h"
#include "device/device_commands.h"
#include "device/e2_settings.h"
#include "frames/frame_channel.h"
#include "library_state.h"
#include "smoke_meter_result.h"

namespace {

using namespace turvalink;

class FuzzedLine : public FrameChannel {
 public:
  FuzzedLine(FakeClock& clock, std::span<const uint8_t> input) : clock_(clock), input_(input) {}

  int Write(const uint8_t*, int* count) override {
    *count = 32768;
    return kSmOk;
  }
  int Peek(uint8_t* out, int index) override {
    if (index < 0 || static_cast<size_t>(index) >= rx_.size()) {
      *out = 0;
      return 0;
    }
    *out = rx_[static_cast<size_t>(index)];
    return static_cast<int>(rx_.size()) - index;
  }
  int Read(uint8_t* dst, int* count) override {
    if (rx_.empty()) {
      *count = 0;
      return kSmNoneWaiting;
    }
    const size_t n = std::min(rx_.size(), static_cast<size_t>(std::max(*count, 0)));
    for (size_t i = 0; i < n; ++i) {
      if (dst != nullptr) dst[i] = rx_.front();
      rx_.pop_front();
    }
    *count = static_cast<int>(n);
    return rx_.empty() ? kSmOk : kSmMoreWaiting;
  }
  int Purge() override {
    rx_.clear();
    return kSmOk;
  }
  bool WaitForData(uint32_t ms) override {
    clock_.Advance(ms);
    if (input_.empty()) return false;
    const size_t length = std::min<size_t>(input_[0], input_.size() - 1);
    rx_.insert(rx_.end(), input_.begin() + 1, input_.begin() + 1 + static_cast<std::ptrdiff_t>(length));
    input_ = input_.subspan(1 + length);
    return length > 0;
  }
  void ReceivePosition(uint32_t* tail, uint32_t* count) override {
    *tail = 0;
    *count = static_cast<uint32_t>(rx_.size());
  }
  void TransmitPosition(uint32_t* tail, uint32_t* count) override {
    *tail = 0;
    *count = 0;
  }

 private:
  FakeClock& clock_;
  std::span<const uint8_t> input_;
  std::deque<uint8_t> rx_;
};

void RunCommands() {
  uint8_t status = 0;
  ReadStatus(&status);
  AnalogBlock block{};
  ReadAnalog(&block);
  for (int address : {0, e2::kModel, e2::kTempRange, kE2WordCount - 1}) {
    E2Word word{};
    ReadE2(address, &word);
  }
  std::vector<E2Word> words;
  ReadE2Words(e2::kFreeInfo, 5, &words);
  uint32_t code = 0;
  ReadChamberCod(&code);
  int light = 0;
  ReadOpacity(&light);
  double rpm = 0;
  ReadRPM(&rpm);
  ReadRPMHold(&rpm);
  int16_t byte = 0, value = 0;
  ReadDurationCommand(&byte, &value);
  SetOutputBits(0x09);
  LoadKRC();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScopedFakeClock clock;
  ResetLibraryState();
  State().giDriverState = kDriverReady;
  State().giCommTimeout = 300;
  State().giAttempts = 2;
  FuzzedLine line(clock.clock(), std::span<const uint8_t>(data, size));
  InstallFrameChannel(&line);
  RunCommands();
  InstallFrameChannel(nullptr);
  ResetLibraryState();
  return 0;
}
