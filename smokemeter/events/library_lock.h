#pragma once
// The library lock. Every export holds it for its whole run, and the event thread holds it while a
// timer procedure runs, so no timer procedure ever runs at the same time as an export. It is
// recursive because an export may call another export (a VB entry wraps its plain export).
// Posts to the host are never delivered while it is held (events/event_dispatcher.h).
#include <mutex>

namespace turvalink {

std::recursive_mutex& LibraryLock();

// Held for the scope of an export.
class LibraryGuard {
 public:
  LibraryGuard() : lock_(LibraryLock()) {}

 private:
  std::lock_guard<std::recursive_mutex> lock_;
};

}  // namespace turvalink
