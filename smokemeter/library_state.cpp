#include "library_state.h"

#include <atomic>
#include <cstring>

namespace turvalink {
namespace {

// Both live for the whole load: statically allocated, so the load cannot fail for want of them.
LibraryState gState;
LibraryBlock gBlock;

}  // namespace

LibraryState& State() { return gState; }
LibraryBlock& Block() { return gBlock; }

void ResetLibraryState() {
  gState = LibraryState{};
  std::memset(&gBlock, 0, sizeof gBlock);
}

void SetReportToDebugger(uint16_t on) {
  std::atomic_ref<uint16_t>(gState.hidden.reportToDebugger).store(on, std::memory_order_relaxed);
}

void SetReportInMessageBox(uint16_t on) {
  std::atomic_ref<uint16_t>(gState.hidden.reportInMessageBox).store(on, std::memory_order_relaxed);
}

bool InServiceWindow(const LibraryState& state) {
  return state.gdServiceLevel >= 2.64 && state.gdServiceLevel <= 3.64;
}

}  // namespace turvalink
