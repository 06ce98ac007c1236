/*
 * Runs the send, receive and retry logic against a fake channel and a fake clock, so elapsed times
 * can be compared exactly. The fixture resets the shared library state, marks the port open and
 * installs its channel; the code under test then reaches both through that global state. Tests
 * either schedule arrivals at fixed times or set a responder that produces the answer chunks, with
 * their delays, for each request written. The later tests number the answers by request, which
 * shows whether a command decoded its own answer or an earlier one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "clock/fake_clock.h"
#include "fake_frame_channel.h"
#include "frames/frame_codec.h"
#include "frames/frame_exchange.h"
#include "library_state.h"
#include "smoke_meter_result.h"

namespace turvalink {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::FakeFrameChannel;

class FrameExchangeTest : public ::testing::Test {
 protected:
  FrameExchangeTest() : channel_(clock_.clock()) {
    ResetLibraryState();
    State().giDriverState = kDriverPortOpen;
    State().giCommTimeout = 300;
    State().giAttempts = 2;
    InstallFrameChannel(&channel_);
  }
  ~FrameExchangeTest() override {
    // The channel is uninstalled here because the library holds a pointer to channel_, which is
    // destroyed right after this body.
    InstallFrameChannel(nullptr);
    ResetLibraryState();
  }

  uint64_t Now() { return clock_->NowMs(); }

  // clock_ must stay declared before channel_: members are initialised in declaration order, and
  // the channel is built from this clock.
  ScopedFakeClock clock_;
  FakeFrameChannel channel_;
};

// An answer to command cmd with the data bytes, checksum included.
Bytes Answer(uint8_t cmd, const Bytes& data) {
  Bytes a{kAcknowledge, cmd, static_cast<uint8_t>(data.size())};
  a.insert(a.end(), data.begin(), data.end());
  // The zero reserves the checksum's place. MakeChecksum sums the bytes before it and writes
  // there, so Answer(0x80, {0x5A}) becomes 06 80 01 5A 1F.
  a.push_back(0);
  MakeChecksum(a.data(), static_cast<int>(a.size()) - 1);
  return a;
}

TEST_F(FrameExchangeTest, ReceiveFrameTable) {
  struct Arrival {
    uint64_t atMs;
    Bytes bytes;
  };
  struct Case {
    const char* what;
    uint8_t lastCmd;
    int size;
    int timeout;
    std::vector<Arrival> arrivals;
    int result;
    // Bytes still unread after the call. A failed scan drops bytes up to the next 0x06: the
    // refusal loses 15 80 00 and keeps 06 99. A plain time-out drops nothing, so the bytes with
    // length 0x90 all stay.
    Bytes left;
    uint64_t elapsed;  // the whole time-out for every failure
  } cases[] = {
      {"good", 0x80, 5, 300, {{0, {0x06, 0x80, 0x01, 0x5A, 0x1F}}}, kSmOk, {}, 0},
      {"good in two chunks", 0x80, 5, 300, {{0, {0x06, 0x80}}, {45, {0x01, 0x5A, 0x1F}}}, kSmOk, {}, 45},
      {"bad checksum", 0x80, 5, 300, {{0, {0x06, 0x80, 0x01, 0x5A, 0x1E}}}, kSmChecksum, {}, 300},
      {"refusal", 0x80, 5, 300, {{0, {0x15, 0x80, 0x00, 0x06, 0x99}}}, kSmRefused, {0x06, 0x99}, 300},
      {"junk before an answer", 0x80, 5, 300, {{0, {0x33, 0x44, 0x06, 0x80, 0x01, 0x5A, 0x1F}}}, kSmNoAcknowledge,
       {0x06, 0x80, 0x01, 0x5A, 0x1F}, 300},
      {"wrong echo", 0x80, 5, 300, {{0, {0x06, 0x83, 0x01, 0x5A, 0x1C}}}, kSmFraming, {}, 300},
      {"0x83 answering 0x92", 0x92, 6, 300, {{0, {0x06, 0x83, 0x02, 0x0B, 0xB8, 0xB2}}}, kSmOk, {}, 0},
      {"length byte 0x90", 0x80, 5, 300, {{0, {0x06, 0x80, 0x90, 0x00, 0x00, 0x00}}}, kSmTimeout,
       {0x06, 0x80, 0x90, 0x00, 0x00, 0x00}, 300},
      {"length larger than the answer", 0x80, 5, 300, {{0, {0x06, 0x80, 0x02, 0x00, 0x00, 0x00}}}, kSmFraming, {},
       300},
      {"silence", 0x80, 5, 300, {}, kSmTimeout, {}, 300},
      {"answer after the time-out", 0x80, 5, 300, {{400, {0x06, 0x80, 0x01, 0x5A, 0x1F}}}, kSmTimeout, {}, 300},
      {"time-out 0: one pass over what is there", 0x80, 5, 0, {{0, {0x06, 0x80, 0x01, 0x5A, 0x1F}}}, kSmOk, {}, 0},
      {"time-out 0: one pass over nothing", 0x80, 5, 0, {{1, {0x06, 0x80, 0x01, 0x5A, 0x1F}}}, kSmTimeout, {}, 0},
  };
  for (const Case& c : cases) {
    // A new channel for each case keeps bytes left by one case out of the next.
    FakeFrameChannel channel(clock_.clock());
    InstallFrameChannel(&channel);
    // No request is sent in this table, so the command that the echo is checked against is set by
    // hand.
    State().gcLastCmd = c.lastCmd;
    State().giCommTimeout = c.timeout;
    const uint64_t start = Now();
    // The clock runs on from case to case, so arrival times are counted from this case's start.
    for (const Arrival& a : c.arrivals) channel.ArriveAt(start + a.atMs, a.bytes);
    Bytes buffer(static_cast<size_t>(c.size));
    EXPECT_EQ(ReceiveFrame(buffer.data(), c.size), c.result) << c.what;
    EXPECT_EQ(Now() - start, c.elapsed) << c.what;
    EXPECT_EQ(channel.Unread(), c.left) << c.what;
    if (c.result == kSmOk) {
      EXPECT_TRUE(TestChecksum(buffer.data(), c.size)) << c.what;
    }
    // The fixture's channel goes back in before the local one is destroyed at the end of the loop
    // body.
    InstallFrameChannel(&channel_);
  }
}

TEST_F(FrameExchangeTest, NothingMovesBeforeThePortIsOpen) {
  // Any attempt to write would show in Written(), so the empty list proves that the state is
  // checked before the channel is used.
  State().giDriverState = kDriverWindowMade;
  const uint8_t payload[] = {0x80};
  uint8_t buffer[5];
  EXPECT_EQ(SendFrame(payload, 1), kSmNotInitialised);
  EXPECT_EQ(ReceiveFrame(buffer, 5), kSmNotInitialised);
  EXPECT_TRUE(channel_.Written().empty());
}

TEST_F(FrameExchangeTest, SendFrameWritesTheRequestAndNotesTheCommand) {
  const uint8_t e2Read[] = {0x86, 0x10};
  ASSERT_EQ(SendFrame(e2Read, 2), kSmOk);
  ASSERT_EQ(channel_.Written().size(), 1u);
  EXPECT_EQ(channel_.Written()[0], (Bytes{0x10, 0x02, 0x86, 0x10, 0x58}));
  // The noted command is the first payload byte, not the 0x10 that opens the frame. ReceiveFrame
  // later checks the answer's echo against it.
  EXPECT_EQ(State().gcLastCmd, 0x86);

  const Bytes tooLong(61, 0x80);
  EXPECT_EQ(SendFrame(tooLong.data(), 61), kSmPayloadTooLong);
  EXPECT_EQ(channel_.Written().size(), 1u);  // nothing sent
}

TEST_F(FrameExchangeTest, ASilentDeviceCostsTheAttemptsAndOnePurgeThenALiveOneAnswers) {
  const uint8_t status[] = {0x80};
  const uint64_t start = Now();
  EXPECT_EQ(RunDeviceCommand(status, 1, 5), kSmTimeout);
  // Two attempts of 300 ms each. Each attempt writes the request again, but the purge comes once
  // for the whole command and not once per attempt.
  EXPECT_EQ(Now() - start, 600u);
  EXPECT_EQ(channel_.Written().size(), 2u);
  EXPECT_EQ(channel_.Purges(), 1);

  channel_.SetResponder([](const Bytes&) { return std::vector<FakeFrameChannel::Chunk>{{20, Answer(0x80, {0x5A})}}; });
  Bytes seen;
  EXPECT_EQ(RunDeviceCommand(status, 1, 5, [&](const uint8_t* a, int n) {
              seen.assign(a, a + n);
              return 0;
            }),
            kSmOk);
  // The decoder is handed the complete frame, from the 0x06 to the checksum, not just the data
  // bytes.
  EXPECT_EQ(seen, Answer(0x80, {0x5A}));
  EXPECT_EQ(channel_.Purges(), 1);
}

TEST_F(FrameExchangeTest, TheRetryCompletesAnAnswerThatCameAfterNoiseAndTheNextCommandDropsTheRest) {
  // Every answer carries its request's number; the first one comes after a junk byte.
  int requests = 0;
  channel_.SetResponder([&](const Bytes&) {
    ++requests;
    Bytes bytes = Answer(0x80, {static_cast<uint8_t>(requests)});
    // Request 1 is answered with 33 06 80 01 01 and a checksum. The first attempt fails on the
    // 0x33 but leaves the rest unread.
    if (requests == 1) bytes.insert(bytes.begin(), 0x33);
    return std::vector<FakeFrameChannel::Chunk>{{5, bytes}};
  });
  const uint8_t status[] = {0x80};
  int data = -1;
  const auto decode = [&](const uint8_t* a, int) {
    data = a[3];
    return 0;
  };
  // The first attempt drops the junk; the answer behind it is kept and read by the second.
  EXPECT_EQ(RunDeviceCommand(status, 1, 5, decode), kSmOk);
  EXPECT_EQ(data, 1);
  EXPECT_EQ(requests, 2);
  // Moves the fake clock past the 5 ms delay of the second answer, so that it is waiting when the
  // next command starts.
  clock_->SleepMs(10);
  EXPECT_EQ(channel_.Unread(), Answer(0x80, {2}));  // the retry's own answer, now stale
  EXPECT_EQ(RunDeviceCommand(status, 1, 5, decode), kSmOk);
  // Request 3 belongs to the second command. A value of 2 would mean that it had taken the stale
  // answer.
  EXPECT_EQ(data, 3);
  EXPECT_TRUE(channel_.Unread().empty());
}

TEST_F(FrameExchangeTest, AnAnswerInSlowPiecesIsCompletedByTheSecondAttempt) {
  // Two bytes every 50 ms: the 5-byte answer needs 150 ms, the time-out is 100 ms.
  State().giCommTimeout = 100;
  int requests = 0;
  channel_.SetResponder([&](const Bytes&) {
    ++requests;
    const Bytes answer = Answer(0x80, {static_cast<uint8_t>(requests)});
    std::vector<FakeFrameChannel::Chunk> pieces;
    for (size_t i = 0; i < answer.size(); i += 2) {
      // The pieces arrive 50, 100 and 150 ms after the request; std::min cuts the last one to the
      // single remaining byte.
      pieces.push_back({50 * (i / 2 + 1), Bytes(answer.begin() + static_cast<long>(i),
                                  answer.begin() + static_cast<long>(std::min(i + 2, answer.size())))});
    }
    return pieces;
  });
  const uint8_t status[] = {0x80};
  int data = -1;
  EXPECT_EQ(RunDeviceCommand(status, 1, 5, [&](const uint8_t* a, int) {
              data = a[3];
              return 0;
            }),
            kSmOk);
  // The first attempt's partial bytes must survive its time-out: the second attempt starts at 100
  // ms and finds answer 1 complete at 150 ms.
  EXPECT_EQ(data, 1);
  EXPECT_EQ(channel_.Purges(), 0);
}

TEST_F(FrameExchangeTest, AnAnswerThatCameAfterTheLastAttemptIsNotTakenByTheNextCommand) {
  // The answer comes too late for the command's only attempt and carries the request number.
  State().giAttempts = 1;
  int requests = 0;
  channel_.SetResponder([&](const Bytes&) {
    ++requests;
    return std::vector<FakeFrameChannel::Chunk>{{400, Answer(0x80, {static_cast<uint8_t>(requests)})}};
  });
  const uint8_t status[] = {0x80};
  int data = -1;
  const auto decode = [&](const uint8_t* a, int) {
    data = a[3];
    return 0;
  };
  EXPECT_EQ(RunDeviceCommand(status, 1, 5, decode), kSmTimeout);
  clock_->SleepMs(500);  // the late answer arrives after the purge
  uint8_t first = 0;
  // Confirms that the whole late answer is waiting; otherwise the next command would have nothing
  // stale to drop and the test would prove nothing.
  ASSERT_EQ(channel_.Peek(&first, 0), 5);

  channel_.SetResponder([&](const Bytes&) {
    ++requests;
    return std::vector<FakeFrameChannel::Chunk>{{5, Answer(0x80, {static_cast<uint8_t>(requests)})}};
  });
  EXPECT_EQ(RunDeviceCommand(status, 1, 5, decode), kSmOk);
  EXPECT_EQ(data, 2);  // its own answer, not the late one of request 1
}

TEST_F(FrameExchangeTest, ADecoderRefusalCountsAsAFailedAttempt) {
  channel_.SetResponder([](const Bytes&) { return std::vector<FakeFrameChannel::Chunk>{{1, Answer(0x80, {0})}}; });
  const uint8_t status[] = {0x80};
  int calls = 0;
  // A non-zero decoder result fails the attempt even though the frame itself was good, and the
  // command is sent again.
  EXPECT_EQ(RunDeviceCommand(status, 1, 5, [&](const uint8_t*, int) { return ++calls == 1 ? kSmOutOfRange : 0; }),
            kSmOk);
  EXPECT_EQ(calls, 2);
  State().giAttempts = 0;  // still one attempt
  calls = 0;
  // The comma expression counts the call and then returns the refusal, which becomes the result of
  // the whole command.
  EXPECT_EQ(RunDeviceCommand(status, 1, 5, [&](const uint8_t*, int) { return ++calls, kSmOutOfRange; }),
            kSmOutOfRange);
  EXPECT_EQ(calls, 1);
  // The one purge belongs to the second command; the first succeeded on its retry and did not
  // purge.
  EXPECT_EQ(channel_.Purges(), 1);
}

}  // namespace
}  // namespace turvalink
