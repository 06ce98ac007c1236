#pragma once
// The procedures behind the exports of the same names (each export holds the library lock
// around its call). Results are SmokeMeterResult codes.
#include <cstdint>

namespace turvalink {

int RunWarmUp(uint8_t* state);
void WarmUpTimeout();
int RunAutoZero();
int RunCalibrateVolt(double low, double high, double referenceVolts);
int RunCalibrateOpa(double filterK, uint8_t* step);
void CalibrateOpaTimeout();
int RunControlCalibrationOpa(double* k, uint8_t* step);
void ControlCalibrationTimeout();

// Closing or resetting during a reference-filter calibration: puts back the saturation it had set
// to 0 (the device keeps it in its settings memory) and ends the calibration.
void AbandonCalibration();

// Saturation into E2 word 27 with the RC filter switched on once so the device takes it (and off
// again when it was off); a value the word cannot hold is refused with -27. A failed write is
// reported even though the RC-filter commands still run.
int StoreSaturation(double value);

}  // namespace turvalink
