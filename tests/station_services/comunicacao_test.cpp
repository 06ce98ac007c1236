/*
 * Exercises the serial port class against pseudo-terminals that play the device at the other end
 * of the line. The fixture maps COM1 and COM2 to two such lines in a port table under a temporary
 * folder, and each port object gets that folder to resolve names. The tests cover transfer in both
 * directions, exclusive use of a port, switching and scanning ports, and a device that disappears.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <numeric>
#include <thread>

#include "pseudo_terminal.h"
#include "runtime/runtime.h"
#include "serial/comunicacao.h"
#include "serial/port_names.h"
#include "support/temp_tree.h"

namespace {

using fumetra::services::EComunicacao;
using fumetra::services::TArrayByte;
using fumetra::services::TComunicacao;
using fumetra::testing::PseudoTerminal;
using fumetra::testing::TempDir;
using fumetra::testing::WritePortTable;
using Clock = std::chrono::steady_clock;

// Serial port tests run on pseudo-terminals and the real clock.
class SerialPort : public ::testing::Test {
 protected:
  // COM3 is left out on purpose: a later test uses it as a port without a device.
  void SetUp() override { WritePortTable(dir.Path(), {{1, line1.DevicePath()}, {2, line2.DevicePath()}}); }
  TempDir dir;
  PseudoTerminal line1, line2;
};

// Collects several reads, because one returns at most kMaxLeitura bytes: 256 bytes take at least
// eight. The deadline turns lost data into a short result, which the caller's comparison reports,
// instead of an endless loop.
TArrayByte ReadAtLeast(TComunicacao& port, size_t count) {
  TArrayByte all, chunk;
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  while (all.size() < count && Clock::now() < deadline) {
    port.LerSerialFrame(chunk);
    EXPECT_LE(chunk.size(), TComunicacao::kMaxLeitura);
    all.insert(all.end(), chunk.begin(), chunk.end());
  }
  return all;
}

TEST_F(SerialPort, EveryByteValuePassesBothWaysUnchanged) {
  TComunicacao port(dir.Path());
  ASSERT_TRUE(port.Conecta("COM1", 9600));
  EXPECT_EQ(port.PortaConectada(), line1.DevicePath());
  TArrayByte all(256);
  // Values 0 to 255 include those a terminal treats specially when not in raw mode, such as CR,
  // XON and XOFF.
  std::iota(all.begin(), all.end(), 0);

  EXPECT_EQ(port.EnviaBuffer(all), 256);
  EXPECT_EQ(line1.Read(256, 2000), all);

  line1.Write(all);
  EXPECT_EQ(ReadAtLeast(port, 256), all);
}

TEST_F(SerialPort, AReadReturnsWhatArrivedAtMost32BytesAtATime) {
  TComunicacao port(dir.Path());
  ASSERT_TRUE(port.Conecta("COM1", 9600));
  // The buffer starts with old content to show that a read replaces it rather than appending.
  TArrayByte frame(40), buffer{1, 2, 3};
  std::iota(frame.begin(), frame.end(), 100);
  line1.Write(frame);
  // Without this wait the first read could find fewer than 32 bytes, and the 32 and 8 split would
  // depend on timing.
  ASSERT_TRUE(line1.WaitUntilWaiting(frame.size(), 5000));  // the whole frame has arrived
  ASSERT_EQ(port.LerSerialFrame(buffer), 32u);
  EXPECT_EQ(buffer, TArrayByte(frame.begin(), frame.begin() + 32));
  ASSERT_EQ(port.LerSerialFrame(buffer), 8u);
  EXPECT_EQ(buffer, TArrayByte(frame.begin() + 32, frame.end()));

  const auto start = Clock::now();
  EXPECT_EQ(port.LerSerialFrame(buffer), 0u);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_TRUE(buffer.empty());
  // An empty read waits 1 ms per asked byte + 1 ms; a slow machine may only make that longer, so the
  // upper bound only says that it returns by itself.
  EXPECT_GE(elapsed, 30);
  EXPECT_LT(elapsed, 5000);
}

TEST_F(SerialPort, ALongFrameIsWrittenWholeAcrossPartialWrites) {
  TComunicacao port(dir.Path());
  ASSERT_TRUE(port.Conecta("COM1", 9600));
  TArrayByte frame(48 * 1024);  // more than the line's buffer takes at once
  // The term i / 256 shifts the pattern in each block: byte 0 is 0 but byte 256 is 1. A lost or
  // repeated block of 256 bytes therefore shows up in the comparison.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7 + i / 256);
  TArrayByte received;
  // The other end has to drain the line while EnviaBuffer runs, since the frame doesn't fit into
  // the line's buffer.
  std::thread device([&] { received = line1.Read(frame.size(), 10000); });
  EXPECT_EQ(port.EnviaBuffer(frame), static_cast<int>(frame.size()));
  // The join must come before received is read, as the thread writes to it.
  device.join();
  EXPECT_EQ(received, frame);
}

TEST_F(SerialPort, APortHeldElsewhereIsRefused) {
  TComunicacao first(dir.Path()), second(dir.Path());
  ASSERT_TRUE(first.Conecta("COM1", 9600));
  // The lock works between two objects of the same process too.
  EXPECT_FALSE(second.Conecta("COM1", 9600));
  EXPECT_FALSE(second.Aberta());
  first.Desconecta();
  EXPECT_TRUE(first.PortaConectada().empty());
  EXPECT_TRUE(second.Conecta("COM1", 9600));

  // The smokemeter library takes the same lock on its port.
  const int other = ::open(line2.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(other, 0);
  ASSERT_TRUE(fumetra::serial::LockPortExclusive(other));
  EXPECT_FALSE(first.Conecta("COM2", 9600));
  fumetra::serial::UnlockPort(other);
  ::close(other);
}

TEST_F(SerialPort, AFailedConnectKeepsTheOldPortAndASuccessfulOneReleasesIt) {
  TComunicacao port(dir.Path());
  ASSERT_TRUE(port.Conecta("COM1", 9600));
  EXPECT_FALSE(port.Conecta("COM3", 9600));  // no such device
  EXPECT_FALSE(port.Conecta("LPT1", 9600));  // no port name
  EXPECT_EQ(port.PortaConectada(), line1.DevicePath());
  // Sending over the old port shows that it is still open, not merely still named.
  EXPECT_EQ(port.EnviaBuffer({4, 0, 0, 0, 4, 0}), 6);
  EXPECT_EQ(line1.Read(6, 1000), (TArrayByte{4, 0, 0, 0, 4, 0}));

  ASSERT_TRUE(port.Conecta("COM2", 9600));
  EXPECT_EQ(port.PortaConectada(), line2.DevicePath());
  TComunicacao other(dir.Path());
  EXPECT_TRUE(other.Conecta("COM1", 9600)) << "the first port was not released";
}

TEST_F(SerialPort, ScanListsOnlyPortsThatCanBeOpenedNowAndPumpsBetweenTries) {
  TComunicacao holder(dir.Path());
  ASSERT_TRUE(holder.Conecta("COM2", 9600));
  int pumps = 0;
  // The pump gets its counter through the void pointer.
  fumetra::runtime::System().SetPump([](void* count) { ++*static_cast<int*>(count); }, &pumps);
  TComunicacao port(dir.Path());
  port.BuscaPortasDisponiveis();
  // The runtime object outlives this test, so a pump left in place would write to a dead local
  // variable.
  fumetra::runtime::System().SetPump(nullptr, nullptr);
  EXPECT_EQ(port.PortasDisp(), std::vector<std::string>{"COM1"});
  EXPECT_FALSE(port.Aberta());
  // The number of pump calls belongs to the scan, not to the two ports in the table.
  EXPECT_EQ(pumps, 256);
}

TEST_F(SerialPort, AReadFaultRaisesMessageKey104) {
  TComunicacao port(dir.Path());
  ASSERT_TRUE(port.Conecta("COM1", 9600));
  line1.CloseMaster();  // the device is gone: reads fail
  TArrayByte buffer;
  try {
    port.LerSerialFrame(buffer);
    FAIL() << "no exception";
  } catch (const EComunicacao& e) {
    // The exception carries a message key instead of text, so the wording can follow the language.
    EXPECT_STREQ(e.what(), "104");
  }
}

TEST(SerialPortNoDevice, NothingOpenReadsAndWritesNothing) {
  TempDir dir;
  WritePortTable(dir.Path(), {});
  TComunicacao port(dir.Path());
  EXPECT_FALSE(port.Conecta("COM1", 9600));
  TArrayByte buffer{9};
  EXPECT_EQ(port.EnviaBuffer({1, 2}), 0);
  EXPECT_EQ(port.LerSerialFrame(buffer), 0u);
  // The buffer is emptied even when no port is open, so a caller doesn't take old bytes for new
  // ones.
  EXPECT_TRUE(buffer.empty());
  port.BuscaPortasDisponiveis();
  EXPECT_TRUE(port.PortasDisp().empty());
}

}  // namespace
