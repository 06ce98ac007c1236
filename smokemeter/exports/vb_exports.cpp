// The entries for hosts that pass safe arrays and take texts: thin wrappers of the other exports.
#include <cstdlib>
#include <cstring>

#include "clock/clock.h"
#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/device_memory.h"
#include "device/traced_call.h"
#include "exports/export_call.h"
#include "exports/safe_array.h"
#include "exports/turvalink_api.h"
#include "formulas/e2_words.h"
#include "formulas/measure_flags.h"
#include "library_state.h"
#include "quantities/measure.h"
#include "smoke_meter_result.h"

using namespace turvalink;

namespace {

// The common checks of a one-dimensional array: -14, -3, then the shape (shapeCode when it is
// wrong; 0 skips that check), -8 for a failing bound query, -27 for fewer than minElements.
int CheckVector(TurvalinkSafeArray** array, uint32_t elementSize, int shapeCode, int minElements, int32_t* lower) {
  // The checks run from driver to pointers to shape, so the descriptor is read only once it is
  // known to exist. On success lower holds the first valid index, from which the callers count.
  if (!DriverReady()) return kSmNotInitialised;
  if (array == nullptr || *array == nullptr) return kSmNoArray;
  TurvalinkSafeArray* a = *array;
  // Each caller chooses its own code for a wrong shape: VBGetE2Value passes kSmBadArgument, the
  // others kSmArrayShape.
  if (SafeArrayDimensions(a) != 1 || SafeArrayElementSize(a) != elementSize) return shapeCode;
  int32_t upper = 0;
  if (!SafeArrayLowerBound(a, 1, lower) || !SafeArrayUpperBound(a, 1, &upper)) return kSmSafeArray;
  // Counted in 64 bits, since bounds far apart would overflow an int. Lower 1 and upper 8 give 8
  // elements; a longer array is accepted and its surplus stays untouched.
  if (static_cast<int64_t>(upper) - *lower + 1 < minElements) return kSmBadArgument;
  return kSmOk;
}

// Stores count values one after the other from the lower bound on; -8 at the first failing store.
template <typename T>
int StoreAll(TurvalinkSafeArray* array, int32_t lower, const T* values, int count) {
  for (int i = 0; i < count; ++i) {
    // The index follows the array's own lower bound: with lower 1, the first value goes to element
    // 1. Values stored before a failing one remain.
    const int32_t index = lower + i;
    if (!SafeArrayPut(array, &index, &values[i])) return kSmSafeArray;
  }
  return kSmOk;
}

// The first two elements of an optional vector array of the given element size (zeros when the
// array is absent, ill-shaped or shorter than two).
template <typename T>
void FirstTwo(TurvalinkSafeArray** array, T out[2]) {
  // Zeros come first, so each early return below leaves a defined pair.
  out[0] = out[1] = T{};
  if (array == nullptr || *array == nullptr) return;
  TurvalinkSafeArray* a = *array;
  int32_t lower = 0, upper = 0;
  if (SafeArrayDimensions(a) != 1 || SafeArrayElementSize(a) != sizeof(T) || !SafeArrayLowerBound(a, 1, &lower) ||
      !SafeArrayUpperBound(a, 1, &upper) || static_cast<int64_t>(upper) - lower + 1 < 2) {
    return;
  }
  // Read into a local pair so that a failing second read cannot leave out half filled.
  T values[2];
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t index = lower + i;
    if (!SafeArrayGet(a, &index, &values[i])) return;
  }
  out[0] = values[0];
  out[1] = values[1];
}

// The library's last text.
char* gLastText = nullptr;

}  // namespace

extern "C" {

int VBGetAnalogAll(TurvalinkSafeArray** values) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelService, call::kVBGetAnalogAll);
    if (trace.Refused()) return static_cast<int>(kSmServiceWindow);
    int32_t lower = 0;
    // An array that cannot take eight doubles is refused before GetAnalogValues runs.
    int result = CheckVector(values, sizeof(double), kSmArrayShape, 8, &lower);
    if (result == kSmOk) {
      double analog[8] = {};
      result = GetAnalogValues(analog);
      // kSmNoZero still delivers values: they are stored and the code is passed on, unless a
      // failing store replaces it.
      if (result == kSmOk || result == kSmNoZero) {
        const int stored = StoreAll(*values, lower, analog, 8);
        if (stored != kSmOk) result = stored;
      }
    }
    return trace.Exit(result, "()");
  });
}

int VBGetAnalogRaw(TurvalinkSafeArray** values) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelService, call::kVBGetAnalogRaw);
    if (trace.Refused()) return static_cast<int>(kSmServiceWindow);
    int32_t lower = 0;
    // The elements here are int16_t and seven suffice, against the eight doubles of
    // VBGetAnalogAll.
    int result = CheckVector(values, sizeof(int16_t), kSmArrayShape, 7, &lower);
    if (result == kSmOk) {
      AnalogBlock block;
      result = ReadAnalog(&block);
      if (result == kSmOk) result = StoreAll(*values, lower, block.channel.data(), 7);
    }
    return trace.Exit(result, "()");
  });
}

int VBGetE2Value(int address, TurvalinkSafeArray** bytes) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelService, call::kVBGetE2Value);
    if (trace.Refused()) return static_cast<int>(kSmServiceWindow);
    int32_t lower = 0;
    int result = CheckVector(bytes, 1, kSmBadArgument, 4, &lower);
    if (result == kSmOk) {
      E2Word word{};
      result = ReadE2(address, &word);
      // The array is written only after a successful read, so a failed one leaves the host's bytes
      // as they were.
      if (result == kSmOk) result = StoreAll(*bytes, lower, word.data(), 4);
    }
    return trace.Exit(result, "(%d)", {address});
  });
}

int VBSetE2Value(int address, TurvalinkSafeArray** bytes) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelService, call::kVBSetE2Value);
    if (trace.Refused()) return static_cast<int>(kSmServiceWindow);
    int32_t lower = 0;
    int result = CheckVector(bytes, 1, kSmArrayShape, 4, &lower);
    if (result == kSmOk) {
      E2Word word{};
      // All four bytes are collected before the write; a failing element ends the loop, and no
      // partial word reaches WriteE2.
      for (int32_t i = 0; i < 4 && result == kSmOk; ++i) {
        const int32_t index = lower + i;
        if (!SafeArrayGet(*bytes, &index, &word[static_cast<size_t>(i)])) result = kSmSafeArray;
      }
      if (result == kSmOk) result = WriteE2(address, word);
    }
    return trace.Exit(result, "(%d)", {address});
  });
}

int VBGetE2(TurvalinkSafeArray** bytes) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelService, call::kVBGetE2);
    if (trace.Refused()) return static_cast<int>(kSmServiceWindow);
    const auto exit = [&](int result) { return trace.Exit(result, "()"); };
    if (!DriverReady()) return exit(kSmNotInitialised);
    if (bytes == nullptr || *bytes == nullptr) return exit(kSmNoArray);
    TurvalinkSafeArray* a = *bytes;
    // CheckVector handles one dimension, so the checks are spelled out here in its order: driver,
    // pointers, shape, bounds, extents.
    if (SafeArrayDimensions(a) != 2 || SafeArrayElementSize(a) != 1) return exit(kSmBadArgument);
    int32_t lower1 = 0, upper1 = 0, lower2 = 0, upper2 = 0;
    if (!SafeArrayLowerBound(a, 1, &lower1) || !SafeArrayUpperBound(a, 1, &upper1) || !SafeArrayLowerBound(a, 2, &lower2) ||
        !SafeArrayUpperBound(a, 2, &upper2)) {
      return exit(kSmSafeArray);
    }
    // Dimension 1 must have room for kE2WordCount words and dimension 2 for the 4 bytes of each.
    if (static_cast<int64_t>(upper2) - lower2 + 1 < 4 || static_cast<int64_t>(upper1) - lower1 + 1 < kE2WordCount) {
      return exit(kSmBadArgument);
    }
    int result = kSmOk;
    SafeArrayLock(a);
    // A failure ends both loops through their conditions rather than by a return, so the unlock
    // below still runs and the count balances. Words stored before the failure stay in the array.
    for (int w = 0; w < kE2WordCount && result == kSmOk; ++w) {
      E2Word word{};
      result = ReadE2(w, &word);
      for (int b = 0; b < 4 && result == kSmOk; ++b) {
        const int32_t indices[2] = {lower2 + w, lower1 + b};
        if (!SafeArrayPut(a, indices, &word[static_cast<size_t>(b)])) result = kSmSafeArray;
      }
    }
    SafeArrayUnlock(a);
    return exit(result);
  });
}

int VBGetMeasure(int measureFlags, TurvalinkSafeArray** values) {
  return RunExport<int>(kExceptionResult, [&] {
    TracedCall trace(kLevelExport, call::kVBGetMeasure);
    const auto exit = [&](int result) { return trace.Exit(result, "(%d)", {measureFlags}); };
    if (!DriverReady()) return exit(kSmNotInitialised);
    if (values == nullptr || *values == nullptr) return exit(kSmNoArray);
    TurvalinkSafeArray* a = *values;
    if (SafeArrayDimensions(a) != 1 || SafeArrayElementSize(a) != sizeof(double)) return exit(kSmArrayShape);
    int32_t lower = 0;
    // No minimum length is asked for, as the number of values depends on the flags: three
    // quantities for an array of two store two values and then end in kSmSafeArray.
    if (!SafeArrayLowerBound(a, 1, &lower)) return exit(kSmSafeArray);
    double measured[16] = {};
    // The array mode bit is added for this call alone; the count below uses the host's flags
    // without it.
    int result = GetMeasure(measureFlags | measure::kArrayMode, measured, nullptr, nullptr, nullptr);
    // kSmNoZero and kSmNoPressureZero count as usable: the values are stored and the code still
    // reaches the host, unless a store fails.
    if (result == kSmOk || result == kSmNoZero || result == kSmNoPressureZero) {
      const int stored = StoreAll(a, lower, measured, CountQuantityBits(measureFlags));
      if (stored != kSmOk) result = stored;
    }
    return exit(result);
  });
}

TurvalinkText VBGetDebugDescr(const char* text) {
  return RunExport<TurvalinkText>(nullptr, [&]() -> TurvalinkText {
    // A null text gives an empty one. When malloc fails the result is null and the previous text
    // stays valid.
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    // A text of "abc" takes 4 + 3 + 1 = 8 bytes: the count 3, the letters and the zero. The host
    // gets the address 4 bytes into the block.
    auto* block = static_cast<char*>(std::malloc(sizeof(uint32_t) + length + 1));
    if (block == nullptr) return nullptr;
    const auto count = static_cast<uint32_t>(length);
    std::memcpy(block, &count, sizeof count);
    if (length > 0) std::memcpy(block + sizeof count, text, length);
    block[sizeof count + length] = '\0';
    // Freed only after the copy, so the host may pass the previous text in. Stepping back by the
    // size of the count recovers the pointer malloc gave. The previous text is invalid from here
    // on, and the host must not free either one.
    if (gLastText != nullptr) std::free(gLastText - sizeof(uint32_t));
    gLastText = block + sizeof count;
    return gLastText;
  });
}

// Runs without RunExport, a trace or a driver check.
uint32_t VBGetTime(void) { return LibClockMs32(); }

// Timers and posts run on the library's own event thread here, so there is nothing to pump.
int VBMessageLoop(void) { return 0; }

// Reads the current state and needs no ready driver. Index 5 is the highest light value and 6 the
// lowest, the reverse of the order in GetOpacBounds. An unknown index gives 0.0, which looks the
// same as a stored zero.
double VBGetVariable(int16_t index) {
  return RunExport<double>(0.0, [&] {
    const LibraryState& s = State();
    switch (index) {
      case 0: return s.gdFormulaOffset;
      case 1: return s.gdFormulaGain;
      case 2: return s.gdSpare1;
      case 3: return s.gdSpare2;
      case 4: return s.gdSaturation;
      case 5: return static_cast<double>(Memory().lightBounds.Highest());
      case 6: return static_cast<double>(Memory().lightBounds.Lowest());
      case 7: return static_cast<double>(s.gbFormulaOn);
      default: return 0.0;
    }
  });
}

int VBGetOpacity(int light, double* k, double* n, TurvalinkSafeArray** switches, TurvalinkSafeArray** values) {
  return RunExport<int>(kExceptionResult, [&] {
    if (!DriverReady()) return static_cast<int>(kSmNotInitialised);
    int16_t sw[2];
    double corr[2];
    // Both arrays are optional: a missing or unfit one becomes a pair of zeros instead of an
    // error, so GetOpacity gets two complete pairs either way.
    FirstTwo(switches, sw);
    FirstTwo(values, corr);
    return GetOpacity(light, k, n, sw, corr);
  });
}

}  // extern "C"
