#pragma once
// The bench on a pseudo-terminal: a thread reads requests from the line, lets the bench model
// answer them at once, and keeps a timestamped record of every request and answer (optionally
// also printed as text lines). Stands in for the real bench in tests and by hand.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "bench_model.h"

namespace fumetra::tools::k7emu {

struct LineRecord {
  std::chrono::steady_clock::time_point when;
  bool answer = false;  // false: a request the bench received; true: the bench's answer
  std::vector<uint8_t> bytes;
};

class BenchEmulator {
 public:
  explicit BenchEmulator(BenchSettings settings = {});
  ~BenchEmulator();
  BenchEmulator(const BenchEmulator&) = delete;
  BenchEmulator& operator=(const BenchEmulator&) = delete;

  // The device a serial port opens to reach the bench.
  const std::string& DevicePath() const { return devicePath_; }

  // Every request and answer as "seconds.millis RX|TX hex bytes" lines (not owned; null: none).
  void SetTextLog(std::ostream* out);

  // The operator's hands and the bench's switches, safe from any thread.
  void SealProbe(bool sealed);
  void ConnectBottle(bool connected);
  void Configure(const std::function<void(BenchSettings&)>& change);
  uint16_t Outputs();
  int ZeroCalibrations();

  std::vector<LineRecord> Records();
  void ClearRecords();

 private:
  void Run();
  uint64_t NowMs() const;
  void Record(bool answer, const std::vector<uint8_t>& bytes);

  std::chrono::steady_clock::time_point start_;
  int master_ = -1;
  int terminal_ = -1;
  std::string devicePath_;
  std::mutex mutex_;
  BenchModel model_;
  std::vector<LineRecord> records_;
  std::ostream* textLog_ = nullptr;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace fumetra::tools::k7emu
