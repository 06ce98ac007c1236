#pragma once
// Timers and posted messages of the library, dispatched on one thread of the library's own: the
// event thread. There is no thread message queue to borrow on this platform, so:
//   - a timer procedure runs on the event thread while it holds the library lock, so it never runs
//     at the same time as an export, and it runs on time while the host does not call the library
//     (the thermostat keeps regulating); a timer late because an export held the lock fires once;
//   - a posted message is queued and handed to the host's procedure on the event thread, never
//     while the library lock is held (the host may call the library from its procedure);
//   - the thread starts with the first timer or post and ends at Shutdown (the library's unload).
// Tests switch to manual dispatch: no thread, and DispatchDue() runs on the test's thread what a
// fake clock makes due.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "events/timer_queue.h"

namespace turvalink {

// A message for the host's window procedure; both parameters are pointer-sized.
using HostWindowProc = intptr_t (*)(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

struct PostedMessage {
  HostWindowProc proc = nullptr;
  void* window = nullptr;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

class EventDispatcher {
 public:
  using TimerProc = std::function<void(TimerId)>;

  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // A periodic timer; 0 when it could not be set (after Shutdown, or when a test says so).
  TimerId SetTimer(uint32_t periodMs, TimerProc proc);
  // False when no such timer is set. Once it returns, the procedure does not start again; a
  // procedure may kill its own timer.
  bool KillTimer(TimerId id);
  bool IsTimerSet(TimerId id);

  // Queues a message; it is delivered in order, asynchronously.
  void Post(const PostedMessage& message);
  // Drops the queued messages for a window (its destruction).
  void DropPostsFor(void* window);

  // Ends the event thread, kills every timer and drops every post. Must not be called while the
  // library lock is held. Afterwards nothing is set or posted until Reset().
  void Shutdown();
  // Shutdown, then ready again in automatic mode (tests).
  void Reset();

  // Tests: no event thread; DispatchDue() runs on the calling thread the timers that are due by
  // the library clock (each at most once) and then delivers the queued posts. Returns the number
  // of timer procedures run.
  void UseManualDispatch();
  int DispatchDue();
  // Tests: the next SetTimer fails (as a failing system timer would).
  void FailNextSetTimer();
  size_t PendingPosts();

 private:
  void Restart(bool manual);
  void EnsureThreadLocked();
  void Run();
  bool RunOneDueTimer();  // takes the library lock around the procedure
  bool DeliverOnePost();

  std::mutex mutex_;
  std::condition_variable wake_;
  TimerQueue timers_;
  std::map<TimerId, TimerProc> procs_;
  std::deque<PostedMessage> posts_;
  std::thread thread_;
  bool manual_ = false;
  bool stopping_ = false;
  bool shutDown_ = false;
  bool failNextSet_ = false;
};

// The library's dispatcher.
EventDispatcher& Events();

}  // namespace turvalink
