#pragma once
// What the device commands remember besides the library state: the last good analog block, the
// highest and lowest device light values, and the engine-speed memories and filter.
#include "formulas/channels.h"
#include "formulas/engine_speed.h"
#include "formulas/light_value.h"

namespace turvalink {

struct DeviceMemory {
  AnalogBlock analogCache;
  LightBounds lightBounds;
  RpmMemory rpm;
  RpmFilter rpmFilter;
};

DeviceMemory& Memory();
// Back to the state of a fresh load (tests).
void ResetDeviceMemory();

}  // namespace turvalink
