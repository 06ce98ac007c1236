/*
 * Opens, uses and closes serial ports, each held as a record with two rings and two threads. An
 * open climbs through numbered stages, and both a failed open and a close go through the same
 * teardown, which undoes the stages reached. Callers work on the rings alone: a write queues bytes
 * and kicks the writer thread, a read takes bytes and restarts a paused reader. The list of open
 * ports, guarded by its own mutex, maps handles to records and decides which port's file receives
 * the trace.
 */
#include "serial/ser_io.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <system_error>
#include <vector>

#include "clock/clock.h"
#include "library_state.h"
#include "port_names.h"
#include "serial/port_device.h"
#include "serial/port_settings.h"
#include "serial/port_threads.h"
#include "smoke_meter_result.h"
#include "trace/trace.h"

namespace turvalink {
namespace {

constexpr const char* kOpenModule = "Ser_io\\Open";
constexpr const char* kCloseModule = "Ser_io\\Close";
constexpr const char* kPurgeModule = "Ser_io\\CommWrite";

constexpr int kCallOpen = 0;
constexpr int kCallClose = 1;
constexpr int kCallRead = 2;
constexpr int kCallWrite = 5;
constexpr int kCallPurge = 6;

constexpr size_t kDumpLineBytes = 64;  // a raw trace line holds no more

// The open ports in the order they were opened.
std::mutex gListMutex;
std::vector<SerPort*> gPorts;

// The trace goes to the first port of the list; called whenever the list changes.
void UpdateTraceTargetLocked() {
  if (gPorts.empty()) {
    SetTraceTarget(false, nullptr, 0);
  } else {
    SetTraceTarget(true, gPorts.front()->traceFile, gPorts.front()->openTimeMs);
  }
}

// Numbers are reused: with handles 1 and 3 open the result is 2. The caller must hold the list
// mutex.
int LowestFreeHandleLocked() {
  for (int handle = 1;; ++handle) {
    if (std::none_of(gPorts.begin(), gPorts.end(), [handle](const SerPort* p) { return p->handle == handle; })) {
      return handle;
    }
  }
}

bool Usable(const SerPort* port) { return port->stage >= kStageListed; }

void WriteDumpFile(const char* name, const RingBuffer& ring) {
  FILE* f = std::fopen(name, "wb");
  if (f == nullptr) {
    SerReportError(errno, kCloseModule, 20);
    return;
  }
  // Writes the whole storage in memory order, including bytes already taken, so the dump does not
  // start at the tail.
  if (std::fwrite(ring.Data(), 1, ring.Size(), f) != ring.Size()) SerReportError(errno, kCloseModule, 21);
  if (std::fclose(f) != 0) SerReportError(errno, kCloseModule, 22);
}

void StopThread(ThreadSignal& signal, std::thread& thread) {
  // The flag goes up before the signal, so the thread finds it set when it wakes. In the other
  // order it could drain the signal, see no stop and sleep for another full wait.
  signal.stop = true;
  signal.Raise();
  if (thread.joinable()) thread.join();
}

// Undoes the stages the port reached, from the top down, and frees it.
void TearDown(SerPort* port) {
  // The threads are joined first because they use the descriptor, the rings and the signals
  // released below.
  if (port->stage >= kStageWriter) StopThread(port->writerSignal, port->writer);
  if (port->stage >= kStageReader) StopThread(port->readerSignal, port->reader);
  if (port->stage >= kStageListed) {
    if (::tcflush(port->fd, TCIOFLUSH) != 0) SerReportError(errno, kCloseModule, 1);
    if (port->settingsSaved && ::tcsetattr(port->fd, TCSANOW, &port->savedSettings) != 0) {
      SerReportError(errno, kCloseModule, 2);
    }
    std::lock_guard<std::mutex> lock(gListMutex);
    // Taken off the list, and the trace target moved, before the trace file is closed further
    // down; otherwise trace lines could still go to a closed file. A port that failed before it
    // was listed is simply not found here.
    std::erase(gPorts, port);
    UpdateTraceTargetLocked();
  }
  if (port->stage >= kStageStopSignals) {
    for (ThreadSignal* s : {&port->readerSignal, &port->writerSignal}) {
      if (s->fd >= 0 && ::close(s->fd) != 0) SerReportError(errno, kCloseModule, 3);
      s->fd = -1;
    }
  }
  if (port->stage >= kStagePortOpen) {
    fumetra::serial::UnlockPort(port->fd);
    if (::close(port->fd) != 0) SerReportError(errno, kCloseModule, 4);
    port->fd = -1;
  }
  if (port->traceFile != nullptr) {
    std::fclose(port->traceFile);
    port->traceFile = nullptr;
  }
  // Both threads have ended by now, so the rings are read without their locks, and this must come
  // before the delete that frees their storage.
  if (port->stage >= kStageRecord && TraceFlags() != 0) {
    WriteDumpFile(port->txDumpName, port->tx);
    WriteDumpFile(port->rxDumpName, port->rx);
  }
  delete port;
}

int FailOpen(SerPort* port, int result, long error, long line) {
  // The error code arrives by value, so the system calls of the teardown cannot change what is
  // reported.
  SerReportError(error, kOpenModule, line);
  TearDown(port);
  return result;
}

void DumpRing(SerPort* port, bool transmit) {
  if (port == nullptr || (TraceFlags() & kTraceRawLines) == 0) return;
  uint8_t bytes[kDumpLineBytes];
  uint32_t n;
  {
    std::mutex& lock = transmit ? port->txLock : port->rxLock;
    const RingBuffer& ring = transmit ? port->tx : port->rx;
    std::lock_guard<std::mutex> guard(lock);
    n = std::min<uint32_t>(ring.Count(), kDumpLineBytes);
    // Copies under the ring lock and traces after releasing it, so the trace output does not hold
    // up the port threads. Peeking leaves the bytes queued, and at most the first 64 from the tail
    // are shown.
    for (uint32_t i = 0; i < n; ++i) ring.PeekAt(i, bytes[i]);
  }
  SerTrace(TraceKind::kRaw, 7, transmit ? "TX DUMP : %[1\r\n" : "RX DUMP : %[1\r\n",
           {TraceBytes{bytes, static_cast<int>(n)}});
}

}  // namespace

void ThreadSignal::Raise() {
  // Raises add up in the eventfd counter, so one sent before the thread reaches its poll is kept
  // and makes that poll return at once.
  const uint64_t one = 1;
  if (fd >= 0 && ::write(fd, &one, sizeof one) < 0) {
    // Already signalled to the limit: the thread wakes all the same.
  }
}

void ThreadSignal::Drain() {
  uint64_t value;
  // One read resets the counter to zero, however many raises came before, so several kicks end in
  // a single wake.
  if (fd >= 0 && ::read(fd, &value, sizeof value) < 0) {
    // Nothing was signalled.
  }
}

int SerOpen(const char* portName, int baudRate, int dataBits, int parity, int stopBits, uint32_t txSize,
            uint32_t rxSize, int* outHandle) {
  SerTrace(TraceKind::kEnter, kCallOpen, "(%s)", {portName});
  if (txSize == 0 || rxSize == 0 || outHandle == nullptr) return kSmBadArgument;
  int handle;
  {
    std::lock_guard<std::mutex> lock(gListMutex);
    handle = LowestFreeHandleLocked();
  }
  // [1] The record and both rings.
  SerPort* port = new (std::nothrow) SerPort;
  // The sum is formed in size_t so that two large 32-bit sizes do not wrap where size_t is wider.
  // With sizes 8 and 16 the block has 24 bytes and the receive ring starts at offset 8. The zero
  // fill gives the dumps defined content for bytes never written.
  uint8_t* storage = port == nullptr ? nullptr : new (std::nothrow) uint8_t[size_t{txSize} + rxSize]();
  if (storage == nullptr) {
    delete port;
    SerReportError(ENOMEM, kOpenModule, 1);
    return kSmNoMemory;
  }
  port->ringStorage.reset(storage);
  port->tx = RingBuffer(storage, txSize);
  port->rx = RingBuffer(storage + txSize, rxSize);
  port->stage = kStageRecord;
  port->handle = handle;

  // [2] Names, trace file, the device itself, exclusive.
  port->openTimeMs = LibClock().NowMs();
  std::snprintf(port->traceName, sizeof port->traceName, "PROTC%03d.TXT", handle);
  std::snprintf(port->txDumpName, sizeof port->txDumpName, "BUFTX%03d.DAT", handle);
  std::snprintf(port->rxDumpName, sizeof port->rxDumpName, "BUFRX%03d.DAT", handle);
  if (TraceFlags() != 0) port->traceFile = std::fopen(port->traceName, "wb");

  const std::string device = PortDevicePath(portName);
  // O_NONBLOCK keeps the open from waiting for a carrier and lets the threads read and write under
  // a ring lock without stalling. O_NOCTTY keeps the line from becoming the controlling terminal.
  const int fd = device.empty() ? -1 : ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FailOpen(port, kSmPortOpen, device.empty() ? ENOENT : errno, 2);
  if (!::isatty(fd) || !fumetra::serial::LockPortExclusive(fd)) {
    // Chosen before the close, which may change errno. A terminal that gets here was refused the
    // exclusive lock, hence EBUSY.
    const long error = ::isatty(fd) ? EBUSY : ENOTTY;
    ::close(fd);
    return FailOpen(port, kSmPortOpen, error, 3);
  }
  port->fd = fd;
  port->stage = kStagePortOpen;
  if (::tcflush(fd, TCIOFLUSH) != 0) SerReportError(errno, kOpenModule, 4);

  // [3] Locks (constructed with the record).
  port->stage = kStageLocks;

  // [4..6] Each thread's own stop and kick signal.
  port->readerSignal.fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  port->writerSignal.fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // The stage rises before the check so that, if only one eventfd was created, the teardown still
  // closes it.
  port->stage = kStageStopSignals;
  if (port->readerSignal.fd < 0 || port->writerSignal.fd < 0) return FailOpen(port, kSmStopEvent, errno, 5);
  port->stage = kStageWriterKick;

  // [7] Line settings: raw 8N1 at the rate, no flow control, modem lines low.
  termios current{};
  if (::tcgetattr(fd, &current) != 0) return FailOpen(port, kSmPortOpen, errno, 6);
  port->savedSettings = current;
  port->settingsSaved = true;
  port->stage = kStageListed;  // from here the teardown restores the settings
  termios wanted{};
  if (!MakeLineSettings(current, baudRate, dataBits, parity, stopBits, wanted)) {
    return FailOpen(port, kSmPortOpen, EINVAL, 7);
  }
  if (::tcsetattr(fd, TCSANOW, &wanted) != 0) return FailOpen(port, kSmPortOpen, errno, 8);
  if (!ClearModemLines(fd)) SerReportError(errno, kOpenModule, 9);
  if (::ioctl(fd, TIOCMGET, &port->modemStatus) != 0) port->modemStatus = 0;
  {
    std::lock_guard<std::mutex> lock(gListMutex);
    // Listed before the threads start, so the trace target is already set when they write their
    // first lines.
    gPorts.push_back(port);
    UpdateTraceTargetLocked();
  }
  *outHandle = handle;

  // [8, 9] The threads.
  try {
    port->reader = std::thread(ReaderThread, port);
    // Each stage is set only after its thread has started. If the writer fails to start, the
    // teardown stops and joins the reader alone; deleting the record with a joinable thread would
    // end the program.
    port->stage = kStageReader;
    port->writer = std::thread(WriterThread, port);
    port->stage = kStageWriter;
  } catch (const std::system_error& e) {
    *outHandle = 0;
    return FailOpen(port, kSmThreadStart, e.code().value(), 10);
  }
  SerTrace(TraceKind::kExit, kCallOpen, "(%s, %ld)", {portName, handle});
  return kSmOk;
}

int SerClose(int handle) {
  SerPort* port = SerFind(handle);
  if (port == nullptr) return kSmPortOpen;
  SerTrace(TraceKind::kEnter, kCallClose, "(%ld)", {handle});
  // Frees the record, so pointers obtained from SerFind or SerFirstPort are invalid afterwards and
  // no other call may still be using the port.
  TearDown(port);
  SerTrace(TraceKind::kExit, kCallClose, "(%ld)", {handle});
  return kSmOk;
}

void SerCloseAll() {
  for (;;) {
    // Fetched anew each round because closing removes the entry. The list mutex is not held across
    // SerClose, which takes it again itself.
    SerPort* port = SerFirstPort();
    if (port == nullptr) return;
    SerClose(port->handle);
  }
}

SerPort* SerFind(int handle) {
  std::lock_guard<std::mutex> lock(gListMutex);
  const auto it = std::find_if(gPorts.begin(), gPorts.end(), [handle](const SerPort* p) { return p->handle == handle; });
  return it == gPorts.end() ? nullptr : *it;
}

SerPort* SerFirstPort() {
  std::lock_guard<std::mutex> lock(gListMutex);
  return gPorts.empty() ? nullptr : gPorts.front();
}

int SerRead(SerPort* port, uint8_t* dst, int* count) {
  if (port == nullptr || count == nullptr) return kSmPortOpen;
  if (!Usable(port)) return kSmNotInitialised;
  int result;
  bool resumeReader = false;
  uint32_t taken = 0;
  {
    std::lock_guard<std::mutex> lock(port->rxLock);
    const uint32_t waiting = port->rx.Count();
    // A negative request counts as 0: nothing is taken, but waiting bytes are still reported.
    const uint32_t asked = static_cast<uint32_t>(std::max(*count, 0));
    if (waiting == 0) {
      result = kSmNoneWaiting;
    } else {
      taken = port->rx.Take(dst, asked);
      // With 10 bytes waiting, a request for 4 yields kSmMoreWaiting and a request for 10 yields
      // kSmOk.
      result = waiting > asked ? kSmMoreWaiting : kSmOk;
      // A request for 0 bytes leaves a full ring full, and the reader then stays paused.
      if ((port->flags.load() & kFlagRxFull) != 0 && !port->rx.Full()) {
        port->flags &= ~kFlagRxFull;
        resumeReader = true;
      }
    }
  }
  *count = static_cast<int>(taken);
  // Raised after the flag is cleared, so the woken reader sees it and polls the device again, and
  // outside the lock, which the reader needs for its next read.
  if (resumeReader) port->readerSignal.Raise();
  SerTrace(TraceKind::kInfo, kCallRead, "(%ld)", {taken});
  return result;
}

int SerPeek(SerPort* port, uint8_t* out, int index, bool lock) {
  (void)lock;  // the ring lock is always taken: it is never held across a wait
  if (port == nullptr) return kSmPortOpen;
  std::lock_guard<std::mutex> guard(port->rxLock);
  uint8_t b = 0;
  const bool present = index >= 0 && port->rx.PeekAt(static_cast<uint32_t>(index), b);
  if (out != nullptr) *out = present ? b : 0;
  // With 5 bytes held, index 2 returns 3: that byte and the two after it.
  return present ? static_cast<int>(port->rx.Count()) - index : 0;
}

int SerWrite(SerPort* port, const uint8_t* src, int* count) {
  if (port == nullptr || count == nullptr) return kSmPortOpen;
  if (!Usable(port)) return kSmNotInitialised;
  int result;
  {
    std::lock_guard<std::mutex> lock(port->txLock);
    const int n = *count;
    // Summed in 64 bits so that a large block cannot wrap past the size check. This test comes
    // before the null test, so a null source with too large a count reports kSmTxFull.
    if (n > 0 && static_cast<uint64_t>(port->tx.Count()) + static_cast<uint32_t>(n) > port->tx.Size()) {
      port->flags |= kFlagTxOverflow;
      result = kSmTxFull;
    } else if (n <= 0 || src == nullptr) {
      result = kSmNoneWaiting;
    } else {
      // The check above was made under the same lock, so the block is known to fit and the result
      // needs no test.
      port->tx.Append(src, static_cast<uint32_t>(n));
      result = kSmOk;
    }
    *count = static_cast<int>(port->tx.Free());
  }
  if (result == kSmOk) port->writerSignal.Raise();
  SerTrace(TraceKind::kInfo, kCallWrite, "(%ld)", {result});
  return result;
}

int SerPurge(SerPort* port) {
  if (port == nullptr) return kSmPortOpen;
  if (!Usable(port)) return kSmNotInitialised;
  // The driver's queues are emptied before the rings.
  if (::tcflush(port->fd, TCIOFLUSH) != 0) SerReportError(errno, kPurgeModule, 1);
  {
    std::lock_guard<std::mutex> lock(port->txLock);
    port->tx.Clear();
    port->flags &= ~kFlagTxOverflow;
  }
  // The receive ring too: what is left of a late or broken answer must not be read as the next one.
  {
    std::lock_guard<std::mutex> lock(port->rxLock);
    port->rx.Clear();
    port->flags &= ~kFlagRxFull;
  }
  {
    std::lock_guard<std::mutex> lock(port->dataMutex);
    // Cleared so that the next wait is not satisfied by bytes just discarded.
    port->dataSignal = false;
  }
  // A reader paused by a full ring is waiting on its signal alone and would otherwise notice the
  // cleared flag only when its wait times out.
  port->readerSignal.Raise();
  SerTrace(TraceKind::kInfo, kCallPurge, "()");
  return kSmOk;
}

bool SerWaitForData(SerPort* port, uint32_t ms) {
  if (port == nullptr) return false;
  std::unique_lock<std::mutex> lock(port->dataMutex);
  // The event is a single flag, not a count: several batches before a wait give one true result,
  // so a caller should read until nothing is waiting. It starts out set, so the first wait after
  // an open returns at once unless a purge came first.
  if (!port->dataArrived.wait_for(lock, std::chrono::milliseconds(ms), [port] { return port->dataSignal; })) {
    return false;
  }
  port->dataSignal = false;
  return true;
}

void SerDumpTx(SerPort* port, bool lock) {
  (void)lock;
  DumpRing(port, true);
}

void SerDumpRx(SerPort* port, bool lock) {
  (void)lock;
  DumpRing(port, false);
}

}  // namespace turvalink
