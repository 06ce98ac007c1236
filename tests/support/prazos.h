#pragma once
// Bounds of waits on the real clock in tests. A test waits for its condition, polling, and the bound
// only ends a wait that would never end: it must not be reached by a slow or busy machine (a CI
// runner with two cores under another build), only by a hang.
#include <cstdint>

namespace fumetra::testing {

// Ample for anything a test waits for in one step (a window's start-up, a modal window, a device
// exchange, a timer's first tick), on any machine the suite runs on.
inline constexpr int kPrazoGenerosoMs = 120000;

}  // namespace fumetra::testing
