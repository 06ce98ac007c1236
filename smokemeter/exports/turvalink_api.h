/* The smokemeter library's interface: the 74 functions that Turvalink_2.so exports, as the
 * station's opacimeter driver binds them. C11 and C++ alike.
 *
 * Every function runs on the calling thread. Status results are 0 or a negative code (-3 to -46);
 * the quantity readers return their value and give the code through an out-argument.
 * Background results (warm-up and calibration time-outs, supply and status warnings) reach the
 * host's window procedure as message TURVALINK_SUPPORT_MESSAGE (1128): the first parameter is the
 * result, the second the address of its trace text. It is called on the library's event thread,
 * never while a library function runs.
 *
 * Own replacements of the OLE Automation types of the VB entries: TurvalinkSafeArray (a host
 * fills it in and passes the address of a pointer to it) and TurvalinkText (a length-prefixed,
 * zero-terminated byte string owned by the library). */
#ifndef TURVALINK_API_H
#define TURVALINK_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TURVALINK_API __attribute__((visibility("default")))

#define TURVALINK_SUPPORT_MESSAGE 1128
#define TURVALINK_SERVICE_ACCESS_CODE 0x5A17C3E9

/* The host's window procedure: window, message, two pointer-sized parameters. */
typedef intptr_t (*TurvalinkWindowProc)(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

/* One dimension of a safe array: its element count and lower bound. */
typedef struct TurvalinkSafeArrayBound {
  uint32_t elements;
  int32_t lowerBound;
} TurvalinkSafeArrayBound;

/* A safe array of one or two dimensions; bounds[0] is dimension 1. The data is laid out as a C
 * array: bytes[32][4] is dimension 1 of 32 and dimension 2 of 4 elements, the last dimension
 * varying fastest. */
typedef struct TurvalinkSafeArray {
  uint16_t dimensions;
  uint16_t features;
  uint32_t elementSize;
  uint32_t locks;
  void* data;
  TurvalinkSafeArrayBound bounds[2];
} TurvalinkSafeArray;

/* A text: the bytes, preceded in memory by their count (uint32_t) and followed by a zero. */
typedef char* TurvalinkText;

/* Lifecycle, hidden settings and VB entries. */
TURVALINK_API int InitSmokeMeter(int instance, const char* port, TurvalinkWindowProc windowProc, void** outWindow,
                                 int* outMessage);
TURVALINK_API int EndSmokeMeter(int timeMs);
TURVALINK_API int ResetSmokeMeter(void);
TURVALINK_API int DummyFunc(int accessCode, int settingType, int* value);
TURVALINK_API int VBGetAnalogAll(TurvalinkSafeArray** values);
TURVALINK_API int VBGetAnalogRaw(TurvalinkSafeArray** values);
TURVALINK_API int VBGetE2Value(int address, TurvalinkSafeArray** bytes);
TURVALINK_API int VBSetE2Value(int address, TurvalinkSafeArray** bytes);
TURVALINK_API int VBGetE2(TurvalinkSafeArray** bytes);
TURVALINK_API int VBGetMeasure(int measureFlags, TurvalinkSafeArray** values);
TURVALINK_API TurvalinkText VBGetDebugDescr(const char* text);
TURVALINK_API uint32_t VBGetTime(void);
TURVALINK_API int VBMessageLoop(void);
TURVALINK_API double VBGetVariable(int16_t index);
TURVALINK_API int VBGetOpacity(int light, double* k, double* n, TurvalinkSafeArray** switches, TurvalinkSafeArray** values);

/* Device settings, outputs and stored data. */
TURVALINK_API int GetCommTimeout(int* timeoutMs, int* attempts);
TURVALINK_API int SetCommTimeout(int timeoutMs, int attempts);
TURVALINK_API int GetVoltageBounds(double* low, double* high);
TURVALINK_API void SetVoltageBounds(double low, double high);
TURVALINK_API int EnableFormula(int on);
TURVALINK_API int GetOpacBounds(int16_t* lowest, int16_t* highest);
TURVALINK_API int ReadDuration(int16_t* byte, int16_t* value);
TURVALINK_API int SetSaturation(double value);
TURVALINK_API int SetRCFilter(int on);
TURVALINK_API int GetKRC(double* krc);
TURVALINK_API int SetKRC(double krc);
TURVALINK_API int SetChamberCod(uint32_t code);
TURVALINK_API int GetChamberCod(int* code);
TURVALINK_API int SetModel(char model);
TURVALINK_API int GetModel(char* model);
TURVALINK_API int SetMark(char mark);
TURVALINK_API int GetMark(char* mark);
TURVALINK_API int GetFreeInfo(char* text21);
TURVALINK_API int SetFreeInfo(const char* text20);
TURVALINK_API int GetTempRange(int* low, int* high);
TURVALINK_API int SetTempRange(int a, int b);
TURVALINK_API int GetCalibrationControl(char* stamp12);
TURVALINK_API int SetCalibrationControl(void);
TURVALINK_API int GetNextControl(char* date7);
TURVALINK_API int SetNextControl(const char* ddmmyy);
TURVALINK_API double GetRPMDiv(void);
TURVALINK_API int SetRPMDiv(double divisor);
TURVALINK_API int16_t GetLight(int* code);
TURVALINK_API int SetLight(int16_t on);
TURVALINK_API int16_t GetValve(int* code);
TURVALINK_API int SetValve(int16_t on);
TURVALINK_API int16_t GetFilter(int* code);
TURVALINK_API int SetFilter(int16_t on);
TURVALINK_API int16_t GetFan(int* code);
TURVALINK_API int SetFan(int16_t on);
TURVALINK_API int16_t GetHeaters(int* code);
TURVALINK_API int SetHeaters(int16_t on);
TURVALINK_API int16_t GetRCHW(int* code);
TURVALINK_API int SetRCHW(int16_t on);

/* Quantities. */
TURVALINK_API int GetMeasure(int measureFlags, double* first, double* second, double* third, double* fourth);
TURVALINK_API double GetVoltage(int* code);
TURVALINK_API double GetSmokeTemp(int* code);
TURVALINK_API double GetEnvTemp(int* code);
TURVALINK_API double GetPressure(int* code);
TURVALINK_API double GetChamberTemp(int* code);
TURVALINK_API double GetEngineTemp(int* code);
TURVALINK_API double GetOpaKm1(int* code, int useDeviceLight);
TURVALINK_API double GetOpaPer(int* code, int useDeviceLight);
TURVALINK_API int GetOpacity(int light, double* k, double* n, const int16_t* switches, const double* values);
TURVALINK_API int GetRPM(double* rpm, int hold);
TURVALINK_API int StartRPMFilter(void);
TURVALINK_API int StopRPMFilter(void);
TURVALINK_API int PressureAutozero(void);

/* Procedures. */
TURVALINK_API int WarmUp(uint8_t* state);
TURVALINK_API int AutoZero(void);
TURVALINK_API int CalibrateVolt(double low, double high, double referenceVolts);
TURVALINK_API int CalibrateOpa(double filterK, uint8_t* step);
TURVALINK_API int ControlCalibrationOpa(double* k, uint8_t* step);
TURVALINK_API int GetOpaRef(double* k);

#ifdef __cplusplus
}
#endif

#endif /* TURVALINK_API_H */
