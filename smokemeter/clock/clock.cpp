/*
 * Gives the library one exchangeable source of time. LibClock reads the installed pointer on every
 * call and falls back to the static system clock when it is null, so an installed clock must
 * outlive its use.
 */
#include "clock/clock.h"

#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace turvalink {
namespace {

std::atomic<Clock*> gInstalledClock{nullptr};
SystemClock gSystemClock;

}  // namespace

uint64_t SystemClock::NowMs() {
  using namespace std::chrono;
  // One added, so the clock never reads 0 on a machine that has just started.
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) + 1;
}

void SystemClock::SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void SystemClock::Yield() { ::sched_yield(); }

SystemClock& SystemLibClock() { return gSystemClock; }

Clock& LibClock() {
  Clock* c = gInstalledClock.load(std::memory_order_acquire);
  return c != nullptr ? *c : SystemLibClock();
}

void InstallClock(Clock* clock) { gInstalledClock.store(clock, std::memory_order_release); }

// Wraps to 0 after 2^32 ms, about 49.7 days.
uint32_t LibClockMs32() { return static_cast<uint32_t>(LibClock().NowMs()); }

}  // namespace turvalink
