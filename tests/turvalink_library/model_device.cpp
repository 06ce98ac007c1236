/*
 * Puts the library on a simulated opacimeter before each test and takes it off afterwards. A
 * request passes through channel_ to the responder, which strips the framing, logs the command
 * code, brings model_ up to the fake clock and frames its answer. Run moves that clock and
 * dispatches due timers, and posted results reach RecordPost, which keeps them in the static
 * records.
 */
#include "model_device.h"

#include <cstring>

#include "device/device_memory.h"
#include "events/event_dispatcher.h"
#include "frames/frame_channel.h"
#include "library_state.h"
#include "procedures/procedure_state.h"

namespace turvalink::testing {

// Static because RecordPost is a plain function with no bench to hand; the constructor clears
// both, so no posts carry over from an earlier test.
std::vector<int> LibraryBench::posts_;
std::string LibraryBench::lastPostText_;

namespace {
// The host's window procedure: keeps the result and, through VBGetDebugDescr as a host would, the
// text of the trace line it points to.
intptr_t RecordPost(void*, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message != TURVALINK_SUPPORT_MESSAGE) return 1;
  LibraryBench::posts_.push_back(static_cast<int>(static_cast<intptr_t>(wParam)));
  const TurvalinkText text = VBGetDebugDescr(reinterpret_cast<const char*>(lParam));
  // The byte count sits in the four bytes just before the text, so the copy does not depend on a
  // terminator.
  uint32_t length = 0;
  std::memcpy(&length, text - sizeof length, sizeof length);
  LibraryBench::lastPostText_.assign(text, length);
  return 1;
}
}  // namespace

LibraryBench::LibraryBench() : channel_(clock_.clock()) {
  ResetLibraryState();
  ResetDeviceMemory();
  ResetProcedureState();
  Events().UseManualDispatch();
  posts_.clear();
  lastPostText_.clear();
  // A steady instrument unless a test lets it heat.
  Conditions().heatRateCPerS = 0.0;
  Conditions().coolingPerS = 0.0;
  lastAdvance_ = Now();
  channel_.SetResponder([this](const FakeFrameChannel::Bytes& request) {
    std::vector<FakeFrameChannel::Chunk> chunks;
    if (request.size() < 4) return chunks;
    const std::vector<uint8_t> payload(request.begin() + 2, request.end() - 1);
    commands_.push_back(payload[0]);
    if (silentAll_ || silenced_.count(payload[0]) != 0) return chunks;
    model_.Advance((Now() - lastAdvance_) / 1000.0);
    lastAdvance_ = Now();
    uint8_t echo = 0;
    const auto data = model_.Answer(payload, &echo);
    if (!data || refused_.count(payload[0]) != 0) {
      // The last byte brings the sum to zero modulo 256: for command 0x85, 0x15 + 0x85 = 0x9A, so
      // it is 0x66.
      chunks.push_back({5, {0x15, payload[0], 0x00, static_cast<uint8_t>(-(0x15 + payload[0]))}});
    } else {
      chunks.push_back({5, fumetra::tools::OpacimeterAnswerFrame(echo, *data)});
    }
    return chunks;
  });
  InstallFrameChannel(&channel_);
}

LibraryBench::~LibraryBench() {
  // Closing sends commands, so it has to come while channel_ is still installed.
  EndSmokeMeter(0);
  InstallFrameChannel(nullptr);
  Events().Reset();
  ResetLibraryState();
}

int LibraryBench::Open() {
  void* window = nullptr;
  int message = 0;
  const int result = InitSmokeMeter(0, port_.DevicePath().c_str(), &RecordPost, &window, &message);
  TakeCommands();
  return result;
}

void LibraryBench::Run(uint64_t ms) {
  const uint64_t end = Now() + ms;
  while (Now() < end) {
    // Short steps keep a timer from running long after it is due: Run(250) goes 100, 100, 50.
    clock_->Advance(std::min<uint64_t>(100, end - Now()));
    Events().DispatchDue();
  }
}

std::vector<uint8_t> LibraryBench::TakeCommands() { return std::exchange(commands_, {}); }

}  // namespace turvalink::testing
