#pragma once
// Runs the body of an export: under the library lock (no timer procedure runs meanwhile), and
// with no exception crossing the C boundary (one becomes the given failure value).
#include "events/library_lock.h"
#include "library_state.h"

namespace turvalink {

// Whether the library is open far enough for the exports that talk to the opacimeter.
inline bool DriverReady() { return State().giDriverState >= kDriverReady; }

// The only exception the library's code can raise is a failed allocation: it answers -9.
inline constexpr int kExceptionResult = -9;

template <typename Result, typename Body>
Result RunExport(Result onException, Body&& body) {
  try {
    LibraryGuard guard;
    return static_cast<Result>(body());
  } catch (...) {
    return onException;
  }
}

}  // namespace turvalink
