#include "events/library_lock.h"

namespace turvalink {

std::recursive_mutex& LibraryLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace turvalink
