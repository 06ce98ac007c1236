/* The first opacimeter model family's smokemeter library (Turvalink_1) as the station binds it:
 * the same eight functions as Turvalink_2 (turvalink_api.h), except that InitSmokeMeter takes the
 * port name as a length-prefixed short string (a length byte followed by at most 255
 * characters), and the warm-up state, the calibration step and the fan state are 32-bit
 * integers. That library is not part of this system; the station only relies on these types and
 * on the result codes of Turvalink_2. C11 and C++ alike. */
#ifndef TURVALINK1_API_H
#define TURVALINK1_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The host's window procedure, as for Turvalink_2. */
typedef intptr_t (*Turvalink1WindowProc)(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

typedef int (*Turvalink1InitSmokeMeter)(int instance, const unsigned char* portShortString,
                                        Turvalink1WindowProc windowProc, void** outWindow, int* outMessage);
typedef int (*Turvalink1EndSmokeMeter)(int timeMs);
typedef int (*Turvalink1ResetSmokeMeter)(void);
typedef int (*Turvalink1WarmUp)(int32_t* state);
typedef int (*Turvalink1AutoZero)(void);
typedef int (*Turvalink1GetFan)(int32_t* state);
typedef int (*Turvalink1GetMeasure)(int measureFlags, double* first, double* second, double* third, double* fourth);
typedef int (*Turvalink1CalibrateOpa)(double filterK, int32_t* step);

#ifdef __cplusplus
}
#endif

#endif
