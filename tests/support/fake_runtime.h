#pragma once
// Virtual time for in-process tests: Sleep advances the clock, Pump advances it by a small step,
// and actions scheduled at a virtual time run from the pump, as operator clicks would.
#include <cstdint>
#include <functional>
#include <map>

#include "runtime/runtime.h"

namespace fumetra::testing {

class FakeRuntime : public fumetra::runtime::Runtime {
 public:
  explicit FakeRuntime(uint64_t startMs = 1000, fumetra::numbers::DateTime wallStart = 46000.5);
  ~FakeRuntime() override;

  uint64_t TickMs() override { return now_; }
  fumetra::numbers::DateTime Now() override;
  void Pump() override;
  void Sleep(uint32_t ms) override;

  // Runs the action from the first pump at or after the given tick.
  void At(uint64_t tickMs, std::function<void()> action);
  void AfterMs(uint64_t delayMs, std::function<void()> action) { At(now_ + delayMs, std::move(action)); }
  void Advance(uint64_t ms);
  void SetPumpStepMs(uint32_t ms) { pumpStep_ = ms; }
  uint64_t PumpCount() const { return pumps_; }

 private:
  void RunDue();
  uint64_t now_;
  uint64_t start_;
  fumetra::numbers::DateTime wallStart_;
  uint32_t pumpStep_ = 1;
  uint64_t pumps_ = 0;
  std::multimap<uint64_t, std::function<void()>> actions_;
};

}  // namespace fumetra::testing
