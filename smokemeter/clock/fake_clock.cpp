/*
 * Keeps virtual time under one mutex: a sleep runs the test's hook and then moves the time at once
 * instead of blocking. Advance and Set move the time without counting it as slept.
 */
#include "clock/fake_clock.h"

namespace turvalink {

uint64_t FakeClock::NowMs() {
  std::lock_guard<std::mutex> lock(mutex_);
  return now_;
}

void FakeClock::SleepMs(uint32_t ms) {
  std::function<void(uint64_t)> hook;
  uint64_t now;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hook = onSleep_;
    now = now_;
  }
  // Runs a copy with the mutex released, so the hook may itself call NowMs, Advance or SetOnSleep
  // without a deadlock.
  if (hook) hook(now);
  std::lock_guard<std::mutex> lock(mutex_);
  now_ += ms;
  slept_ += ms;
}

void FakeClock::Yield() { SleepMs(1); }

void FakeClock::Advance(uint64_t ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  now_ += ms;
}

void FakeClock::Set(uint64_t ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  now_ = ms;
}

void FakeClock::SetOnSleep(std::function<void(uint64_t)> hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  onSleep_ = std::move(hook);
}

uint64_t FakeClock::SleptMs() {
  std::lock_guard<std::mutex> lock(mutex_);
  return slept_;
}

ScopedFakeClock::ScopedFakeClock(uint64_t startMs) : clock_(startMs) { InstallClock(&clock_); }
ScopedFakeClock::~ScopedFakeClock() { InstallClock(nullptr); }

}  // namespace turvalink
