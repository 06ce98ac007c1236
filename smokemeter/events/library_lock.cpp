#include "events/library_lock.h"

namespace turvalink {

namespace {

// At namespace scope, so it outlives every function-local static (the unload's clean-up uses it).
std::recursive_mutex gLibraryLock;

}  // namespace

std::recursive_mutex& LibraryLock() { return gLibraryLock; }

}  // namespace turvalink
