#pragma once
// Runs the body of an export: under the library lock (no timer procedure runs meanwhile), and
// with no exception crossing the C boundary (one becomes the given failure value).
#include "events/library_lock.h"

namespace turvalink {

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
