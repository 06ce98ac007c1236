#pragma once
// The library's side of TurvalinkSafeArray: shape queries and checked element access, in the
// manner of the OLE safe-array functions the VB entries were written for.
#include <cstdint>

#include "exports/turvalink_api.h"

namespace turvalink {

// Dimension count and element size; 0 for a null array.
uint16_t SafeArrayDimensions(const TurvalinkSafeArray* array);
uint32_t SafeArrayElementSize(const TurvalinkSafeArray* array);
// Bounds of dimension (1-based); false for a dimension the array does not have.
bool SafeArrayLowerBound(const TurvalinkSafeArray* array, int dimension, int32_t* bound);
bool SafeArrayUpperBound(const TurvalinkSafeArray* array, int dimension, int32_t* bound);
// The element at indices[i] of dimension i + 1 (one index per dimension): false outside the
// bounds or without data.
bool SafeArrayPut(TurvalinkSafeArray* array, const int32_t* indices, const void* value);
bool SafeArrayGet(const TurvalinkSafeArray* array, const int32_t* indices, void* value);
void SafeArrayLock(TurvalinkSafeArray* array);
void SafeArrayUnlock(TurvalinkSafeArray* array);

}  // namespace turvalink
