#include "events/event_dispatcher.h"

#include <chrono>

#include "clock/clock.h"
#include "events/library_lock.h"

namespace turvalink {
namespace {

// A failing timer procedure must not end the event thread: the thermostat has to go on.
void RunGuarded(const EventDispatcher::TimerProc& proc, TimerId id) {
  try {
    proc(id);
  } catch (...) {
  }
}

}  // namespace

EventDispatcher::~EventDispatcher() { Shutdown(); }

EventDispatcher& Events() {
  static EventDispatcher dispatcher;
  return dispatcher;
}

TimerId EventDispatcher::SetTimer(uint32_t periodMs, TimerProc proc) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (shutDown_ || !proc) return 0;
  if (failNextSet_) {
    failNextSet_ = false;
    return 0;
  }
  const TimerId id = timers_.Add(periodMs, LibClock().NowMs());
  procs_[id] = std::move(proc);
  EnsureThreadLocked();
  wake_.notify_all();
  return id;
}

bool EventDispatcher::KillTimer(TimerId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  procs_.erase(id);
  return timers_.Remove(id);
}

bool EventDispatcher::IsTimerSet(TimerId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  return timers_.Contains(id);
}

void EventDispatcher::Post(const PostedMessage& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (shutDown_ || message.proc == nullptr) return;
  posts_.push_back(message);
  EnsureThreadLocked();
  wake_.notify_all();
}

void EventDispatcher::DropPostsFor(void* window) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(posts_, [window](const PostedMessage& m) { return m.window == window; });
}

void EventDispatcher::Shutdown() {
  std::thread thread;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    shutDown_ = true;
    timers_.Clear();
    procs_.clear();
    posts_.clear();
    thread = std::move(thread_);
  }
  wake_.notify_all();
  if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
  if (thread.joinable()) thread.detach();
}

void EventDispatcher::Reset() { Restart(false); }

void EventDispatcher::UseManualDispatch() { Restart(true); }

void EventDispatcher::Restart(bool manual) {
  Shutdown();
  std::lock_guard<std::mutex> lock(mutex_);
  stopping_ = false;
  shutDown_ = false;
  manual_ = manual;
  failNextSet_ = false;
}

void EventDispatcher::FailNextSetTimer() {
  std::lock_guard<std::mutex> lock(mutex_);
  failNextSet_ = true;
}

size_t EventDispatcher::PendingPosts() {
  std::lock_guard<std::mutex> lock(mutex_);
  return posts_.size();
}

int EventDispatcher::DispatchDue() {
  // Each timer at most once per call: a procedure that takes time does not make the others repeat.
  int ran = 0;
  std::map<TimerId, bool> done;
  for (;;) {
    TimerId id = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto next = timers_.NextDue();
      if (!next || *next > LibClock().NowMs()) break;
      id = timers_.PopDue(LibClock().NowMs());
      if (id == 0 || done[id]) break;
      done[id] = true;
    }
    TimerProc proc;
    std::lock_guard<std::recursive_mutex> library(LibraryLock());
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto it = procs_.find(id);
      if (it == procs_.end()) continue;
      proc = it->second;
    }
    RunGuarded(proc, id);
    ++ran;
  }
  while (DeliverOnePost()) {
  }
  return ran;
}

void EventDispatcher::EnsureThreadLocked() {
  if (manual_ || thread_.joinable()) return;
  stopping_ = false;
  thread_ = std::thread([this] { Run(); });
}

void EventDispatcher::Run() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      for (;;) {
        if (stopping_) return;
        if (!posts_.empty()) break;
        const auto next = timers_.NextDue();
        const uint64_t now = LibClock().NowMs();
        if (next && *next <= now) break;
        if (next) {
          wake_.wait_for(lock, std::chrono::milliseconds(*next - now));
        } else {
          wake_.wait(lock);
        }
      }
    }
    // Posts first: they were raised before the timer that is due now.
    if (!DeliverOnePost()) RunOneDueTimer();
  }
}

bool EventDispatcher::RunOneDueTimer() {
  std::lock_guard<std::recursive_mutex> library(LibraryLock());
  TimerProc proc;
  TimerId id;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return false;
    // Popped only now, under the library lock: a timer killed by an export meanwhile is gone.
    id = timers_.PopDue(LibClock().NowMs());
    if (id == 0) return false;
    const auto it = procs_.find(id);
    if (it == procs_.end()) return false;
    proc = it->second;
  }
  RunGuarded(proc, id);
  return true;
}

bool EventDispatcher::DeliverOnePost() {
  PostedMessage m;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (posts_.empty()) return false;
    m = posts_.front();
    posts_.pop_front();
  }
  // A message posted from inside an export reaches the host after that export has returned (as a
  // posted message would), and the procedure itself runs without the lock.
  { std::lock_guard<std::recursive_mutex> library(LibraryLock()); }
  m.proc(m.window, m.message, m.wParam, m.lParam);
  return true;
}

}  // namespace turvalink
