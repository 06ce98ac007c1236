#pragma once
// Light level to absorption coefficient k (1/m) and opacity N (%).
namespace turvalink {

struct OpacityCalibration {
  int maxLum = -1;          // light level at zero, -1 before the first auto-zero
  double kRef = 1.72;       // k of the reference filter
  double lightRatio = 1.41; // light without / with the reference filter
  double pathLen = 0.43;    // effective path length for N (m)
};

// The optional corrections: switches and the correction temperature (°C) and pressure (hPa).
struct OpacityCorrections {
  bool temperature = false;
  bool pressure = false;
  double temperatureC = 0.0;
  double pressureHpa = 0.0;
};

struct OpacityResult {
  int code = 0;   // 0, or -33 before the first auto-zero
  double k = 0.0;
  double n = 0.0;
};

OpacityResult ComputeOpacity(int light, const OpacityCalibration& calibration, const OpacityCorrections* corrections);

}  // namespace turvalink
