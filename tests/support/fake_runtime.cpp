/*
 * Keeps a clock that moves only when told to, and after each move runs the actions that have come
 * due, earliest first.
 */
#include "support/fake_runtime.h"

namespace fumetra::testing {

FakeRuntime::FakeRuntime(uint64_t startMs, fumetra::numbers::DateTime wallStart)
    : now_(startMs), start_(startMs), wallStart_(wallStart) {
  fumetra::runtime::Install(this);
}

FakeRuntime::~FakeRuntime() { fumetra::runtime::Install(nullptr); }

fumetra::numbers::DateTime FakeRuntime::Now() {
  // DateTime counts days, so elapsed milliseconds are divided by those in a day.
  return wallStart_ + static_cast<double>(now_ - start_) / 86'400'000.0;
}

void FakeRuntime::Pump() {
  ++pumps_;
  now_ += pumpStep_;
  RunDue();
}

void FakeRuntime::Sleep(uint32_t ms) {
  now_ += ms;
  RunDue();
}

void FakeRuntime::Advance(uint64_t ms) {
  now_ += ms;
  RunDue();
}

void FakeRuntime::At(uint64_t tickMs, std::function<void()> action) { actions_.emplace(tickMs, std::move(action)); }

void FakeRuntime::RunDue() {
  while (!actions_.empty() && actions_.begin()->first <= now_) {
    auto action = std::move(actions_.begin()->second);
    // Removed before it runs, because an action may itself sleep or pump and re-enter this loop.
    actions_.erase(actions_.begin());
    action();
  }
}

}  // namespace fumetra::testing
