// The serial port layer on pseudo-terminals, on the real clock. Bounds catch hangs and wrong
// orders, not timings.
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "frames/frame_exchange.h"
#include "frames/frame_codec.h"
#include "library_state.h"
#include "pseudo_terminal.h"
#include "serial/port_device.h"
#include "serial/ser_io.h"
#include "smoke_meter_result.h"
#include "support/temp_tree.h"
#include "trace/trace.h"

namespace turvalink {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using fumetra::testing::PseudoTerminal;
using SteadyClock = std::chrono::steady_clock;

Bytes AllByteValues() {
  Bytes v(256);
  // The full range includes values such as 0x03, 0x0A, 0x0D, 0x11 and 0x13, which a terminal not
  // in raw mode may act on or change.
  for (int i = 0; i < 256; ++i) v[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  return v;
}

// Waits (bounded) until the port holds at least n received bytes.
bool WaitForReceived(SerPort* port, int n) {
  // SerPeek returns how many bytes are waiting from the given index on, so a positive result for
  // index n - 1 means that at least n are there. n must be at least 1.
  const auto deadline = SteadyClock::now() + 5s;
  uint8_t b;
  while (SerPeek(port, &b, n - 1, true) <= 0) {
    if (SteadyClock::now() > deadline) return false;
    SerWaitForData(port, 50);
  }
  return true;
}

// Gives each test a clean library state and a temporary working folder, because trace and dump
// files are created under relative names. Ports that a test leaves open are closed by the
// destructor.
class SerIoTest : public ::testing::Test {
 protected:
  SerIoTest() : previous_(std::filesystem::current_path()) {
    ResetLibraryState();
    SetReportToDebugger(0);
    std::filesystem::current_path(dir_.Path());  // trace and dump files go to the working folder
  }
  ~SerIoTest() override {
    // The ports are closed first, while the temporary folder is still the working folder and the
    // trace flags are still set, since a close can write dump files there. The old working folder
    // is restored before dir_ is destroyed.
    SerCloseAll();
    SetTraceFlags(0);
    SetInstallationFolderOverride(nullptr);
    std::filesystem::current_path(previous_);
    ResetLibraryState();
  }

  // Returns the handle or the failure code in one int. The two cannot be confused, because handles
  // start at 1 and result codes are zero or negative.
  int Open(const std::string& name, uint32_t txSize = kLibraryRingSize, uint32_t rxSize = kLibraryRingSize) {
    int handle = 0;
    const int r = SerOpen(name.c_str(), 9600, 8, kParityNone, kOneStopBit, txSize, rxSize, &handle);
    return r == kSmOk ? handle : r;
  }

  std::filesystem::path previous_;
  fumetra::testing::TempDir dir_;
};

TEST_F(SerIoTest, AllByteValuesPassBothWaysUnchanged) {
  PseudoTerminal device;
  const int h = Open(device.DevicePath());
  ASSERT_EQ(h, 1);
  SerPort* port = SerFind(h);
  ASSERT_NE(port, nullptr);

  const Bytes all = AllByteValues();
  int count = 256;
  ASSERT_EQ(SerWrite(port, all.data(), &count), kSmOk);
  // SerWrite takes the number of bytes in count and hands back the free room left in the transmit
  // ring, here the whole ring less the 256 bytes just queued.
  EXPECT_EQ(count, static_cast<int>(kLibraryRingSize) - 256);
  EXPECT_EQ(device.Read(256, 5000), all);

  device.Write(all);
  ASSERT_TRUE(WaitForReceived(port, 256));
  Bytes got(256);
  count = 256;
  EXPECT_EQ(SerRead(port, got.data(), &count), kSmOk);
  EXPECT_EQ(count, 256);
  EXPECT_EQ(got, all);
}

// The handle number appears with three digits in the names of the port's trace file and its two
// dump files. The trace flags count at two moments: at the open for the trace file and at the
// close for the dumps.
TEST_F(SerIoTest, HandleNumbersTraceFilesAndRingDumps) {
  SetTraceFlags(kTraceFunctionLines);
  PseudoTerminal a, b, c;
  ASSERT_EQ(Open(a.DevicePath()), 1);
  ASSERT_EQ(Open(b.DevicePath()), 2);
  EXPECT_STREQ(SerFind(2)->traceName, "PROTC002.TXT");
  EXPECT_STREQ(SerFind(2)->txDumpName, "BUFTX002.DAT");
  EXPECT_STREQ(SerFind(2)->rxDumpName, "BUFRX002.DAT");
  EXPECT_TRUE(std::filesystem::exists("PROTC001.TXT"));
  EXPECT_TRUE(std::filesystem::exists("PROTC002.TXT"));

  const uint8_t hello[] = {'h', 'e', 'l', 'l', 'o'};
  int count = 5;
  ASSERT_EQ(SerWrite(SerFind(1), hello, &count), kSmOk);
  // Waiting for the bytes on the device side makes sure that they have left the ring. They still
  // show in the dump, because taking bytes out does not erase the storage.
  EXPECT_EQ(a.Read(5, 5000).size(), 5u);
  EXPECT_EQ(SerClose(1), kSmOk);
  // The whole ring, written at close.
  const std::string dump = fumetra::testing::ReadText("BUFTX001.DAT");
  ASSERT_EQ(dump.size(), kLibraryRingSize);
  EXPECT_EQ(dump.substr(0, 5), "hello");
  EXPECT_EQ(std::filesystem::file_size("BUFRX001.DAT"), kLibraryRingSize);

  // The lowest free number goes to the next port.
  EXPECT_EQ(Open(c.DevicePath()), 1);
  EXPECT_EQ(SerClose(2), kSmOk);
  EXPECT_EQ(SerClose(2), kSmPortOpen);

  // Without trace flags at the open there is no trace file, and none at the close no dump.
  SetTraceFlags(0);
  // Removes the file left by the earlier open of port 2, so that the check below can only find a
  // newly made one.
  std::filesystem::remove("PROTC002.TXT");
  ASSERT_EQ(Open(b.DevicePath()), 2);
  EXPECT_FALSE(std::filesystem::exists("PROTC002.TXT"));
  std::filesystem::remove("BUFTX002.DAT");
  EXPECT_EQ(SerClose(2), kSmOk);
  EXPECT_FALSE(std::filesystem::exists("BUFTX002.DAT"));
}

TEST_F(SerIoTest, TheTraceFileTakesTheFrameExchangeAndThePortLayersLines) {
  SetTraceFlags(kTraceFunctionLines | kTracePortLines | kTraceRawLines);
  PseudoTerminal device;
  const int h = Open(device.DevicePath());
  ASSERT_EQ(h, 1);
  // The frame exchange finds its port through the library state, so the handle and the driver
  // state are set by hand here.
  State().giPortHandle = h;
  State().giDriverState = kDriverPortOpen;
  State().giCommTimeout = 300;
  const uint8_t status[] = {0x80};
  ASSERT_EQ(SendFrame(status, 1), kSmOk);
  // The request is taken off the line before the device answers, which keeps the order of events
  // that of a real exchange.
  ASSERT_EQ(device.Read(4, 5000).size(), 4u);
  // A junk byte stands before a good answer. ReceiveFrame drops 0x33, which the trace shows as
  // TRASH, and the five bytes from 0x06 on appear in the RX DUMP line.
  device.Write({0x33, 0x06, 0x80, 0x01, 0x5A, 0x1F});
  uint8_t answer[5];
  EXPECT_EQ(ReceiveFrame(answer, 5), kSmNoAcknowledge);
  EXPECT_EQ(SerClose(h), kSmOk);
  const std::string text = fumetra::testing::ReadText("PROTC001.TXT");
  for (const char* expected : {"(OUT BUFFER= 4)", "(IN BUFFER= 6)", "IN (0, 6) : (1)33 (2)06 (3)80 (4)01 (5)5A (6)1F \r\n", "TRASH : 33 \r\n",
                               "<-- -24 : #       (LastCmd = 80, 0, )", "RX DUMP : 06 80 01 5A 1F\r\n"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

// Different causes share the one code kSmPortOpen: a port already held, a missing device, a bad
// port number, a file that is no terminal, and a close of a handle that was never given out.
TEST_F(SerIoTest, PortsThatCannotBeOpened) {
  PseudoTerminal device;
  ASSERT_EQ(Open(device.DevicePath()), 1);
  EXPECT_EQ(Open(device.DevicePath()), kSmPortOpen);  // held: the same lock the station takes
  EXPECT_EQ(Open("/dev/no-such-port"), kSmPortOpen);
  EXPECT_EQ(Open("COM0"), kSmPortOpen);
  EXPECT_EQ(Open("/dev/null"), kSmPortOpen);  // not a terminal
  EXPECT_EQ(SerClose(7), kSmPortOpen);
  EXPECT_EQ(SerClose(1), kSmOk);
  EXPECT_EQ(Open(device.DevicePath()), 1);  // released at the close
}

TEST_F(SerIoTest, PortNamesGoThroughTheInstallationsTable) {
  fumetra::testing::TempDir installation;
  PseudoTerminal device;
  // The table maps port number 3 to the pseudo-terminal. The lookup ignores case, as com3 and COM3
  // both reach it.
  fumetra::testing::WritePortTable(installation.Path(), {{3, device.DevicePath()}});
  SetInstallationFolderOverride(installation.Path().c_str());
  EXPECT_EQ(PortDevicePath("com3"), device.DevicePath());
  EXPECT_EQ(Open("COM3"), 1);
  EXPECT_EQ(Open("COM4"), kSmPortOpen);
  // Without a table the default mapping applies.
  SetInstallationFolderOverride(dir_.Path().c_str());
  // The default mapping counts from 0 where the port names count from 1, so COM12 becomes ttyS11.
  // A name that is not a COM port gives an empty path.
  EXPECT_EQ(PortDevicePath("COM1"), "/dev/ttyS0");
  EXPECT_EQ(PortDevicePath("COM12"), "/dev/ttyS11");
  EXPECT_EQ(PortDevicePath("LPT1"), "");
  // Without an override the installation is found from the file holding the library's code: here
  // the test program, whose folder has no bin.
  SetInstallationFolderOverride(nullptr);
  EXPECT_EQ(LibraryInstallationFolder(), std::filesystem::canonical("/proc/self/exe").parent_path().string());
}

// SerRead reports what is left behind: kSmNoneWaiting when there was nothing to read,
// kSmMoreWaiting when bytes remain, and kSmOk when the ring was emptied. In count it returns the
// number of bytes actually read.
TEST_F(SerIoTest, ReadAndPeekAtTheEdges) {
  PseudoTerminal device;
  SerPort* port = SerFind(Open(device.DevicePath()));
  ASSERT_NE(port, nullptr);
  uint8_t buf[16];
  int count = 4;
  EXPECT_EQ(SerRead(port, buf, &count), kSmNoneWaiting);
  EXPECT_EQ(count, 0);

  device.Write({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  ASSERT_TRUE(WaitForReceived(port, 10));
  count = 4;
  EXPECT_EQ(SerRead(port, buf, &count), kSmMoreWaiting);
  EXPECT_EQ(count, 4);
  uint8_t b = 0xAA;
  // Four of the ten bytes are gone, so index 0 is the value 4 with six waiting, and index 5 is the
  // last byte with one waiting.
  EXPECT_EQ(SerPeek(port, &b, 0, false), 6);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(SerPeek(port, &b, 5, false), 1);
  EXPECT_EQ(b, 9);
  count = 3;
  EXPECT_EQ(SerRead(port, nullptr, &count), kSmMoreWaiting);  // discarded
  // After three more bytes are discarded only 7, 8 and 9 remain. An index past the end gives 0 and
  // also overwrites b with 0.
  EXPECT_EQ(SerPeek(port, &b, 3, false), 0);  // index 3 with 3 waiting
  EXPECT_EQ(b, 0);
  count = 8;
  EXPECT_EQ(SerRead(port, buf, &count), kSmOk);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Bytes(buf, buf + 3), (Bytes{7, 8, 9}));
  EXPECT_EQ(SerPeek(nullptr, &b, 0, false), kSmPortOpen);
}

// Eleven bytes go through 16-byte rings in each round. Round 0 fills positions 0 to 10, and round
// 1 starts at 11 and wraps after five bytes, so the split falls at different places.
TEST_F(SerIoTest, DataWrapsThroughSmallRingsInOrder) {
  PseudoTerminal device;
  SerPort* port = SerFind(Open(device.DevicePath(), 16, 16));
  ASSERT_NE(port, nullptr);
  for (uint8_t round = 0; round < 5; ++round) {
    Bytes out(11);
    // The values differ from round to round, so old bytes left in the storage could not pass for
    // new ones.
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(round * 16 + i);
    int count = 11;
    ASSERT_EQ(SerWrite(port, out.data(), &count), kSmOk);
    ASSERT_EQ(device.Read(11, 5000), out) << int(round);
    device.Write(out);
    ASSERT_TRUE(WaitForReceived(port, 11));
    Bytes in(11);
    count = 11;
    ASSERT_EQ(SerRead(port, in.data(), &count), kSmOk);
    EXPECT_EQ(in, out) << int(round);
  }
}

TEST_F(SerIoTest, AFullReceiveRingPausesReadingUntilThereIsRoom) {
  PseudoTerminal device;
  SerPort* port = SerFind(Open(device.DevicePath(), 16, 16));
  ASSERT_NE(port, nullptr);
  Bytes sent(40);
  for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<uint8_t>(i);
  device.Write(sent);
  Bytes got;
  const auto deadline = SteadyClock::now() + 5s;
  // Forty bytes cannot fit in a ring of 16, so the reader must stop and start again as SerRead
  // makes room. Any byte dropped while the ring was full would leave got short or out of step.
  while (got.size() < sent.size() && SteadyClock::now() < deadline) {
    SerWaitForData(port, 50);
    uint8_t buf[16];
    int count = 16;
    SerRead(port, buf, &count);
    got.insert(got.end(), buf, buf + count);
  }
  EXPECT_EQ(got, sent);
}

TEST_F(SerIoTest, ABlockOfExactlyTheFreeRoomIsQueuedAndOneByteMoreIsRefused) {
  PseudoTerminal device;  // nobody reads the device side: the line fills up, then the ring
  SerPort* port = SerFind(Open(device.DevicePath(), 4096, 64));
  ASSERT_NE(port, nullptr);
  const Bytes block(1024, 0x55);
  int free = -1;
  int stable = 0;
  const auto deadline = SteadyClock::now() + 10s;
  // The writer thread keeps moving bytes from the ring to the line until the line is full too.
  // Only then does the free room stop changing, so five refusals in a row with the same figure, 20
  // ms apart, count as settled.
  while (stable < 5 && SteadyClock::now() < deadline) {
    int count = 1024;
    const int r = SerWrite(port, block.data(), &count);
    if (r == kSmTxFull && count == free) {
      ++stable;
      std::this_thread::sleep_for(20ms);
    } else {
      stable = 0;
    }
    // Both outcomes of SerWrite leave the current free room in count, so a refusal can be compared
    // with the call before it.
    free = count;
  }
  ASSERT_EQ(stable, 5) << "the line never filled";
  ASSERT_LT(free, 1024);
  EXPECT_NE(port->flags.load() & kFlagTxOverflow, 0u);
  int count = free;
  // If the ring happens to be completely full there is no exact-fit block to try, and a block of 0
  // bytes would give kSmNoneWaiting instead.
  if (free > 0) {
    EXPECT_EQ(SerWrite(port, block.data(), &count), kSmOk);
    EXPECT_EQ(count, 0);
  }
  count = 1;
  EXPECT_EQ(SerWrite(port, block.data(), &count), kSmTxFull);
  EXPECT_EQ(count, 0);
  count = 0;
  EXPECT_EQ(SerWrite(port, block.data(), &count), kSmNoneWaiting);

  // Once the device reads, the queue drains and the overflow mark goes.
  std::atomic<bool> stop{false};
  // The reads are limited to 20 ms so that the thread soon sees the stop flag. It uses device and
  // stop by reference and must be joined before they go out of scope.
  std::thread drain([&] {
    while (!stop) device.Read(4096, 20);
  });
  const auto drained = SteadyClock::now() + 5s;
  while ((port->flags.load() & kFlagTxOverflow) != 0 && SteadyClock::now() < drained) std::this_thread::sleep_for(5ms);
  stop = true;
  drain.join();
  EXPECT_EQ(port->flags.load() & kFlagTxOverflow, 0u);
}

TEST_F(SerIoTest, PurgeEmptiesBothRings) {
  PseudoTerminal device;
  SerPort* port = SerFind(Open(device.DevicePath()));
  ASSERT_NE(port, nullptr);
  device.Write({0x06, 0x80, 0x01});
  ASSERT_TRUE(WaitForReceived(port, 3));
  EXPECT_EQ(SerPurge(port), kSmOk);
  uint8_t b;
  EXPECT_EQ(SerPeek(port, &b, 0, true), 0);
  device.Write({0x42});
  // The new byte has to be found at index 0. Bytes surviving the purge would stand in front of it.
  ASSERT_TRUE(WaitForReceived(port, 1));
  SerPeek(port, &b, 0, true);
  EXPECT_EQ(b, 0x42);
  EXPECT_EQ(SerPurge(nullptr), kSmPortOpen);
}

TEST_F(SerIoTest, CloseReturnsQuicklyWithBothThreadsJoined) {
  for (int i = 0; i < 3; ++i) {
    PseudoTerminal device;
    const int h = Open(device.DevicePath());
    ASSERT_GT(h, 0);
    SerPort* port = SerFind(h);
    const uint8_t byte = 0x10;
    int count = 1;
    SerWrite(port, &byte, &count);
    // Both threads are running, so the close has two to stop and join.
    const auto deadline = SteadyClock::now() + 10s;
    // A thread may not have started yet when the open returns, and closing then would not test the
    // stopping of two running threads.
    while (!(port->readerSignal.alive && port->writerSignal.alive) && SteadyClock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(port->readerSignal.alive && port->writerSignal.alive);
    const auto start = SteadyClock::now();
    EXPECT_EQ(SerClose(h), kSmOk);
    // Well under the threads' 1 s wait, which a close that did not wake them would take.
    EXPECT_LT(SteadyClock::now() - start, 500ms);
    EXPECT_EQ(SerFind(h), nullptr);
  }
}

// User plus system time of the whole process, all threads included. Only the difference between
// two calls is of use.
double CpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

TEST_F(SerIoTest, ARemovedDeviceIsReportedOnceAndNotPolledInAHotLoop) {
  // The fixture turns this report off, and the test needs it on to count the thread's messages on
  // stderr.
  SetReportToDebugger(1);
  PseudoTerminal device;
  const int h = Open(device.DevicePath());
  ASSERT_GT(h, 0);
  ::testing::internal::CaptureStderr();
  device.CloseMaster();  // the adapter is pulled
  const double cpuBefore = CpuSeconds();
  // Long enough for several of the 500 ms back-offs, so a report repeated after each one would be
  // counted. A thread spinning all that time would use far more than the 0.5 s of processor time
  // allowed below.
  std::this_thread::sleep_for(1500ms);
  const double cpu = CpuSeconds() - cpuBefore;
  const auto start = SteadyClock::now();
  EXPECT_EQ(SerClose(h), kSmOk);
  // Under the lost device's 500 ms back-off, which a close that did not wake the threads would wait.
  EXPECT_LT(SteadyClock::now() - start, 450ms);
  // Captured output is collected after the close, so a second thread report made during shutdown
  // would count as well.
  const std::string reports = ::testing::internal::GetCapturedStderr();
  size_t threadReports = 0;
  for (size_t at = reports.find("IO_Thread"); at != std::string::npos; at = reports.find("IO_Thread", at + 1)) {
    ++threadReports;
  }
  EXPECT_EQ(threadReports, 1u) << reports;
  EXPECT_LT(cpu, 0.5) << "the reader spins on the hung-up device";
}

// The frame exchange over a real port: a silent device costs the attempts and one purge; the next
// command with a live device succeeds.
TEST_F(SerIoTest, ASilentDeviceThenALiveOne) {
  PseudoTerminal device;
  const int h = Open(device.DevicePath());
  ASSERT_GT(h, 0);
  State().giPortHandle = h;
  State().giDriverState = kDriverPortOpen;
  State().giAttempts = 2;
  State().giCommTimeout = 300;
  const uint8_t status[] = {0x80};

  const auto start = SteadyClock::now();
  EXPECT_EQ(RunDeviceCommand(status, 1, 5), kSmTimeout);
  const auto spent = SteadyClock::now() - start;
  // Two attempts of 300 ms make 600 ms; the bound is 10 ms lower to leave room for clock rounding.
  // The upper bound is wide because it only has to catch a hang.
  EXPECT_GE(spent, 590ms);
  EXPECT_LT(spent, 3000ms);
  // Reads both requests off the line. If they stayed there, the thread below would answer them as
  // well as the new command.
  EXPECT_EQ(device.Read(8, 1000), (Bytes{0x10, 0x01, 0x80, 0x6F, 0x10, 0x01, 0x80, 0x6F}));

  std::atomic<bool> stop{false};
  // From here to the join the checks must not leave the test early, as ASSERT does: destroying a
  // thread that is still joinable ends the program.
  std::thread live([&] {
    while (!stop) {
      if (device.Read(4, 50) == Bytes{0x10, 0x01, 0x80, 0x6F}) device.Write({0x06, 0x80, 0x01, 0x5A, 0x1F});
    }
  });
  Bytes answer;
  EXPECT_EQ(RunDeviceCommand(status, 1, 5, [&](const uint8_t* a, int n) {
              answer.assign(a, a + n);
              return 0;
            }),
            kSmOk);
  stop = true;
  live.join();
  EXPECT_EQ(answer, (Bytes{0x06, 0x80, 0x01, 0x5A, 0x1F}));
}

}  // namespace
}  // namespace turvalink
