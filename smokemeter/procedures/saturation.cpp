/*
 * Stores a saturation in the device and switches the RC filter so that it takes effect, then
 * leaves the filter as it was found.
 */
#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/traced_call.h"
#include "formulas/e2_words.h"
#include "library_state.h"
#include "procedures/procedures.h"
#include "smoke_meter_result.h"

namespace turvalink {

int StoreSaturation(double value) {
  TracedCall trace(kLevelStored, call::kSetSaturation);
  if (!IsValidSaturation(value)) return trace.Exit(kSmBadArgument, "(%4.2lf)", {value});
  LibraryState& s = State();
  const bool filterWasOn = s.gbRCFilter != 0;
  const int written = WriteE2(e2::kSaturation, EncodeSaturation(value));
  if (written == kSmOk) s.gdSaturation = value;
  // The device takes the new saturation when its RC filter is switched on.
  int result = RCFilterOn();
  // When the filter was off before, the result of the off command replaces that of the on command.
  if (!filterWasOn) result = RCFilterOff();
  if (written != kSmOk) result = written;
  return trace.Exit(result, "(%4.2lf)", {value});
}

}  // namespace turvalink
