/*
 * Talks to the opacimeter emulator through its device path, as a program on a serial port would,
 * and checks the raw bytes that come back. A test creates an emulator and opens a Line on it;
 * Request frames and sends a payload, and Read collects what arrives before a deadline. Model
 * state is set and inspected through WithModel callbacks. Bytes left unread stay queued and would
 * lead the next answer, so reads have to keep step with requests.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

#include "opacimeter/opacimeter_emulator.h"

namespace fumetra::tools {
namespace {

// A raw line to the emulator, as a port would open it.
class Line {
 public:
  // Raw mode matters because frames are binary: otherwise the terminal layer could echo bytes,
  // hold them back until a line end, or translate values such as 0x0D. O_NOCTTY keeps the device
  // from becoming the controlling terminal of the test process.
  explicit Line(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY)) {
    termios t{};
    ::tcgetattr(fd_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd_, TCSANOW, &t);
  }
  ~Line() { ::close(fd_); }

  // The last byte brings the sum of the whole frame to 0 modulo 256. For {0x80} the sum is 0x10 +
  // 0x01 + 0x80 = 0x91, so 0x6F is appended.
  void Request(std::vector<uint8_t> payload) {
    std::vector<uint8_t> frame{0x10, static_cast<uint8_t>(payload.size())};
    frame.insert(frame.end(), payload.begin(), payload.end());
    unsigned sum = 0;
    for (uint8_t b : frame) sum += b;
    frame.push_back(static_cast<uint8_t>(-sum));
    Raw(frame);
  }
  // On a short write ASSERT_EQ returns from this function only; the calling test runs on.
  void Raw(const std::vector<uint8_t>& bytes) { ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

  // Bytes until `count` arrived or `timeoutMs` passed.
  std::vector<uint8_t> Read(size_t count, int timeoutMs = 2000) {
    std::vector<uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (bytes.size() < count) {
      // One deadline covers all chunks, so an answer that trickles in cannot stretch the wait. On
      // timeout the caller gets the shorter vector and has to check its size.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
      uint8_t chunk[64];
      // Capped at the bytes still wanted, so surplus stays queued for the next Read.
      const ssize_t n = ::read(fd_, chunk, std::min(sizeof chunk, count - bytes.size()));
      if (n <= 0) break;
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
  }

 private:
  int fd_;
};

TEST(OpacimeterEmulator, AnswersEveryCommandWithItsFrameSize) {
  OpacimeterEmulator emulator;
  Line line(emulator.DevicePath());
  // answerSize includes four framing bytes: 0x06, echo, data length and checksum. The 20 bytes for
  // 0x82 thus carry 16 of data. Command 0x92 is the one answered with another command's echo,
  // 0x83.
  struct Case {
    std::vector<uint8_t> payload;
    size_t answerSize;
    uint8_t echo;
  } cases[] = {
      {{0x80}, 5, 0x80},       {{0x81, 0x18}, 4, 0x81},      {{0x82}, 20, 0x82}, {{0x83}, 6, 0x83},
      {{0x85, 30, 1, 2, 3, 4}, 4, 0x85}, {{0x86, 30}, 8, 0x86}, {{0x87}, 6, 0x87}, {{0x88}, 7, 0x88},
      {{0x89, 1, 2, 3}, 4, 0x89}, {{0x92}, 6, 0x83},          {{0x95}, 4, 0x95}, {{0x96}, 4, 0x96},
      {{0x97}, 7, 0x97},
  };
  for (const Case& c : cases) {
    line.Request(c.payload);
    const auto answer = line.Read(c.answerSize);
    ASSERT_EQ(answer.size(), c.answerSize) << std::hex << int(c.payload[0]);
    EXPECT_EQ(answer[0], 0x06);
    EXPECT_EQ(answer[1], c.echo);
    EXPECT_EQ(answer[2], c.answerSize - 4);
    unsigned sum = 0;
    for (uint8_t b : answer) sum += b;
    EXPECT_EQ(sum & 0xFF, 0u);
  }
  EXPECT_EQ(emulator.Requests().size(), std::size(cases));
  // The E2 write was kept and read back; the output byte arrives with the lamp bit inverted.
  EXPECT_EQ(emulator.WithModel([](OpacimeterModel& m) { return m.Word(30); }), (std::array<uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(emulator.WithModel([](OpacimeterModel& m) { return m.Outputs(); }), 0x19);
}

TEST(OpacimeterEmulator, RefusesUnknownCommandsAndBadRequests) {
  OpacimeterEmulator emulator;
  Line line(emulator.DevicePath());
  line.Request({0x99});
  const auto refused = line.Read(4);
  ASSERT_EQ(refused.size(), 4u);
  EXPECT_EQ(refused[0], 0x15);
  line.Raw({0x10, 0x01, 0x80, 0x00});  // checksum wrong
  EXPECT_EQ(line.Read(1), (std::vector<uint8_t>{0x15}));
  line.Raw({0x42, 0x42});  // junk is skipped, the next frame answered
  line.Request({0x80});
  EXPECT_EQ(line.Read(5).size(), 5u);
  // The four bytes of the frame with the wrong checksum plus the two junk bytes; the well-formed
  // 0x99 request adds none.
  EXPECT_EQ(emulator.DiscardedBytes(), 6u);
}

TEST(OpacimeterEmulator, HeatsWithTheHeatersAndDimsWithSmoke) {
  OpacimeterEmulator emulator;
  emulator.WithModel([](OpacimeterModel& m) {
    m.Conditions().smokeTransmittance = 0.5;
    return 0;
  });
  Line line(emulator.DevicePath());
  line.Request({0x81, 0x10});  // lamp and heaters (lamp bit inverted)
  line.Read(4);
  usleep(300 * 1000);
  line.Request({0x82});
  const auto block = line.Read(20);
  ASSERT_EQ(block.size(), 20u);
  // Data starts after three header bytes, two bytes per channel with the high byte first, so
  // channel 4 is at offset 8 and channel 5 at offset 10.
  const int chamber = block[3 + 8] * 256 + block[3 + 9];
  const int light = block[3 + 10] * 256 + block[3 + 11];
  // One count is 100/1024 °C: 20 °C is 204 counts and the bound 254, about 24.8 °C. Heating for
  // 0.3 s at 40 °C/s would add some 12 °C, which leaves a wide margin.
  EXPECT_GT(chamber, 20 * 1024 / 100 + 50);  // several degrees in 300 ms at 40 °C/s
  EXPECT_EQ(light, 450);
}

TEST(OpacimeterEmulator, FaultModesDisturbOnlyTheNextAnswers) {
  OpacimeterEmulator emulator;
  Line line(emulator.DevicePath());
  // A status request and the first bytes of its answer (as many as came within the wait).
  const auto status = [&](size_t bytes = 5, int waitMs = 2000) {
    line.Request({0x80});
    return line.Read(bytes, waitMs);
  };
  emulator.InjectFault(OpacimeterFault::Silence);
  EXPECT_TRUE(status(5, 300).empty());
  emulator.InjectFault(OpacimeterFault::WrongEcho);
  const auto wrongEcho = status();
  ASSERT_EQ(wrongEcho.size(), 5u);
  EXPECT_EQ(wrongEcho[1], 0xC0);
  emulator.InjectFault(OpacimeterFault::BadChecksum);
  const auto bad = status();
  ASSERT_EQ(bad.size(), 5u);
  unsigned sum = 0;
  for (uint8_t b : bad) sum += b;
  EXPECT_NE(sum & 0xFF, 0u);
  emulator.InjectFault(OpacimeterFault::Junk);
  const auto junk = status(1);
  ASSERT_EQ(junk.size(), 1u);
  EXPECT_EQ(junk[0], 0x33);
  // Drains whatever follows the byte just checked, so the next status starts on its own answer.
  line.Read(10, 200);
  emulator.InjectFault(OpacimeterFault::Refuse);
  const auto refused = status(1);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0], 0x15);
  line.Read(10, 200);
  emulator.InjectFault(OpacimeterFault::Split);
  EXPECT_EQ(status().size(), 5u);
  // Far later than the short wait, so a slow machine cannot blur the two.
  emulator.InjectFault(OpacimeterFault::Delay, 1, 2000);
  EXPECT_TRUE(status(5, 300).empty());
  // Picks up the delayed answer itself; left queued, it would be taken for the reply to the next
  // request.
  EXPECT_EQ(line.Read(5, 5000).size(), 5u);
  const auto after = status();
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(after[0], 0x06);
}

}  // namespace
}  // namespace fumetra::tools
