/*
 * Judges a warm-up from one set of inputs, keeping no state.
 */
#include "formulas/warm_up_rules.h"

#include "formulas/open_settings.h"

namespace turvalink {

WarmUpOutcome DecideWarmUp(const WarmUpInputs& in) {
  if (IsFirstFamilyModel(in.model)) {
    // Tested before the time limit, so a late but hot or forced warm-up is still Ready.
    if (in.chamberC > in.tempLow || in.forced) return WarmUpOutcome::Ready;
    if (in.elapsedMs > in.limitMs) return WarmUpOutcome::Failed;
    return WarmUpOutcome::Warming;
  }
  if (in.chamberC > 60.0 || in.forced) return WarmUpOutcome::Ready;
  return WarmUpOutcome::Warming;
}

}  // namespace turvalink
