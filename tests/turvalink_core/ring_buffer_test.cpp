/*
 * Exercises the byte ring on small caller-owned storage, where wrap-around and the full state are
 * reached with a few bytes. Append and Take copy whole blocks, while ContiguousFree with Commit
 * and ContiguousHeld with Release work on the storage in place. Runs of consecutive values make a
 * lost or reordered byte visible.
 */
#include "serial/ring_buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace turvalink {
namespace {

std::vector<uint8_t> BytesFrom(uint8_t first, size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(first + i);
  return v;
}

TEST(RingBufferTest, ABlockOfExactlyTheFreeRoomFitsAndOneMoreIsRefusedWhole) {
  uint8_t storage[8];
  RingBuffer ring(storage, 8);
  ASSERT_TRUE(ring.Append(BytesFrom(1, 5).data(), 5));
  // Three places are free, so a block of four is refused without storing part of it; the count
  // stays 5.
  EXPECT_FALSE(ring.Append(BytesFrom(10, 4).data(), 4));
  EXPECT_EQ(ring.Count(), 5u);
  EXPECT_TRUE(ring.Append(BytesFrom(10, 3).data(), 3));
  EXPECT_TRUE(ring.Full());
  EXPECT_FALSE(ring.Append(BytesFrom(20, 1).data(), 1));
}

TEST(RingBufferTest, DataWrappingPastTheEndComesOutInOrder) {
  uint8_t storage[8];
  RingBuffer ring(storage, 8);
  uint8_t out[8];
  ASSERT_TRUE(ring.Append(BytesFrom(1, 6).data(), 6));
  ASSERT_EQ(ring.Take(out, 6), 6u);
  ASSERT_TRUE(ring.Append(BytesFrom(100, 7).data(), 7));  // 2 at the end, 5 from the start
  EXPECT_EQ(ring.Tail(), 6u);
  uint8_t b;
  // Index 2 counts from the tail at position 6, so it lies past the wrap at position 0.
  ASSERT_TRUE(ring.PeekAt(2, b));
  EXPECT_EQ(b, 102);
  ASSERT_EQ(ring.Take(out, 8), 7u);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 7), BytesFrom(100, 7));
  // The tail moved from 6 by 7 places: 13 modulo 8 is 5.
  EXPECT_EQ(ring.Tail(), 5u);
}

TEST(RingBufferTest, TakeAndPeekAtTheEdges) {
  uint8_t storage[16];
  RingBuffer ring(storage, 16);
  ASSERT_TRUE(ring.Append(BytesFrom(0, 10).data(), 10));
  uint8_t out[4];
  EXPECT_EQ(ring.Take(out, 4), 4u);
  EXPECT_EQ(ring.Count(), 6u);
  EXPECT_EQ(ring.Take(nullptr, 3), 3u);  // discarded
  uint8_t b = 0xAA;
  EXPECT_TRUE(ring.PeekAt(2, b));
  // Four bytes were taken and three discarded, so 7, 8 and 9 are left.
  EXPECT_EQ(b, 9);
  EXPECT_FALSE(ring.PeekAt(3, b));  // index 3 with 3 bytes held is past the end
  EXPECT_EQ(ring.Take(out, 4), 3u);
  EXPECT_EQ(ring.Take(out, 4), 0u);
}

TEST(RingBufferTest, ContiguousRegionsStopAtTheStorageEnd) {
  uint8_t storage[8];
  RingBuffer ring(storage, 8);
  ASSERT_TRUE(ring.Append(BytesFrom(0, 6).data(), 6));
  ring.Release(4);                          // tail 4, two held
  EXPECT_EQ(ring.ContiguousHeld().size(), 2u);
  EXPECT_EQ(ring.ContiguousFree().size(), 2u);  // positions 6 and 7
  // Commit marks bytes as held without copying them, as after a read straight into the free
  // region.
  ring.Commit(2);
  EXPECT_EQ(ring.ContiguousFree().size(), 4u);  // wrapped: positions 0 to 3
  EXPECT_EQ(ring.ContiguousHeld().size(), 4u);  // positions 4 to 7
  ring.Commit(4);
  EXPECT_TRUE(ring.ContiguousFree().empty());
}

}  // namespace
}  // namespace turvalink
