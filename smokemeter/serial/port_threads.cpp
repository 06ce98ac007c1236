/*
 * Moves bytes between the device and the port's rings, one thread for each direction. The reader
 * polls for input, fills the receive ring and sets the data event for a waiting caller; the writer
 * tries the device first and polls for room only while bytes stay queued. Callers wake either
 * thread through its eventfd, and the stop flag is tested after a wait before more device work. A
 * full receive ring pauses the reader until a read or purge clears the flag and raises the signal.
 */
#include "serial/port_threads.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "library_state.h"
#include "serial/ser_io.h"
#include "trace/trace.h"

namespace turvalink {
namespace {

constexpr int kBackOffMs = 500;
constexpr const char* kThreadModule = "Ser_io\\IO_Thread";

constexpr int kCallWriter = 8;
constexpr int kCallWriteStarted = 9;
constexpr int kCallWriteDone = 10;
constexpr int kCallReader = 11;
constexpr int kCallThreadWait = 13;
constexpr int kCallReceiveStep = 15;
constexpr int kCallDataSignal = 16;

enum class DeviceResult { kIdle, kMoved, kLost };

// Waits on the thread's signal and, when watch is non-zero, on the device for those events.
// Returns the device's events (0 when none or not watched).
short WaitForWork(SerPort* port, ThreadSignal& signal, short watch, int timeoutMs) {
  // Unwatched, the device is left out of the poll altogether: POLLHUP and POLLERR are reported
  // even for an empty event mask and would cut the pause short.
  pollfd fds[2] = {{signal.fd, POLLIN, 0}, {port->fd, watch, 0}};
  const int r = ::poll(fds, watch != 0 ? 2 : 1, timeoutMs);
  if (r < 0) {
    if (errno != EINTR) SerReportError(errno, kThreadModule, 1);
    return 0;
  }
  SerTrace(TraceKind::kInfo, kCallThreadWait, "(%ld)", {r});
  // Drained before the caller looks at the flags or ring again, so a kick that comes later stays
  // readable and ends the next wait.
  if (fds[0].revents != 0) signal.Drain();
  return watch != 0 ? fds[1].revents : 0;
}

// Reads what the device holds into the receive ring, up to the ring's room.
DeviceResult ReceiveStep(SerPort* port) {
  if (TraceFlags() & kTracePortLines) {
    int inQueue = 0;
    ::ioctl(port->fd, FIONREAD, &inQueue);
    SerTrace(TraceKind::kInfo, kCallReceiveStep, "(IN QUE= %ld)", {inQueue});
  }
  uint32_t got = 0;
  bool lost = false;
  uint32_t held = 0;
  {
    std::lock_guard<std::mutex> lock(port->rxLock);
    while (true) {
      const std::span<uint8_t> room = port->rx.ContiguousFree();
      if (room.empty()) {
        // Set even if the device holds nothing more, because the room is tested before the read.
        // Bytes that arrive meanwhile wait in the driver.
        port->flags |= kFlagRxFull;
        break;
      }
      const ssize_t n = ::read(port->fd, room.data(), room.size());
      if (n > 0) {
        port->rx.Commit(static_cast<uint32_t>(n));
        got += static_cast<uint32_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // EAGAIN and a read of 0 both mean nothing is there now; other errors count as a loss.
      lost = n < 0 && errno != EAGAIN;
      break;
    }
    held = port->rx.Count();
  }
  if (got > 0) {
    SerTrace(TraceKind::kInfo, kCallReceiveStep, "(IN BUFFER= %ld)", {held});
    SignalDataArrived(port);
    return DeviceResult::kMoved;
  }
  return lost ? DeviceResult::kLost : DeviceResult::kIdle;
}

// Writes the contiguous queued bytes that the device takes now.
DeviceResult WriteStep(SerPort* port, bool* pending) {
  std::lock_guard<std::mutex> lock(port->txLock);
  DeviceResult result = DeviceResult::kIdle;
  // A wrapped ring takes two passes: with size 8, tail 6 and 5 bytes held, the blocks are 2 and 3
  // bytes. After a partial write the loop goes on with the rest.
  while (port->tx.Count() > 0) {
    const std::span<const uint8_t> block = port->tx.ContiguousHeld();
    const uint32_t before = port->tx.Count();
    SerTrace(TraceKind::kInfo, kCallWriteStarted, "(%ld, %ld, %ld, %p, %p)",
             {port->fd, port->tx.Tail(), static_cast<uint32_t>(block.size()), static_cast<const void*>(&port->tx),
              static_cast<const void*>(port)});
    const ssize_t n = ::write(port->fd, block.data(), block.size());
    if (n > 0) {
      port->tx.Release(static_cast<uint32_t>(n));
      port->flags &= ~kFlagTxOverflow;
      int outQueue = 0;
      ::ioctl(port->fd, TIOCOUTQ, &outQueue);
      SerTrace(TraceKind::kInfo, kCallWriteDone, "(OUT BUFFER= %ld)", {before});
      SerTrace(TraceKind::kInfo, kCallWriteDone, "(OUT QUE= %ld)", {outQueue});
      result = DeviceResult::kMoved;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) result = DeviceResult::kLost;
    break;
  }
  *pending = port->tx.Count() > 0;
  return result;
}

// Once per loss: a report, then the slow pace until the device answers again.
void NoteDeviceLost(bool& lost, int line) {
  if (!lost) SerReportError(errno != 0 ? errno : EIO, kThreadModule, line);
  lost = true;
}

}  // namespace

void SignalDataArrived(SerPort* port) {
  {
    // Set under the mutex so that a waiter between its test and its sleep cannot miss the
    // notification.
    std::lock_guard<std::mutex> lock(port->dataMutex);
    port->dataSignal = true;
  }
  port->dataArrived.notify_all();
  SerTrace(TraceKind::kInfo, kCallDataSignal, "(%08lX)", {static_cast<const void*>(&port->dataArrived)});
}

void ReaderThread(SerPort* port) {
  ThreadSignal& signal = port->readerSignal;
  signal.alive = true;
  SerTrace(TraceKind::kEnter, kCallReader, "()");
  bool lost = false;
  while (!signal.stop.load()) {
    const bool paused = (port->flags.load() & kFlagRxFull) != 0;
    // While lost, the device is looked at only after a pause: a hang-up is reported at once by
    // poll and would otherwise spin.
    const short watch = paused ? 0 : POLLIN;
    short events = WaitForWork(port, signal, lost ? 0 : watch, lost ? kBackOffMs : port->threadWaitMs);
    if (signal.stop.load()) break;
    // The wait above covered only the signal, so the device is asked here without blocking. A kick
    // also leads here, so a retry can come before the back-off is over.
    if (lost && watch != 0) {
      pollfd probe{port->fd, POLLIN, 0};
      events = ::poll(&probe, 1, 0) > 0 ? probe.revents : 0;
    }
    if (events == 0) continue;
    const DeviceResult r = (events & POLLIN) != 0 ? ReceiveStep(port) : DeviceResult::kLost;
    if (r == DeviceResult::kMoved) {
      lost = false;
    } else if (r == DeviceResult::kLost || (events & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      NoteDeviceLost(lost, 2);
    }
  }
  SerTrace(TraceKind::kExit, kCallReader, "()");
  signal.alive = false;
}

void WriterThread(SerPort* port) {
  ThreadSignal& signal = port->writerSignal;
  signal.alive = true;
  SerTrace(TraceKind::kEnter, kCallWriter, "()");
  bool lost = false;
  while (!signal.stop.load()) {
    bool pending = false;
    const DeviceResult r = WriteStep(port, &pending);
    if (r == DeviceResult::kMoved) lost = false;
    if (r == DeviceResult::kLost) NoteDeviceLost(lost, 3);
    // After a loss the device is not polled; the next write attempt serves as the probe, and only
    // moved bytes clear the lost state.
    const short watch = (pending && !lost) ? POLLOUT : 0;
    const short events = WaitForWork(port, signal, watch, lost ? kBackOffMs : port->threadWaitMs);
    if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (events & POLLOUT) == 0) NoteDeviceLost(lost, 4);
  }
  SerTrace(TraceKind::kExit, kCallWriter, "()");
  signal.alive = false;
}

}  // namespace turvalink
