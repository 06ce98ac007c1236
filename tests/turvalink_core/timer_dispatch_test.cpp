/*
 * Tests the timer queue on plain numbers, then the dispatcher that runs timers and delivers posted
 * window messages. The manual tests move a fake clock and call DispatchDue themselves, so their
 * steps are exact; the event thread tests use the real clock and need deadlines and tolerances. A
 * timer callback runs with the library lock held and may post a result, which reaches the window
 * callback once the lock is free. Dispatcher and support window are shared state, so the tests
 * that use them reset the dispatcher at the end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "clock/fake_clock.h"
#include "events/event_dispatcher.h"
#include "events/library_lock.h"
#include "events/support_window.h"
#include "events/timer_queue.h"

namespace turvalink {
namespace {

using namespace std::chrono_literals;

TEST(TimerQueueTest, PeriodicTimersNeverFireInBursts) {
  TimerQueue q;
  const TimerId a = q.Add(2000, 0);
  const TimerId b = q.Add(500, 0);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(q.NextDue(), 500u);
  EXPECT_EQ(q.PopDue(499), 0u);
  EXPECT_EQ(q.PopDue(500), b);
  EXPECT_EQ(q.NextDue(), 1000u);  // on its cadence
  // The library was busy for 7 s: each timer fires once, then a whole period later.
  EXPECT_EQ(q.PopDue(9000), b);
  // The earlier due time wins: b was due at 1000, a at 2000. Both are rescheduled from 9000, which
  // gives 9500 and 11000.
  EXPECT_EQ(q.PopDue(9000), a);
  EXPECT_EQ(q.PopDue(9000), 0u);
  EXPECT_EQ(q.NextDue(), 9500u);
  EXPECT_TRUE(q.Remove(b));
  EXPECT_FALSE(q.Remove(b));
  EXPECT_EQ(q.NextDue(), 11000u);
  EXPECT_FALSE(q.Contains(0));
}

class ManualDispatchTest : public ::testing::Test {
 protected:
  // clock_ is a member, so the fake clock is in place before this body runs and outlives the
  // destructor's body.
  ManualDispatchTest() { Events().UseManualDispatch(); }
  ~ManualDispatchTest() override {
    TheSupportWindow().Destroy();
    Events().Reset();
  }
  ScopedFakeClock clock_;
};

// True when another thread can take the library lock right now.
bool LibraryLockIsFree() {
  // The question has to come from a second thread: the holder's own try_lock would succeed on a
  // recursive lock and is undefined on a plain mutex. The join makes reading the flag free of a
  // race.
  bool free = false;
  std::thread([&] {
    if (LibraryLock().try_lock()) {
      free = true;
      LibraryLock().unlock();
    }
  }).join();
  return free;
}

TEST_F(ManualDispatchTest, TimersRunUnderTheLibraryLockAndPostsOutsideIt) {
  std::vector<std::string> order;
  bool lockFreeInTimer = true;
  bool lockFreeInHost = false;
  // The window callback captures nothing, so it reaches this test's locals through statics that
  // are set on every run.
  static std::vector<std::string>* gOrder;
  static bool* gLockFreeInHost;
  gOrder = &order;
  gLockFreeInHost = &lockFreeInHost;
  void* window = TheSupportWindow().Create([](void*, uint32_t message, uintptr_t wParam, intptr_t) -> intptr_t {
    *gLockFreeInHost = LibraryLockIsFree();
    gOrder->push_back("post " + std::to_string(message) + " " + std::to_string(static_cast<int32_t>(wParam)));
    return 1;
  });
  ASSERT_NE(window, nullptr);

  const TimerId id = Events().SetTimer(2000, [&](TimerId) {
    lockFreeInTimer = LibraryLockIsFree();
    order.push_back("tick");
    TheSupportWindow().PostResult(-42, "line");
  });
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Events().DispatchDue(), 0);
  clock_->Advance(2000);
  // The one counts the timer alone, although the post it made is delivered within the same call.
  EXPECT_EQ(Events().DispatchDue(), 1);
  EXPECT_FALSE(lockFreeInTimer);
  EXPECT_TRUE(lockFreeInHost);
  EXPECT_EQ(order, (std::vector<std::string>{"tick", "post 1128 -42"}));

  // Late by three periods: one tick.
  clock_->Advance(6500);
  // The clock stands at 8500, past the due times 4000, 6000 and 8000.
  EXPECT_EQ(Events().DispatchDue(), 1);
  EXPECT_TRUE(Events().KillTimer(id));
  EXPECT_FALSE(Events().KillTimer(id));
  clock_->Advance(5000);
  // At 13500 the timer would have been due again, so the zero shows that the kill held.
  EXPECT_EQ(Events().DispatchDue(), 0);
}

TEST_F(ManualDispatchTest, AOneShotTimeOutKillsItselfAndSetTimerCanFail) {
  int fired = 0;
  // Declared before the callback so that it can be captured by reference; under manual dispatch
  // the callback cannot run before the assignment.
  TimerId id = 0;
  id = Events().SetTimer(30000, [&](TimerId self) {
    ++fired;
    EXPECT_EQ(self, id);
    Events().KillTimer(self);
  });
  clock_->Advance(30000);
  Events().DispatchDue();
  clock_->Advance(60000);
  Events().DispatchDue();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(Events().IsTimerSet(id));

  Events().FailNextSetTimer();
  // The forced failure is used up by one call, and 0 is the id that reports it.
  EXPECT_EQ(Events().SetTimer(2000, [](TimerId) {}), 0u);
  EXPECT_NE(Events().SetTimer(2000, [](TimerId) {}), 0u);
}

TEST_F(ManualDispatchTest, NoWindowNothingPostedAndADestroyedWindowLosesItsQueue) {
  EXPECT_EQ(TheSupportWindow().Create(nullptr), nullptr);
  TheSupportWindow().PostResult(-15, "x");
  EXPECT_EQ(Events().PendingPosts(), 0u);

  static int delivered;
  delivered = 0;
  TheSupportWindow().Create([](void*, uint32_t, uintptr_t, intptr_t) -> intptr_t { return ++delivered; });
  TheSupportWindow().PostResult(-15, "x");
  TheSupportWindow().PostResult(-45, "y");
  EXPECT_EQ(Events().PendingPosts(), 2u);
  EXPECT_TRUE(TheSupportWindow().Destroy());
  EXPECT_EQ(Events().PendingPosts(), 0u);
  Events().DispatchDue();
  EXPECT_EQ(delivered, 0);
}

// The event thread on the real clock: timers run while nobody calls the library, wait while an
// export holds the lock, and do not catch up in a burst afterwards.
TEST(EventThreadTest, TimersRunOnTheirOwnAndWaitForExports) {
  Events().Reset();
  std::atomic<int> ticks{0};
  std::atomic<bool> onOtherThread{false};
  const auto caller = std::this_thread::get_id();
  const TimerId id = Events().SetTimer(20, [&](TimerId) {
    onOtherThread = std::this_thread::get_id() != caller;
    ++ticks;
  });
  ASSERT_NE(id, 0u);
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (ticks < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  ASSERT_GE(ticks.load(), 3);
  EXPECT_TRUE(onOtherThread);

  int held;
  std::chrono::steady_clock::time_point released;
  {
    LibraryGuard exportRunning;
    held = ticks;
    std::this_thread::sleep_for(200ms);
    // Ten periods of 20 ms pass under the lock without a tick.
    EXPECT_EQ(ticks.load(), held);
    released = std::chrono::steady_clock::now();
  }
  std::this_thread::sleep_for(30ms);
  const int after = ticks;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - released);
  // After about 30 ms the limit is 2 + 30 / 20 = 3 ticks, while catching up on the held time would
  // add about ten.
  EXPECT_LE(after - held, 2 + static_cast<int>(elapsed.count() / 20)) << "a burst of late ticks";
  EXPECT_TRUE(Events().KillTimer(id));
  Events().Reset();
}

TEST(EventThreadTest, PostsReachTheHostOnTheEventThreadWithPointerSizedParameters) {
  Events().Reset();
  static std::atomic<int> calls;
  static std::atomic<intptr_t> text;
  static std::atomic<uintptr_t> result;
  calls = 0;
  void* window = TheSupportWindow().Create([](void*, uint32_t message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
    if (message == kSupportMessage) {
      // Both values are stored before the count goes up, so a test thread that sees the count can
      // read them.
      result = wParam;
      text = lParam;
      ++calls;
    }
    return 1;
  });
  ASSERT_NE(window, nullptr);
  static const char kLine[] = "the line";
  {
    LibraryGuard exportRunning;  // a post from inside an export is delivered after it
    TheSupportWindow().PostResult(-15, kLine);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls.load(), 0);
  }
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (calls == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
  ASSERT_EQ(calls.load(), 1);
  EXPECT_EQ(static_cast<int32_t>(result.load()), -15);
  // Widening through an unsigned 32-bit value would give 4294967281 here on a 64-bit build.
  EXPECT_EQ(static_cast<intptr_t>(result.load()), -15);  // sign-extended to the full width
  EXPECT_EQ(reinterpret_cast<const char*>(text.load()), kLine);
  TheSupportWindow().Destroy();
  Events().Reset();
}

}  // namespace
}  // namespace turvalink
