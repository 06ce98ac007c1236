#pragma once
// Time and waiting. Every wait in the station and the plug-ins goes through one Runtime: a 64-bit
// monotonic millisecond tick (never 0 once started, never wrapping), the wall clock, and a pump
// that lets pending window messages run. A wait loop calls Pump() and then Sleep(1): it never
// spins. Tests install a fake runtime with virtual time and scripted operator actions.
#include <cstdint>

#include "numbers/date_time.h"

namespace fumetra::runtime {

class Runtime {
 public:
  virtual ~Runtime() = default;
  virtual uint64_t TickMs() = 0;
  virtual fumetra::numbers::DateTime Now() = 0;
  virtual void Pump() = 0;
  virtual void Sleep(uint32_t ms) = 0;
};

// The real clock; the pump calls the installed function (the station's event loop), if any.
class SystemRuntime : public Runtime {
 public:
  using PumpFunction = void (*)(void* context);
  uint64_t TickMs() override;
  fumetra::numbers::DateTime Now() override;
  void Pump() override;
  void Sleep(uint32_t ms) override;
  void SetPump(PumpFunction function, void* context);

 private:
  PumpFunction pump_ = nullptr;
  void* context_ = nullptr;
};

// The process's current runtime (a SystemRuntime unless one was installed).
Runtime& Current();
// Installs a runtime (not owned); nullptr restores the system runtime.
void Install(Runtime* runtime);
SystemRuntime& System();

// Local wall-clock time as a day count.
fumetra::numbers::DateTime LocalNow();
// A moment of the system clock (seconds since the epoch and milliseconds) in local time.
fumetra::numbers::DateTime LocalDateTime(int64_t seconds, int milliseconds = 0);

}  // namespace fumetra::runtime
