#pragma once
// The library-wide state of the smokemeter library: one set per process, zeroed at load except
// the hidden settings' load values. The g-prefixed names carry their type letter (i int, d double,
// b byte flag, c character, h handle). Tests put everything back with ResetLibraryState().
//
// Exports and timer procedures read and write this state only while they hold the library lock
// (events/library_lock.h); the port threads never touch it.
#include <cstddef>
#include <cstdint>

namespace turvalink {

// How far the library is open.
enum DriverState : int {
  kDriverClosed = 0,
  kDriverWindowMade = 20,  // support window made, port not yet open
  kDriverPortOpen = 30,    // the frame layer accepts traffic from here on
  kDriverReady = 40,
};

inline constexpr int kMessageRingSlots = 16;
inline constexpr int kTraceLineSize = 256;

// The block of texts and trace buffers allocated at load (4416 bytes, in this order).
struct LibraryBlock {
  char freeInfo[32];           // 20 characters and a terminating zero (E2 words 22 to 26)
  char calibrationStamp[16];   // ddmmyyhhmm and a terminating zero (E2 words 13 to 15)
  char nextControl[16];        // dd/mm/yy and a terminating zero (E2 words 19 and 20)
  char messageRing[kMessageRingSlots][kTraceLineSize];  // MessageRing: the posted trace lines
  char currentLine[kTraceLineSize];                     // the trace line being built
};
static_assert(sizeof(LibraryBlock) == 4416, "LibraryBlock keeps its documented size");
static_assert(offsetof(LibraryBlock, messageRing) == 64 && offsetof(LibraryBlock, currentLine) == 4160);

// Settings taken by the hidden settings entry; the values a load starts with are in
// ResetLibraryState().
struct HiddenSettings {
  uint8_t postMode = 0;             // 0x84: post every line that passes the level test
  uint8_t postedLevelLow = 0;       // lowest posted trace level
  uint8_t postedLevelHigh = 0;      // highest posted trace level
  uint16_t reportToDebugger = 1;    // port errors to the debugger output (standard error here)
  uint16_t reportInMessageBox = 0;  // port errors "shown in a message box" (standard error here)
  uint8_t simulation = 0;           // analog reads answer from the cache
  uint8_t traceFlags = 0;           // bit 0 function lines, bit 1 port-layer lines, bit 2 raw lines
                                    // (read by the port threads: set it with SetTraceFlags)
  uint8_t models34Enabled = 0;
  uint8_t softwareRpmFilter = 0;
};

// Trace flag bits.
inline constexpr uint8_t kTraceFunctionLines = 0x01;
inline constexpr uint8_t kTracePortLines = 0x02;
inline constexpr uint8_t kTraceRawLines = 0x04;

struct LibraryState {
  int giDriverState = kDriverClosed;
  uintptr_t ghInstance = 0;
  void* ghSupportWnd = nullptr;
  int giPortHandle = 0;
  int giTraceSeq = 0;
  int giAttempts = 0;
  int giCommTimeout = 0;
  uint8_t gcLastCmd = 0;
  double gdRpmDiv = 0.0;
  double gdVoltFactorOn = 0.0;
  double gdVoltFactorOff = 0.0;
  double gdVoltLow = 0.0;
  double gdVoltHigh = 0.0;
  double gdKRef = 0.0;
  double gdLightRatio = 0.0;
  double gdPathLen = 0.0;
  double gdKRC = 0.0;
  char gcModel = 0;
  char gcMark = 0;
  uint32_t giChamberCod = 0;  // 24 bits
  double gdTempLow = 0.0;
  double gdTempHigh = 0.0;
  int giWarmUpLimit = 0;
  double gdSaturation = 0.0;
  double gdFormulaGain = 0.0;
  double gdFormulaOffset = 0.0;
  uint8_t gbFormulaOn = 0;
  double gdSpare1 = 0.0;
  double gdSpare2 = 0.0;
  int giMaxLum = 0;
  int giPressZero = 0;
  uint8_t gbOutputs = 0;
  uint8_t gbRCFilter = 0;
  uint8_t gbHeaterLock = 0;
  uint8_t gbProcBusy = 0;
  double gdServiceLevel = 0.0;

  HiddenSettings hidden;
  int messageRingPosition = 0;  // the MessageRing slot the next trace line goes to (0 to 15)
};

// The process's state and block.
LibraryState& State();
LibraryBlock& Block();

// Back to the state of a fresh load: every field zero, the hidden settings at their load values,
// the block zeroed, the MessageRing position 0.
void ResetLibraryState();

// The two port-error report switches are read by the port threads: change them only through these.
void SetReportToDebugger(uint16_t on);
void SetReportInMessageBox(uint16_t on);

// The service functions act, and trace lines of levels 60 and 80 are posted, only inside the
// service window 2.64 <= gdServiceLevel <= 3.64.
bool InServiceWindow(const LibraryState& state);

}  // namespace turvalink
