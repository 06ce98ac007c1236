#pragma once
// The quantities from one exchange per source: what GetMeasure, its VB form, the calibration
// check and the single-quantity readers share.
#include <vector>

#include "formulas/opacity.h"

namespace turvalink {

// The opacity calibration and the voltage factor for the current state.
OpacityCalibration CurrentCalibration();
double CurrentVoltFactor();

// Reads what the flags need (analog block, device light, engine speeds), then computes every
// selected quantity in bit order. A failed exchange returns its code and leaves values empty;
// otherwise the result is 0 or the -33 / -34 warning.
int Measure(int flags, std::vector<double>* values);

// The eight values of VBGetAnalogAll: supply voltage, smoke temperature, ambient temperature,
// pressure (0 without a zero), chamber temperature, k, engine temperature, N; the result is the
// opacity's (-33 before the first auto-zero).
int GetAnalogValues(double values[8]);

}  // namespace turvalink
