#include "frames/frame_exchange.h"

#include <algorithm>
#include <cstring>

#include "clock/clock.h"
#include "frames/frame_channel.h"
#include "frames/frame_codec.h"
#include "library_state.h"
#include "smoke_meter_result.h"
#include "trace/trace.h"

namespace turvalink {
namespace {

constexpr int kCallSendFrame = 1;
constexpr int kCallReceiveFrame = 2;
constexpr int kCallFrameWait = 14;  // the port layer's call number of the wait for received data
constexpr uint32_t kPassWaitMs = 10;
// More than any answer; a negative length byte makes the scan read all that came, up to this.
constexpr int kMaxScan = 256;
constexpr int kDiscardAll = 1 << 30;

// A raw trace line built piece by piece and written whole, so that lines of the port threads
// never land inside it. Nothing is built while raw lines are off.
class RawLine {
 public:
  RawLine() : on_((TraceFlags() & kTraceRawLines) != 0) {}
  void Add(const char* format, TraceArgs args) {
    if (on_ && length_ < sizeof text_ - 1) length_ += FormatTraceArgs(text_ + length_, sizeof text_ - length_, format, args);
  }
  void Write() {
    if (on_) SerTrace(TraceKind::kRaw, kCallReceiveFrame, "%s\r\n", {text_});
  }

 private:
  bool on_;
  char text_[kTraceLineSize] = {};
  size_t length_ = 0;
};

// Takes the first byte, then every byte up to (not including) the next acknowledge byte.
void Resynchronise(FrameChannel& channel) {
  RawLine trash;
  trash.Add("TRASH : ", {});
  uint8_t b = 0;
  int one = 1;
  if (channel.Read(&b, &one) != kSmNoneWaiting) trash.Add("%02X ", {b});
  while (channel.Peek(&b, 0) > 0 && b != kAcknowledge) {
    one = 1;
    channel.Read(nullptr, &one);
    trash.Add("%02X ", {b});
  }
  trash.Write();
}

// One look at what has arrived: the pass's result, and the frame taken or the junk dropped.
int ScanPass(FrameChannel& channel, uint8_t* buffer, int size, int* expectedLength) {
  uint32_t tail = 0, count = 0;
  channel.ReceivePosition(&tail, &count);
  RawLine in;
  in.Add("IN (%ld, %ld) : ", {tail, count});
  uint8_t seen[kMaxScan];
  int n = 0;
  while (n < kMaxScan && channel.Peek(&seen[n], n) > 0) {
    in.Add("(%d)%02X ", {n + 1, seen[n]});
    ++n;
  }
  in.Write();
  const AnswerScan scan = ScanAnswer(seen, n, size, State().gcLastCmd);
  *expectedLength = scan.expectedLength;
  if (scan.action == AnswerScan::kTakeFrame) {
    int take = scan.expectedLength;
    channel.Read(buffer, &take);
  } else if (scan.action == AnswerScan::kResynchronise) {
    Resynchronise(channel);
  }
  channel.DumpRings();
  return scan.result;
}

}  // namespace

int SendFrame(const uint8_t* payload, int n) {
  LibraryState& s = State();
  const int seq = NextTraceSeq();
  TraceEnter(seq, kLevelFrame, kCallSendFrame, "()");
  int result;
  FrameChannel* channel = s.giDriverState < kDriverPortOpen ? nullptr : CurrentFrameChannel();
  if (channel == nullptr) {
    result = kSmNotInitialised;
  } else if (n > kMaxPayload) {
    result = kSmPayloadTooLong;
  } else {
    uint8_t frame[kMaxRequest];
    const int length = BuildRequest(payload, n, frame);
    if (length < 0) {
      result = length;
    } else {
      s.gcLastCmd = payload[0];
      int count = length;
      result = channel->Write(frame, &count);
      uint32_t tail = 0, queued = 0;
      channel->TransmitPosition(&tail, &queued);
      SerTrace(TraceKind::kInfo, 5, "(%ld, %ld)", {tail, queued});
    }
  }
  TraceExit(seq, kLevelFrame, kCallSendFrame, result, "(%[1)",
            {TraceBytes{payload, std::clamp(n, 0, kMaxPayload)}});
  return result;
}

int ReceiveFrame(uint8_t* buffer, int size) {
  LibraryState& s = State();
  const int seq = NextTraceSeq();
  TraceEnter(seq, kLevelFrame, kCallReceiveFrame, "()");
  int result = kSmTimeout;
  int expectedLength = 0;
  FrameChannel* channel = s.giDriverState < kDriverPortOpen ? nullptr : CurrentFrameChannel();
  if (channel == nullptr) {
    result = kSmNotInitialised;
  } else {
    std::memset(buffer, 0xFF, static_cast<size_t>(std::max(size, 0)));
    Clock& clock = LibClock();
    const uint64_t start = clock.NowMs();
    const uint64_t timeout = static_cast<uint64_t>(std::max(s.giCommTimeout, 0));
    do {
      bool arrived = true;
      if (timeout != 0) {
        SerTrace(TraceKind::kInfo, kCallFrameWait, "(%08lX, 10l)", {static_cast<const void*>(channel)});
        arrived = channel->WaitForData(kPassWaitMs);
        SerTrace(TraceKind::kInfo, kCallFrameWait, "(%ld)", {arrived ? 0 : 258});
      }
      result = arrived ? ScanPass(*channel, buffer, size, &expectedLength) : kSmTimeout;
    } while (result == kSmTimeout && clock.NowMs() - start < timeout);
    // A failed receive lasts the whole time-out, so that the rest of a broken answer has arrived
    // before the next attempt. Slept, not spun.
    const uint64_t elapsed = clock.NowMs() - start;
    if (result != kSmOk && elapsed < timeout) clock.SleepMs(static_cast<uint32_t>(timeout - elapsed));
  }
  const int shown = std::clamp(expectedLength, 0, std::max(size, 0));
  TraceExit(seq, kLevelFrame, kCallReceiveFrame, result, "(LastCmd = %02X, %ld, %[1)",
            {s.gcLastCmd, expectedLength, TraceBytes{buffer, shown}});
  return result;
}

int RunDeviceCommand(const uint8_t* payload, int n, int answerSize, const AnswerDecoder& decode) {
  const int attempts = std::max(State().giAttempts, 1);
  uint8_t answer[kMaxScan];
  if (answerSize < 0 || answerSize > kMaxScan) return kSmBadArgument;
  // The opacimeter only speaks when asked: whatever waits in the receive ring before the first
  // request is stale (an answer that came after the last attempt of an earlier command gave up),
  // and this command's answer must not be read from it. Between the attempts of this command
  // nothing is dropped: an answer that came late, or after noise, is completed by the next pass.
  if (FrameChannel* channel = CurrentFrameChannel()) {
    int all = kDiscardAll;
    channel->Read(nullptr, &all);
  }
  int result = kSmTimeout;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    result = SendFrame(payload, n);
    if (result != kSmOk) continue;
    result = ReceiveFrame(answer, answerSize);
    if (result == kSmOk && decode) result = decode(answer, answerSize);
    if (result == kSmOk) return kSmOk;
  }
  if (FrameChannel* channel = CurrentFrameChannel()) channel->Purge();
  return result;
}

}  // namespace turvalink
