/*
 * Checks the real clock in real time, and the scripted one by a polling loop that runs in virtual
 * time.
 */
#include <gtest/gtest.h>

#include "runtime/runtime.h"
#include "support/fake_runtime.h"

namespace {

TEST(SystemRuntime, TickIsMonotonicAndNeverZero) {
  auto& rt = fumetra::runtime::System();
  const uint64_t a = rt.TickMs();
  rt.Sleep(5);
  const uint64_t b = rt.TickMs();
  EXPECT_GT(a, 0u);
  EXPECT_GE(b, a + 5);
}

TEST(FakeRuntime, WaitLoopEndsByScriptedActionInVirtualTime) {
  fumetra::testing::FakeRuntime fake;
  auto& rt = fumetra::runtime::Current();
  bool loop = true;
  fake.AfterMs(1200, [&] { loop = false; });  // the operator presses Cancel at t = 1.2 s
  const uint64_t start = rt.TickMs();
  // The ten-minute bound only ends a loop the action failed to stop; the action at 1200 ms should
  // come first.
  while (loop && rt.TickMs() - start < 600000) {
    rt.Pump();
    rt.Sleep(1);
  }
  EXPECT_FALSE(loop);
  EXPECT_NEAR(static_cast<double>(rt.TickMs() - start), 1200.0, 2.0);
}

}  // namespace
