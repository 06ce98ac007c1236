#pragma once
// No exception crosses the plug-in boundary: each export runs its body through GuardedCall, which
// answers the given failure value (tErrDesconhecido for a result code) when the body throws.
#include <string>
#include <utility>

namespace fumetra::boundary {

template <class R, class F>
R GuardedCall(R failure, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    return failure;
  }
}

template <class F>
void GuardedCall(F&& body) noexcept {
  try {
    std::forward<F>(body)();
  } catch (...) {
  }
}

// A borrowed boundary text as an owned one (null reads as empty).
inline std::string TextFromBoundary(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace fumetra::boundary
