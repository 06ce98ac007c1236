#pragma once
// What a clean-up of leftovers found and did: one text per finding for the log, and, among them,
// what it could not put right (a removal or a putting back that failed), which the operator reads
// too.
#include <string>
#include <vector>

namespace fumetra::fs {

struct CleanupReport {
  std::vector<std::string> lines;     // every finding, in order
  std::vector<std::string> failures;  // those that failed (also in lines)

  void Done(std::string text) { lines.push_back(std::move(text)); }
  void Failed(std::string text) {
    failures.push_back(text);
    lines.push_back(std::move(text));
  }
  void Append(CleanupReport other) {
    for (std::string& line : other.lines) lines.push_back(std::move(line));
    for (std::string& failure : other.failures) failures.push_back(std::move(failure));
  }
};

}  // namespace fumetra::fs
