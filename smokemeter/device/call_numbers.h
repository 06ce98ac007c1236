#pragma once
// The fixed call number of every traced function above the frame layer (the frame layer and the
// port layer number their own calls below 20).
namespace turvalink::call {

enum : int {
  // Device commands.
  kReadStatus = 20, kWriteOutputs, kSetOutputBits, kClearOutputBits, kGetOutputs, kRefreshOutputs,
  kReadAnalog, kReadE2, kWriteE2, kReadChamberCod, kWriteChamberCod, kRCFilterOn, kRCFilterOff,
  kReadOpacity, kReadRPM, kReadRPMHold, kLoadKRC, kStoreKRC,
  // Settings, outputs and stored data.
  kGetCommTimeout = 40, kSetCommTimeout, kGetVoltageBounds, kSetVoltageBounds, kEnableFormula, kGetOpacBounds,
  kReadDuration, kSetSaturation, kSetRCFilter, kGetKRC, kSetKRC, kSetChamberCod, kGetChamberCod, kSetModel,
  kGetModel, kSetMark, kGetMark, kGetFreeInfo, kSetFreeInfo, kGetTempRange, kSetTempRange,
  kGetCalibrationControl, kSetCalibrationControl, kGetNextControl, kSetNextControl, kGetRPMDiv, kSetRPMDiv,
  kGetLight, kSetLight, kGetValve, kSetValve, kGetFilter, kSetFilter, kGetFan, kSetFan, kGetHeaters, kSetHeaters,
  kGetRCHW, kSetRCHW,
  // Quantities.
  kGetMeasure = 80, kGetVoltage, kGetSmokeTemp, kGetEnvTemp, kGetPressure, kGetChamberTemp, kGetEngineTemp,
  kGetOpaKm1, kGetOpaPer, kGetOpacity, kGetRPM, kPressureAutozero, kGetAnalogValues,
  // Procedures.
  kWarmUp = 95, kAutoZero, kCalibrateVolt, kCalibrateOpa, kControlCalibrationOpa, kGetOpaRef, kStartThermostat,
  kStopThermostat, kThermostatTimer, kWarmUpTimeout, kCalibrateOpaTimeout, kControlCalibrationTimeout,
  // Lifecycle and VB entries.
  kInitSmokeMeter = 115, kEndSmokeMeter, kResetSmokeMeter, kVBGetAnalogAll, kVBGetAnalogRaw, kVBGetE2Value,
  kVBSetE2Value, kVBGetE2, kVBGetMeasure,
  kLastCall = kVBGetMeasure,
};
static_assert(kLastCall <= 130, "call numbers run from 0 to 130");

}  // namespace turvalink::call
