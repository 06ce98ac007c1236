/*
 * Keeps a byte queue in borrowed storage with just a tail and a count; the write position is
 * derived from both. Append and Take copy across the end of the storage, while the contiguous
 * calls give one unbroken span for a device call, to be followed by Commit or Release.
 */
#include "serial/ring_buffer.h"

#include <algorithm>
#include <cstring>

namespace turvalink {

bool RingBuffer::Append(const uint8_t* src, uint32_t n) {
  if (n > Free()) return false;
  // An empty block passes the room check even on a ring of size 0, where the modulo would divide
  // by zero.
  const uint32_t head = size_ == 0 ? 0 : (tail_ + count_) % size_;
  const uint32_t first = std::min(n, size_ - head);
  std::memcpy(data_ + head, src, first);
  std::memcpy(data_, src + first, n - first);
  count_ += n;
  return true;
}

uint32_t RingBuffer::Take(uint8_t* dst, uint32_t n) {
  n = std::min(n, count_);
  const uint32_t first = std::min(n, size_ - tail_);
  if (dst != nullptr) {
    std::memcpy(dst, data_ + tail_, first);
    std::memcpy(dst + first, data_, n - first);
  }
  Release(n);
  return n;
}

bool RingBuffer::PeekAt(uint32_t index, uint8_t& out) const {
  if (index >= count_) return false;
  out = data_[(tail_ + index) % size_];
  return true;
}

void RingBuffer::Clear() {
  tail_ = 0;
  count_ = 0;
}

std::span<uint8_t> RingBuffer::ContiguousFree() {
  if (Full()) return {};
  const uint32_t head = (tail_ + count_) % size_;
  // With size 8 and 4 bytes held, tail 2 gives head 6 and a span of 2; tail 6 gives head 2 and a
  // span of 4.
  const uint32_t end = head >= tail_ ? size_ : tail_;
  return {data_ + head, end - head};
}

void RingBuffer::Commit(uint32_t n) { count_ += std::min(n, Free()); }

std::span<const uint8_t> RingBuffer::ContiguousHeld() const {
  return {data_ + tail_, std::min(count_, size_ - tail_)};
}

void RingBuffer::Release(uint32_t n) {
  n = std::min(n, count_);
  if (n == 0) return;
  tail_ = (tail_ + n) % size_;
  count_ -= n;
}

}  // namespace turvalink
