#pragma once
// The head of a trace line and the whole line, pure.
//   [hh:mm:ss.mmm ]TTTTTTTT![seq  ] m-m res : #<indent><name><arguments>
// The time (since the first port's open, within a day) is there only while a port is open;
// port-layer lines carry eight spaces in place of the sequence number.
#include <cstddef>
#include <cstdint>

#include "trace/trace_args.h"

namespace turvalink {

enum TraceLevel : int {
  kLevelFrame = 10,     // frame exchange
  kLevelParse = 20,     // answer parsing and simple settings
  kLevelCommand = 30,   // device commands
  kLevelCompute = 40,   // computations and thermostat control
  kLevelStored = 50,    // stored settings
  kLevelExport = 60,    // exports
  kLevelTimer = 70,     // timer procedures
  kLevelService = 80,   // service exports
};

enum class TraceKind { kEnter, kExit, kInfo, kRaw };

inline constexpr int kMaxCallNumber = 130;

struct TraceHead {
  bool portOpen = false;
  uint64_t sinceFirstOpenMs = 0;
  uint32_t threadId = 0;
  bool portLayer = false;  // no sequence number, level 0
  int sequence = 0;
  TraceKind kind = TraceKind::kEnter;
  int result = 0;
  int level = 0;
  int callNumber = 0;
};

// The name of a call number: "(NO CALL) " outside 0..130, else the call's name (none are named in
// this library, so empty).
const char* GetFunctionName(int callNumber);

// Builds the line into out (cut to outSize - 1 characters); raw lines are the arguments alone.
size_t FormatTraceLine(char* out, size_t outSize, const TraceHead& head, const char* format,
                       std::span<const TraceArg> args);
inline size_t FormatTraceLine(char* out, size_t outSize, const TraceHead& head, const char* format, TraceArgs args) {
  return FormatTraceLine(out, outSize, head, format, std::span<const TraceArg>(args.begin(), args.size()));
}

}  // namespace turvalink
