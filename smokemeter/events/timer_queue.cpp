/*
 * Keeps the timers in an unsorted vector and finds the earliest by scanning it. The caller passes
 * in the time and does any locking.
 */
#include "events/timer_queue.h"

#include <algorithm>

namespace turvalink {

TimerId TimerQueue::Add(uint32_t periodMs, uint64_t nowMs) {
  // The counter wraps to 0 after the largest identifier, so 0 and identifiers still set are
  // skipped.
  do {
    ++lastId_;
  } while (lastId_ == 0 || Contains(lastId_));
  // With a period of 0 PopDue would leave the timer due at the same instant, and a caller draining
  // due timers would never finish.
  const uint32_t period = std::max<uint32_t>(periodMs, 1);
  timers_.push_back(Timer{lastId_, period, nowMs + period});
  return lastId_;
}

bool TimerQueue::Remove(TimerId id) {
  const auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

bool TimerQueue::Contains(TimerId id) const {
  return id != 0 && std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

std::optional<uint64_t> TimerQueue::NextDue() const {
  if (timers_.empty()) return std::nullopt;
  return std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
           return a.dueMs < b.dueMs;
         })->dueMs;
}

TimerId TimerQueue::PopDue(uint64_t nowMs) {
  Timer* earliest = nullptr;
  for (Timer& t : timers_) {
    if (t.dueMs <= nowMs && (earliest == nullptr || t.dueMs < earliest->dueMs)) earliest = &t;
  }
  if (earliest == nullptr) return 0;
  // With period 100 and due time 1000, a call at 1030 gives 1100 and keeps the rhythm; a call at
  // 1350 gives 1450, because 1100 has already passed.
  earliest->dueMs += earliest->periodMs;
  if (earliest->dueMs <= nowMs) earliest->dueMs = nowMs + earliest->periodMs;
  return earliest->id;
}

}  // namespace turvalink
