/*
 * Works on array descriptors that the caller supplies, and allocates or frees nothing. Put and get
 * share Offset, which turns one index per dimension into a byte position or -1, so both refuse an
 * out-of-range index before they touch memory. The lock count is bookkeeping here: element access
 * does not consult it.
 */
#include "exports/safe_array.h"

#include <cstring>

namespace turvalink {

namespace {

// The byte offset of the element, the last dimension varying fastest (as a C array); -1 outside
// the bounds.
int64_t Offset(const TurvalinkSafeArray* array, const int32_t* indices) {
  // The descriptor has room for two bounds, so a larger count would read past them.
  if (array == nullptr || array->data == nullptr || array->dimensions == 0 || array->dimensions > 2) return -1;
  int64_t offset = 0;
  int64_t stride = 1;
  for (int d = array->dimensions - 1; d >= 0; --d) {
    const TurvalinkSafeArrayBound& bound = array->bounds[d];
    // Widened first, because an index minus a negative lower bound can exceed 32 bits.
    const int64_t position = static_cast<int64_t>(indices[d]) - bound.lowerBound;
    if (position < 0 || position >= bound.elements) return -1;
    // With 32 by 4 one-byte elements and lower bounds 0, indices {3, 2} give 2 * 1 + 3 * 4 = 14.
    offset += position * stride;
    stride *= bound.elements;
  }
  return offset * array->elementSize;
}

}  // namespace

uint16_t SafeArrayDimensions(const TurvalinkSafeArray* array) { return array != nullptr ? array->dimensions : 0; }
uint32_t SafeArrayElementSize(const TurvalinkSafeArray* array) { return array != nullptr ? array->elementSize : 0; }

bool SafeArrayLowerBound(const TurvalinkSafeArray* array, int dimension, int32_t* bound) {
  if (array == nullptr || dimension < 1 || dimension > array->dimensions || dimension > 2) return false;
  *bound = array->bounds[dimension - 1].lowerBound;
  return true;
}

bool SafeArrayUpperBound(const TurvalinkSafeArray* array, int dimension, int32_t* bound) {
  if (array == nullptr || dimension < 1 || dimension > array->dimensions || dimension > 2) return false;
  // An empty dimension yields lowerBound - 1, so upper - lower + 1 still gives 0 elements.
  const TurvalinkSafeArrayBound& b = array->bounds[dimension - 1];
  *bound = static_cast<int32_t>(b.lowerBound + static_cast<int64_t>(b.elements) - 1);
  return true;
}

bool SafeArrayPut(TurvalinkSafeArray* array, const int32_t* indices, const void* value) {
  const int64_t offset = Offset(array, indices);
  if (offset < 0) return false;
  // value must hold elementSize bytes; its type is not known here.
  std::memcpy(static_cast<char*>(array->data) + offset, value, array->elementSize);
  return true;
}

bool SafeArrayGet(const TurvalinkSafeArray* array, const int32_t* indices, void* value) {
  const int64_t offset = Offset(array, indices);
  if (offset < 0) return false;
  std::memcpy(value, static_cast<const char*>(array->data) + offset, array->elementSize);
  return true;
}

void SafeArrayLock(TurvalinkSafeArray* array) {
  if (array != nullptr) ++array->locks;
}

void SafeArrayUnlock(TurvalinkSafeArray* array) {
  if (array != nullptr && array->locks > 0) --array->locks;
}

}  // namespace turvalink
