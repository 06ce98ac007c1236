/*
 * Gives the frame layer one channel to talk to, either an installed one or an adapter over the
 * library's serial port. The adapter holds no port pointer and looks the handle up on each call,
 * so one static instance serves every port opened later. Selection happens on each request for the
 * current channel, so an installation takes effect at the next one.
 */
#include "frames/frame_channel.h"

#include <atomic>

#include "library_state.h"
#include "serial/ser_io.h"

namespace turvalink {
namespace {

// The library's own port, found by giPortHandle at each call (the port may be closed meanwhile).
class LibraryPortChannel : public FrameChannel {
 public:
  int Write(const uint8_t* src, int* count) override { return SerWrite(Port(), src, count); }
  int Peek(uint8_t* out, int index) override { return SerPeek(Port(), out, index, false); }
  int Read(uint8_t* dst, int* count) override { return SerRead(Port(), dst, count); }
  int Purge() override { return SerPurge(Port()); }
  bool WaitForData(uint32_t ms) override { return SerWaitForData(Port(), ms); }
  void ReceivePosition(uint32_t* tail, uint32_t* count) override { Position(false, tail, count); }
  void TransmitPosition(uint32_t* tail, uint32_t* count) override { Position(true, tail, count); }
  void DumpRings() override {
    SerPort* port = Port();
    SerDumpTx(port, true);
    SerDumpRx(port, true);
  }

 private:
  static SerPort* Port() { return SerFind(State().giPortHandle); }
  static void Position(bool transmit, uint32_t* tail, uint32_t* count) {
    *tail = 0;
    *count = 0;
    SerPort* port = Port();
    // The zeros stored above are the answer when no port is found.
    if (port == nullptr) return;
    std::mutex& lock = transmit ? port->txLock : port->rxLock;
    const RingBuffer& ring = transmit ? port->tx : port->rx;
    // Tail and count are read under the lock of the chosen direction, so the pair describes one
    // moment.
    std::lock_guard<std::mutex> guard(lock);
    *tail = ring.Tail();
    *count = ring.Count();
  }
};

std::atomic<FrameChannel*> gInstalledChannel{nullptr};
LibraryPortChannel gLibraryPort;

}  // namespace

FrameChannel* CurrentFrameChannel() {
  // Acquire pairs with the release in InstallFrameChannel: a thread that sees the pointer also
  // sees what was written to the channel before it was installed.
  FrameChannel* installed = gInstalledChannel.load(std::memory_order_acquire);
  if (installed != nullptr) return installed;
  return SerFind(State().giPortHandle) != nullptr ? &gLibraryPort : nullptr;
}

// Replacing the pointer does not wait for callers that already fetched the old channel, so that
// one must outlive their use of it.
void InstallFrameChannel(FrameChannel* channel) { gInstalledChannel.store(channel, std::memory_order_release); }

}  // namespace turvalink
