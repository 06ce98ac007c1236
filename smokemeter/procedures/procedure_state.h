#pragma once
// The state of the procedures: warm-up, the two calibration steps, the four timers and the
// thermostat's counters.
#include <cstdint>

#include "events/timer_queue.h"
#include "formulas/thermostat_rules.h"

namespace turvalink {

enum WarmUpState : uint8_t { kWarmUpIdle = 0, kWarmUpWarming = 1, kWarmUpWarm = 2, kWarmUpFailed = 3, kWarmUpEndNow = 4 };
enum CalibrationStep : uint8_t { kStepStart = 0, kStepWaiting = 1, kStepDone = 2, kStepFailed = 3, kStepAbort = 4 };

inline constexpr uint32_t kThermostatPeriodMs = 2000;
inline constexpr uint32_t kCalibrationTimeoutMs = 30000;

struct ProcedureState {
  uint8_t warmUp = kWarmUpIdle;
  uint64_t warmUpStartMs = 0;
  uint64_t heaterOnMs = 0;
  uint64_t heaterOffMs = 0;

  uint8_t calibrateOpaStep = kStepStart;
  uint8_t controlStep = kStepStart;

  TimerId warmUpTimer = 0;
  TimerId thermostatTimer = 0;
  TimerId calibrationTimer = 0;
  TimerId controlTimer = 0;

  // CalibrateOpa, across its steps. `calibrating` while the saturation and outputs it changed
  // still wait to be put back.
  bool calibrating = false;
  double savedSaturation = 0.0;
  uint8_t savedCalibrationOutputs = 0;
  double filterK = 0.0;
  int lightWithoutFilter = 0;

  // ControlCalibrationOpa.
  uint8_t savedControlOutputs = 0;
  bool measuring = false;
  uint64_t measureStartMs = 0;

  // Thermostat.
  uint32_t ticks = 0;
  SupplySupervision supply;
  StatusSupervision status;
  bool lastAnalogFailed = false;
};

ProcedureState& Procedures();
// Back to the state of a fresh load (tests).
void ResetProcedureState();

// Kills a timer that is set and forgets it: true when it was not set or died.
bool KillProcedureTimer(TimerId& id);

}  // namespace turvalink
