#pragma once
// A byte ring over storage it does not own: tail is the next byte to take, count the bytes held,
// and the bytes are data[(tail + i) mod size] for i < count. No locking here; the port guards each
// ring with its own lock.
#include <cstdint>
#include <span>

namespace turvalink {

class RingBuffer {
 public:
  RingBuffer() = default;
  RingBuffer(uint8_t* data, uint32_t size) : data_(data), size_(size) {}

  uint32_t Size() const { return size_; }
  uint32_t Tail() const { return tail_; }
  uint32_t Count() const { return count_; }
  uint32_t Free() const { return size_ - count_; }
  bool Full() const { return count_ == size_; }
  const uint8_t* Data() const { return data_; }

  // Appends the whole block, wrapping at the end; false (nothing appended) when it does not fit.
  bool Append(const uint8_t* src, uint32_t n);
  // Takes up to n bytes from the tail into dst (discards them when dst is null); the count taken.
  uint32_t Take(uint8_t* dst, uint32_t n);
  // The byte at index from the tail; false when index is not below the count.
  bool PeekAt(uint32_t index, uint8_t& out) const;
  void Clear();

  // The free room right after the held bytes, up to the end of the storage (for a direct read),
  // and the commit of the bytes placed there.
  std::span<uint8_t> ContiguousFree();
  void Commit(uint32_t n);
  // The held bytes from the tail up to the end of the storage (for a direct write), and their release.
  std::span<const uint8_t> ContiguousHeld() const;
  void Release(uint32_t n);

 private:
  uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t tail_ = 0;
  uint32_t count_ = 0;
};

}  // namespace turvalink
