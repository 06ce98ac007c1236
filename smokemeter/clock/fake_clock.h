#pragma once
// A clock for tests: virtual milliseconds that move only when a sleep or the test advances them.
// A sleep or yield of the code under test runs the test's hook first (a fake device answers there,
// a scripted event happens at its tick), then advances the time. Thread-safe.
#include <cstdint>
#include <functional>
#include <mutex>

#include "clock/clock.h"

namespace turvalink {

class FakeClock : public Clock {
 public:
  explicit FakeClock(uint64_t startMs = 1000) : now_(startMs) {}

  uint64_t NowMs() override;
  void SleepMs(uint32_t ms) override;
  // A yield advances the time by one millisecond, so a loop that yields until a deadline ends.
  void Yield() override;

  void Advance(uint64_t ms);
  void Set(uint64_t ms);

  // Called with the time before every sleep or yield advances it.
  void SetOnSleep(std::function<void(uint64_t nowMs)> hook);
  // The total of the time slept and yielded by the code under test.
  uint64_t SleptMs();

 private:
  std::mutex mutex_;
  uint64_t now_;
  uint64_t slept_ = 0;
  std::function<void(uint64_t)> onSleep_;
};

// Installs a fake clock for the scope of a test and puts the system clock back after.
class ScopedFakeClock {
 public:
  explicit ScopedFakeClock(uint64_t startMs = 1000);
  ~ScopedFakeClock();
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
  FakeClock& clock() { return clock_; }
  FakeClock* operator->() { return &clock_; }

 private:
  FakeClock clock_;
};

}  // namespace turvalink
