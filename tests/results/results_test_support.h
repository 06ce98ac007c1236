#pragma once
// Helpers of the result-record suites: fixtures, a locale switch and external checkers.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace fumetra::testing {

inline std::string ResultsFixture(const std::string& name) {
  return std::string(FUMETRA_SOURCE_DIR) + "/tests/results/fixtures/" + name;
}

// Sets the C library's locale for the scope; Active() is false when the machine lacks it (the tests
// require pt_BR.UTF-8, which scripts/install-deps test generates).
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  bool Active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

// A tool that scripts/install-deps puts on every test machine: a check that needs it fails without
// it rather than passing unchecked.
inline ::testing::AssertionResult ToolInstalled(const std::string& tool) {
  if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << tool << " is missing (scripts/install-deps test installs it)";
}

// Runs a shell command quietly; true when it exits with 0.
inline bool RunsClean(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace fumetra::testing
