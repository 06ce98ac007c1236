#pragma once
// The engine speeds and the opacity limit typed by the operator for a diesel vehicle.
#include <cstdint>

namespace fumetra::normframework {

struct TConfDiesel {
  uint32_t MLMin = 0;        // idle window, rpm
  uint32_t MLMax = 0;
  uint32_t RotCorte = 0;     // cut-off speed typed as one value, rpm
  uint32_t RotCorteMin = 0;  // cut-off speed typed as a range, rpm
  uint32_t RotCorteMax = 0;
  double OpacMax = 0;        // opacity limit, m-1
};

}  // namespace fumetra::normframework
