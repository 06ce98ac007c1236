/*
 * Checks the frame format in both directions against fixed byte rows: requests are 0x10, payload
 * length, payload and checksum; answers are 0x06, echoed command, data length, data and checksum.
 * Request wraps BuildRequest for the golden rows, while answers go as literal bytes to
 * TestChecksum and ScanAnswer, so a mistake shared by builder and checker would still show. The
 * cases use no port or clock and do not depend on each other.
 */
#include "frames/frame_codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "smoke_meter_result.h"

namespace turvalink {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Request(const Bytes& payload) {
  // The three extra bytes are the 0x10, the length byte and the checksum. A refused payload comes
  // back as an empty vector, which matches none of the golden frames.
  Bytes out(payload.size() + 3);
  const int n = BuildRequest(payload.data(), static_cast<int>(payload.size()), out.data());
  if (n < 0) return {};
  out.resize(static_cast<size_t>(n));
  return out;
}

// The checksum brings the sum of the whole frame to 0 modulo 256: 0x10 + 0x01 + 0x80 = 0x91, and
// 0x91 + 0x6F = 0x100.
TEST(FrameCodecTest, GoldenRequests) {
  struct Case {
    const char* what;
    Bytes payload;
    Bytes frame;
  } cases[] = {
      {"status", {0x80}, {0x10, 0x01, 0x80, 0x6F}},
      {"analog block", {0x82}, {0x10, 0x01, 0x82, 0x6D}},
      {"E2 read of word 16", {0x86, 0x10}, {0x10, 0x02, 0x86, 0x10, 0x58}},
  };
  for (const Case& c : cases) EXPECT_EQ(Request(c.payload), c.frame) << c.what;
}

TEST(FrameCodecTest, PayloadLengthLimits) {
  uint8_t out[70];
  const Bytes sixty(60, 0xAB);
  EXPECT_EQ(BuildRequest(sixty.data(), 60, out), 63);
  EXPECT_TRUE(TestChecksum(out, 63));
  const Bytes sixtyOne(61, 0xAB);
  EXPECT_EQ(BuildRequest(sixtyOne.data(), 61, out), kSmPayloadTooLong);
}

TEST(FrameCodecTest, ChecksumOfShortAndWholeFrames) {
  const uint8_t zero[] = {0x00}, one[] = {0x01};
  EXPECT_TRUE(TestChecksum(zero, 1));
  EXPECT_FALSE(TestChecksum(one, 1));
  // A length of 0 is refused although the sum over no bytes would be 0.
  EXPECT_FALSE(TestChecksum(zero, 0));
  const uint8_t answer[] = {0x06, 0x80, 0x01, 0x5A, 0x1F};
  EXPECT_TRUE(TestChecksum(answer, 5));
  uint8_t made[5] = {0x06, 0x80, 0x01, 0x5A, 0x00};
  MakeChecksum(made, 4);
  EXPECT_EQ(made[4], 0x1F);
}

TEST(FrameCodecTest, EchoRules) {
  // The echoed command comes first and the command sent second. The rule is not symmetric: 0x83 is
  // accepted for 0x92, but 0x92 is not accepted for 0x83.
  EXPECT_TRUE(EchoMatches(0x80, 0x80));
  EXPECT_TRUE(EchoMatches(0x83, 0x92));
  EXPECT_TRUE(EchoMatches(0x83, 0x84));
  EXPECT_FALSE(EchoMatches(0x83, 0x80));
  EXPECT_FALSE(EchoMatches(0x92, 0x83));
}

TEST(FrameCodecTest, ScanOfReceivedBytes) {
  struct Case {
    const char* what;
    Bytes bytes;
    int size;
    uint8_t lastCmd;
    int result;
    AnswerScan::Action action;
    // This is the data length byte taken as signed, plus 4 for the other bytes: 0x01 gives 5,
    // while 0x90 is -112 and gives -108. A negative length is not larger than the answer size, so
    // that scan waits instead of resynchronising.
    int expectedLength;
  } cases[] = {
      {"whole answer", {0x06, 0x80, 0x01, 0x5A, 0x1F}, 5, 0x80, kSmOk, AnswerScan::kTakeFrame, 5},
      {"changed last byte", {0x06, 0x80, 0x01, 0x5A, 0x1E}, 5, 0x80, kSmChecksum, AnswerScan::kTakeFrame, 5},
      {"0x92 answered with 0x83", {0x06, 0x83, 0x02, 0x0B, 0xB8, 0xB2}, 6, 0x92, kSmOk, AnswerScan::kTakeFrame, 6},
      {"0x80 answered with 0x83", {0x06, 0x83, 0x01, 0x5A, 0x1C}, 5, 0x80, kSmFraming, AnswerScan::kResynchronise, 5},
      {"refusal", {0x15, 0x80}, 5, 0x80, kSmRefused, AnswerScan::kResynchronise, 0},
      {"junk", {0x33, 0x06}, 5, 0x80, kSmNoAcknowledge, AnswerScan::kResynchronise, 0},
      {"length beyond the answer", {0x06, 0x80, 0x02}, 5, 0x80, kSmFraming, AnswerScan::kResynchronise, 6},
      {"length byte 0x90 never completes", {0x06, 0x80, 0x90, 0x00, 0x00, 0x00, 0x00}, 5, 0x80, kSmTimeout,
       AnswerScan::kWaitForMore, -108},
      {"half an answer", {0x06, 0x80, 0x01}, 5, 0x80, kSmTimeout, AnswerScan::kWaitForMore, 5},
      {"nothing", {}, 5, 0x80, kSmTimeout, AnswerScan::kWaitForMore, 0},
      {"bytes after the frame stay", {0x06, 0x80, 0x01, 0x5A, 0x1F, 0x06}, 5, 0x80, kSmOk, AnswerScan::kTakeFrame, 5},
  };
  for (const Case& c : cases) {
    const AnswerScan scan = ScanAnswer(c.bytes.data(), static_cast<int>(c.bytes.size()), c.size, c.lastCmd);
    EXPECT_EQ(scan.result, c.result) << c.what;
    EXPECT_EQ(scan.action, c.action) << c.what;
    EXPECT_EQ(scan.expectedLength, c.expectedLength) << c.what;
  }
}

}  // namespace
}  // namespace turvalink
