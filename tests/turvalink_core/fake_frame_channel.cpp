/*
 * Simulates a device by moving bytes from a time-ordered list of arrivals into a receive queue
 * once the fake clock reaches them. Writing queues the responder's answers, peeking and reading
 * first deliver what is due, and waiting advances the clock. Data-ready is a separate flag, set by
 * delivery and cleared by a wait or a purge, not by reading.
 */
#include "fake_frame_channel.h"

#include <algorithm>

#include "smoke_meter_result.h"

namespace turvalink::testing {

void FakeFrameChannel::ArriveAt(uint64_t atMs, Bytes bytes) {
  // upper_bound places an arrival after those of equal time, so chunks with the same delay keep
  // their order.
  const auto at = std::upper_bound(pending_.begin(), pending_.end(), atMs,
                                   [](uint64_t t, const Arrival& a) { return t < a.atMs; });
  pending_.insert(at, Arrival{atMs, std::move(bytes)});
  DeliverDue(clock_.NowMs());
}

void FakeFrameChannel::DeliverDue(uint64_t nowMs) {
  while (!pending_.empty() && pending_.front().atMs <= nowMs) {
    rx_.insert(rx_.end(), pending_.front().bytes.begin(), pending_.front().bytes.end());
    pending_.erase(pending_.begin());
    dataSignal_ = true;
  }
}

int FakeFrameChannel::Write(const uint8_t* src, int* count) {
  if (*count <= 0) return kSmNoneWaiting;
  Bytes request(src, src + *count);
  written_.push_back(request);
  if (responder_) {
    // Taken once, so every delay counts from the request, not from the chunk before.
    const uint64_t now = clock_.NowMs();
    for (Chunk& c : responder_(request)) ArriveAt(now + c.delayMs, std::move(c.bytes));
  }
  *count = 32768 - static_cast<int>(request.size());
  return kSmOk;
}

int FakeFrameChannel::Peek(uint8_t* out, int index) {
  DeliverDue(clock_.NowMs());
  if (index < 0 || static_cast<size_t>(index) >= rx_.size()) {
    *out = 0;
    return 0;
  }
  *out = rx_[static_cast<size_t>(index)];
  // Counts the bytes from index on: with 5 waiting, index 2 gives 3.
  return static_cast<int>(rx_.size()) - index;
}

int FakeFrameChannel::Read(uint8_t* dst, int* count) {
  DeliverDue(clock_.NowMs());
  if (rx_.empty()) {
    *count = 0;
    return kSmNoneWaiting;
  }
  const size_t n = std::min(rx_.size(), static_cast<size_t>(std::max(*count, 0)));
  const bool more = rx_.size() > n;
  for (size_t i = 0; i < n; ++i) {
    // A null destination still consumes the bytes.
    if (dst != nullptr) dst[i] = rx_.front();
    rx_.pop_front();
  }
  *count = static_cast<int>(n);
  return more ? kSmMoreWaiting : kSmOk;
}

int FakeFrameChannel::Purge() {
  ++purges_;
  // Arrivals still pending survive a purge.
  rx_.clear();
  dataSignal_ = false;
  return kSmOk;
}

bool FakeFrameChannel::WaitForData(uint32_t ms) {
  const uint64_t now = clock_.NowMs();
  DeliverDue(now);
  // At 100 with ms 50, an arrival due at 130 stops the clock there; one due at 170 leaves it at
  // 150 and the wait fails.
  if (!dataSignal_ && !pending_.empty() && pending_.front().atMs <= now + ms) {
    clock_.Advance(pending_.front().atMs - now);
    DeliverDue(clock_.NowMs());
  } else if (!dataSignal_) {
    clock_.Advance(ms);
    DeliverDue(clock_.NowMs());
  }
  const bool signalled = dataSignal_;
  dataSignal_ = false;
  return signalled;
}

void FakeFrameChannel::ReceivePosition(uint32_t* tail, uint32_t* count) {
  *tail = 0;
  *count = static_cast<uint32_t>(rx_.size());
}

void FakeFrameChannel::TransmitPosition(uint32_t* tail, uint32_t* count) {
  *tail = 0;
  *count = 0;
}

}  // namespace turvalink::testing
