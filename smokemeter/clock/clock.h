#pragma once
// The library's millisecond clock. Answer time-outs, procedure waits, timers and the trace head
// all read it. The system clock is monotonic, 64 bits wide and never 0; tests install a
// FakeClock (clock/fake_clock.h) whose time only moves when it is told to.
#include <cstdint>

namespace turvalink {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; never 0, never going back.
  virtual uint64_t NowMs() = 0;
  // Blocks the calling thread for ms milliseconds (a procedure's plain sleep).
  virtual void SleepMs(uint32_t ms) = 0;
  // Gives the processor away once (the original's sleep 0).
  virtual void Yield() = 0;
};

class SystemClock : public Clock {
 public:
  uint64_t NowMs() override;
  void SleepMs(uint32_t ms) override;
  void Yield() override;
};

// The clock the library uses (the system clock unless one was installed).
Clock& LibClock();
// Installs a clock (not owned); nullptr restores the system clock.
void InstallClock(Clock* clock);
SystemClock& SystemLibClock();

// The millisecond clock as the original's multimedia timer gave it: the low 32 bits.
uint32_t LibClockMs32();

}  // namespace turvalink
