/*
 * Holds one process-wide hook that can fail a step before it is done; with none set every step
 * goes ahead.
 */
#include "fs/fault_hook.h"

#include <cerrno>

namespace fumetra::fs {
namespace {

WriteFaultHook& Hook() {
  static WriteFaultHook hook;
  return hook;
}

}  // namespace

void SetWriteFaultHookForTests(WriteFaultHook hook) { Hook() = std::move(hook); }

bool StepAllowed(WriteStep step, const std::string& path) {
  const WriteFaultHook& hook = Hook();
  if (!hook || hook(step, path)) return true;
  errno = EIO;
  return false;
}

}  // namespace fumetra::fs
