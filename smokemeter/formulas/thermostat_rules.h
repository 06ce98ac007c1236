#pragma once
// The thermostat's rules: supervision of the supply voltage and the status bits (a fault must be
// seen on two supervision ticks in a row), and the heater control with its lock-out.
#include <cstdint>

namespace turvalink {

// The report of one supervision reading: 0, or the code to post.
class SupplySupervision {
 public:
  // A failed analog read: 0 the first time in a row, the read's code after that.
  int ReadFailed(int code);
  // A voltage: -42 below and -43 above the bounds from the second tick in a row on.
  int Voltage(double volts, double low, double high);

 private:
  int failedReads_ = 0;
  int outOfBounds_ = 0;
};

class StatusSupervision {
 public:
  int ReadFailed(int code);
  // Bit 0 missing twice in a row gives -32; for models '1' and '2' bit 1 as well.
  int Status(uint8_t status, bool firstFamily);

 private:
  int failedReads_ = 0;
  int missingBit0_ = 0;
  int missingBit1_ = 0;
};

enum class HeaterAction { Keep, SwitchOff, SwitchOn, LockOut };

struct HeaterInputs {
  bool heaterOn = false;
  double chamberC = 0.0;  // whole degrees
  double tempLow = 90.0;
  double tempHigh = 95.0;
  bool firstFamily = true;     // models '1' and '2'
  int64_t msSinceOn = 0;       // since the heaters went on
  int64_t msSinceOff = 0;      // since they went off
  int warmUpLimitMs = 240000;
};

inline constexpr int64_t kHeatersOffLimitMs = 210000;

// Off above the upper limit, on below the lower one; models '1' and '2' lock the heaters out when
// they stay on longer than the warm-up limit, or off for more than 210 s while the chamber stays
// at or above the lower limit.
HeaterAction DecideHeaters(const HeaterInputs& in);

}  // namespace turvalink
