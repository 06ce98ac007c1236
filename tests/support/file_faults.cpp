/*
 * Watches the file layer through its fault hook while an action runs, to count the operations,
 * fail one of them or end a forked child just before it. The count gives the range of n worth
 * trying with the other two.
 */
#include "support/file_faults.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cerrno>
#include <stdexcept>

namespace fumetra::testing {
namespace {

constexpr int kKilledStatus = 77;

// Removes the hook even when the action throws. It clears the hook instead of restoring an earlier
// one, so these must not be nested.
class ScopedHook {
 public:
  explicit ScopedHook(fs::WriteFaultHook hook) { fs::SetWriteFaultHookForTests(std::move(hook)); }
  ~ScopedHook() { fs::SetWriteFaultHookForTests(nullptr); }
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;
};

}  // namespace

int CountFileOperations(const std::function<void()>& action) {
  int count = 0;
  ScopedHook hook([&](fs::WriteStep, const std::string&) { return ++count, true; });
  action();
  return count;
}

InjectedFailure RunFailingAt(int n, const std::function<void()>& action) {
  InjectedFailure failure;
  int count = 0;
  ScopedHook hook([&](fs::WriteStep step, const std::string& path) {
    // Only the nth operation fails. With n = 2 the third goes through again, so the action's own
    // cleanup can work.
    if (++count != n) return true;
    failure = {true, step, path};
    return false;
  });
  action();
  return failure;
}

bool RunKilledAt(int n, const std::function<void()>& action) {
  // Empties the stdio buffers, so the child doesn't inherit pending text and print it a second
  // time.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    int count = 0;
    fs::SetWriteFaultHookForTests([&](fs::WriteStep, const std::string&) {
      // _exit runs no destructors or exit handlers, so nothing tidies up the files, as in a real
      // kill.
      if (++count == n) ::_exit(kKilledStatus);
      return true;
    });
    // An exception must not carry the child back into the test runner; it counts as finishing.
    try {
      action();
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  if (!WIFEXITED(status)) throw std::runtime_error("the child crashed on its own");
  return WEXITSTATUS(status) == kKilledStatus;
}

const char* StepName(fs::WriteStep step) {
  switch (step) {
    case fs::WriteStep::CreateTemporary: return "create temporary";
    case fs::WriteStep::WriteData: return "write";
    case fs::WriteStep::Flush: return "flush";
    case fs::WriteStep::Rename: return "rename";
    case fs::WriteStep::SyncFolder: return "sync folder";
    case fs::WriteStep::SyncFileSystem: return "sync file system";
    case fs::WriteStep::CreateFile: return "create file";
    case fs::WriteStep::CreateFolder: return "create folder";
    case fs::WriteStep::RemoveFile: return "remove file";
    case fs::WriteStep::RemoveFolder: return "remove folder";
    case fs::WriteStep::Link: return "link";
    case fs::WriteStep::SetOwnerAndMode: return "set owner and mode";
  }
  return "?";
}

}  // namespace fumetra::testing
