#pragma once
// Fault injection at every file operation: the Nth change that the file layer makes to the file
// system fails, or the process ends just before it as if it had been killed.
#include <functional>
#include <string>

#include "fs/fault_hook.h"

namespace fumetra::testing {

// The number of file operations the action makes (it runs normally).
int CountFileOperations(const std::function<void()>& action);

struct InjectedFailure {
  bool reached = false;  // false: the action made fewer than n operations
  fs::WriteStep step{};
  std::string path;
};
// Runs the action with its nth operation failing (counting from 1). The action handles what its
// code throws.
InjectedFailure RunFailingAt(int n, const std::function<void()>& action);

// Runs the action in a child process that ends at once just before its nth operation, leaving the
// files as a crash there would. True when the child ended there; false when it finished first.
bool RunKilledAt(int n, const std::function<void()>& action);

// A readable name of a step, for messages.
const char* StepName(fs::WriteStep step);

}  // namespace fumetra::testing
