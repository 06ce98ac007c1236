#pragma once
// The device's own light value (command 0x87): the optional linear formula, and the highest and
// lowest raw values since the last duration read.
#include <cstdint>

namespace turvalink {

struct LightFormula {
  bool on = false;
  double gain = 1.05;
  double offset = -66.0;
};

// The light value handed on: the formula when on (at most 1023), and never below 1.
int DeliveredLight(int raw, const LightFormula& formula);

class LightBounds {
 public:
  // After the duration read: marks that the next reading replaces.
  void Reset();
  // Follows one raw reading (a failed reading counts as 0).
  void Follow(int raw);
  int16_t Highest() const { return highest_; }
  int16_t Lowest() const { return lowest_; }

 private:
  int16_t highest_ = 0;
  int16_t lowest_ = 0;
};

}  // namespace turvalink
