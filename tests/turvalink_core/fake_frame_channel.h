#pragma once
// An in-process device under the frame layer, on the fake clock: bytes "arrive" at given virtual
// times, a responder may answer every request that is written, and waits advance the fake clock
// instead of sleeping. Install it with turvalink::InstallFrameChannel.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "clock/fake_clock.h"
#include "frames/frame_channel.h"

namespace turvalink::testing {

class FakeFrameChannel : public FrameChannel {
 public:
  using Bytes = std::vector<uint8_t>;
  // Given a request frame, the chunks of the answer and the delay of each after the request.
  struct Chunk {
    uint64_t delayMs;
    Bytes bytes;
  };
  using Responder = std::function<std::vector<Chunk>(const Bytes& request)>;

  explicit FakeFrameChannel(FakeClock& clock) : clock_(clock) {}

  // Bytes that arrive at the given virtual time (now or later).
  void ArriveAt(uint64_t atMs, Bytes bytes);
  void SetResponder(Responder responder) { responder_ = std::move(responder); }

  // What the host wrote, frame by frame, and the bytes still unread.
  const std::vector<Bytes>& Written() const { return written_; }
  Bytes Unread() const { return Bytes(rx_.begin(), rx_.end()); }
  int Purges() const { return purges_; }

  int Write(const uint8_t* src, int* count) override;
  int Peek(uint8_t* out, int index) override;
  int Read(uint8_t* dst, int* count) override;
  int Purge() override;
  bool WaitForData(uint32_t ms) override;
  void ReceivePosition(uint32_t* tail, uint32_t* count) override;
  void TransmitPosition(uint32_t* tail, uint32_t* count) override;

 private:
  struct Arrival {
    uint64_t atMs;
    Bytes bytes;
  };
  void DeliverDue(uint64_t nowMs);

  FakeClock& clock_;
  std::deque<uint8_t> rx_;
  std::vector<Arrival> pending_;  // in time order
  std::vector<Bytes> written_;
  Responder responder_;
  bool dataSignal_ = true;
  int purges_ = 0;
};

}  // namespace turvalink::testing
