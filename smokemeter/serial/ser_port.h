#pragma once
// One open serial port of the library: the device, its two rings with one lock each, and the
// reader and writer threads that move bytes between the device and the rings.
#include <termios.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "serial/ring_buffer.h"

namespace turvalink {

// How far an open got; the teardown undoes the stages reached, from the top down.
enum SerStage : int {
  kStageNone = 0,
  kStageRecord = 1,     // record and rings allocated
  kStagePortOpen = 2,   // device open and locked
  kStageLocks = 3,
  kStageStopSignals = 4,
  kStageReaderKick = 5,
  kStageWriterKick = 6,
  kStageListed = 7,     // settings done, record in the list: usable from here on
  kStageReader = 8,     // reader thread running
  kStageWriter = 9,     // writer thread running
};

// Flag bits of a port.
inline constexpr uint32_t kFlagTxOverflow = 1u << 17;  // the transmit ring refused a block
inline constexpr uint32_t kFlagRxFull = 1u << 18;      // the receive ring is full; reading paused

// The signal a port thread waits on besides the device: its own stop request and its kick, on one
// eventfd each thread owns, so that stopping one thread never loses the other's stop.
struct ThreadSignal {
  int fd = -1;                     // eventfd, readable while signalled
  std::atomic<bool> stop{false};
  std::atomic<bool> alive{false};  // set by the thread when it starts, cleared when it ends
  void Raise();
  void Drain();
};

struct SerPort {
  FILE* traceFile = nullptr;  // PROTC<handle>.TXT while the trace flags were set at the open
  uint64_t openTimeMs = 0;
  int stage = kStageNone;
  int fd = -1;
  int handle = 0;
  std::thread reader;
  std::thread writer;
  std::atomic<uint32_t> flags{0};
  termios savedSettings{};
  bool settingsSaved = false;
  int modemStatus = 0;

  std::unique_ptr<uint8_t[]> ringStorage;  // transmit ring, then receive ring
  RingBuffer tx;
  RingBuffer rx;
  std::mutex txLock;
  std::mutex rxLock;

  // The receive-data event: set after every batch of received bytes, reset by the wait that sees it.
  std::mutex dataMutex;
  std::condition_variable dataArrived;
  bool dataSignal = true;

  ThreadSignal readerSignal;
  ThreadSignal writerSignal;
  bool deviceLostReported = false;  // reader side: a hang-up or I/O error was reported once

  int threadWaitMs = 1000;
  char traceName[24] = {};
  char txDumpName[24] = {};
  char rxDumpName[24] = {};
};

}  // namespace turvalink
