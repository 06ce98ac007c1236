#pragma once
// Engine speed from the device's counts: the divisor, the hold of command 0x92 and the software
// filter that lets a sudden drop decay instead of falling at once.
#include <cstdint>

namespace turvalink {

inline constexpr int kMaxDeliveredRpm = 9999;

// floor(count / divisor).
double RpmFromCount(int count, double divisor);
// Rounded down to a multiple of 10.
double FloorToTen(double rpm);

// The memories of commands 0x83 and 0x92 (times in milliseconds of the library clock).
class RpmMemory {
 public:
  // Command 0x83: remembers the value uncapped, delivers at most 9999.
  double Plain(int count, double divisor, int64_t now);
  // Command 0x92: a zero within 500 ms of the last non-zero value delivers the held value.
  double Hold(int count, double divisor, int64_t now);

 private:
  double lastPlain_ = 0.0;
  int64_t lastPlainTime_ = 0;
  bool anyPlain_ = false;
  double held_ = 0.0;
  int64_t lastHoldTime_ = 0;
  bool anyHold_ = false;
};

class RpmFilter {
 public:
  // Arms the filter; the previous state.
  int Start();
  // Switches it off; the previous state.
  int Stop();
  int State() const { return state_; }
  double Apply(double rpm, int64_t now);

 private:
  int state_ = 0;
  double reference_ = 0.0;
  double kept_ = 0.0;
  int64_t acceptedAt_ = 0;
};

}  // namespace turvalink
