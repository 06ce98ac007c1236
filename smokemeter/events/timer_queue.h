#pragma once
// The set timers of the library and when each is due next: pure bookkeeping, no threads.
// Timers are periodic until killed (a one-shot time-out kills itself from its procedure). A timer
// that is late by one or more periods fires once and is then due a whole period later: timers
// never fire in bursts after the library was busy.
#include <cstdint>
#include <optional>
#include <vector>

namespace turvalink {

using TimerId = uint32_t;  // 0 is no timer

class TimerQueue {
 public:
  // A new timer, first due periodMs after nowMs; its identifier is never 0 and not reused soon.
  TimerId Add(uint32_t periodMs, uint64_t nowMs);
  // False when no such timer is set.
  bool Remove(TimerId id);
  bool Contains(TimerId id) const;
  bool Empty() const { return timers_.empty(); }
  void Clear() { timers_.clear(); }

  // When the earliest timer is due, or nothing when none is set.
  std::optional<uint64_t> NextDue() const;
  // The earliest timer due at nowMs (0 when none), moved on to its next period.
  TimerId PopDue(uint64_t nowMs);

 private:
  struct Timer {
    TimerId id;
    uint32_t periodMs;
    uint64_t dueMs;
  };
  std::vector<Timer> timers_;
  TimerId lastId_ = 0;
};

}  // namespace turvalink
