/*
 * Turns counts into engine speed and smooths dropouts in two independent ways. RpmMemory bridges
 * short zero readings using times shared between Plain and Hold, while RpmFilter slows steep drops
 * once armed by Start. Both rely on the caller passing one consistent millisecond clock.
 */
#include "formulas/engine_speed.h"

#include <algorithm>
#include <cmath>

namespace turvalink {

double RpmFromCount(int count, double divisor) { return std::floor(count / divisor); }

double FloorToTen(double rpm) { return static_cast<double>(static_cast<int64_t>(rpm) / 10 * 10); }

double RpmMemory::Plain(int count, double divisor, int64_t now) {
  const double rpm = RpmFromCount(count, divisor);
  lastPlain_ = rpm;
  lastPlainTime_ = now;
  anyPlain_ = true;
  return std::min(rpm, static_cast<double>(kMaxDeliveredRpm));
}

double RpmMemory::Hold(int count, double divisor, int64_t now) {
  const double rpm = RpmFromCount(count, divisor);
  double delivered = rpm;
  if (rpm == 0.0) {
    // A zero does not renew lastHoldTime_, so a run of zeros is bridged for at most 500 ms after
    // the last non-zero reading.
    if (anyHold_ && now - lastHoldTime_ <= 500) {
      delivered = held_;
    } else {
      held_ = 0.0;
    }
  } else {
    // A recent Plain value is preferred for holding, though this call still delivers its own rpm.
    // Plain 2000 at 0 ms and Hold 1500 at 100 ms deliver 1500; a zero at 600 ms then gives 2000,
    // at 601 ms 0.
    held_ = (anyPlain_ && now - lastPlainTime_ <= 500) ? lastPlain_ : rpm;
    lastHoldTime_ = now;
    anyHold_ = true;
  }
  return std::min(delivered, static_cast<double>(kMaxDeliveredRpm));
}

int RpmFilter::Start() {
  const int previous = state_;
  state_ = 1;
  return previous;
}

int RpmFilter::Stop() {
  const int previous = state_;
  state_ = 0;
  return previous;
}

// State 0 passes values through, 1 takes the next value as reference, and 2 upwards counts calls
// up to 1000000.
double RpmFilter::Apply(double rpm, int64_t now) {
  if (state_ == 0) return rpm;
  if (state_ == 1) {
    reference_ = kept_ = rpm;
    acceptedAt_ = now;
    state_ = 2;
    return rpm;
  }
  if (state_ < 1000000) ++state_;
  // reference_ and acceptedAt_ stay put during a drop, so a lasting low speed is accepted after
  // 2000 ms. From 2000, readings of 150 deliver 1800, 1620, 1458.
  if (rpm < static_cast<double>(0.1f) * reference_ && now - acceptedAt_ <= 2000) {
    kept_ = kept_ - kept_ / 10.0;
    return std::floor(kept_);
  }
  reference_ = kept_ = rpm;
  acceptedAt_ = now;
  return std::floor(rpm);
}

}  // namespace turvalink
