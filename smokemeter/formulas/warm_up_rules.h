#pragma once
// When a warm-up is over: the decision table by model, chamber temperature and time.
#include <cstdint>

namespace turvalink {

enum class WarmUpOutcome { Warming, Ready, Failed };

struct WarmUpInputs {
  char model = '1';
  double chamberC = 0.0;   // whole degrees, 0 when the read failed
  double tempLow = 90.0;   // lower thermostat limit
  bool forced = false;     // the host asked to end the warm-up now
  int64_t elapsedMs = 0;   // since the warm-up started
  int limitMs = 240000;
};

// Models '1' and '2' are ready above the lower limit and fail after the time limit; the other
// models are ready above 60 °C and never fail by time.
WarmUpOutcome DecideWarmUp(const WarmUpInputs& in);

}  // namespace turvalink
