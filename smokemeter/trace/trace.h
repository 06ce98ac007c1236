#pragma once
// The library's trace: enter, exit and info lines of the traced functions, the port layer's own
// lines, the MessageRing of the last 16 lines, and the posting of results to the host's support
// window.
//
// Lines go to the trace file of the first open port while trace flag bit 0 (function lines),
// bit 1 (port-layer lines) or bit 2 (raw lines) is set. Every exit or info line is also kept in
// the next MessageRing slot (empty while no port is open), and is posted as SupportMessage (the
// result and the slot's address) when the support window exists, the level passes (posted range,
// level 70, or 60 and 80 inside the service window) and the result is not 0 or the post mode is
// 0x84. All of it happens under the trace lock.
//
// Every traced function: seq = NextTraceSeq(); TraceEnter(seq, level, call, "()"); ...;
// return TraceExit(seq, level, call, result, "(...)", {args}), result.
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "trace/trace_args.h"
#include "trace/trace_line.h"

namespace turvalink {

// giTraceSeq, then incremented.
int NextTraceSeq();

// The enter line. 1 when a level-80 function must refuse (outside the service window: the
// caller returns -46 and writes no exit line), else 0.
int TraceEnter(int sequence, int level, int callNumber, const char* format, TraceArgs args = {});
// The exit line; returns the level's nesting count after the call (0 at top level).
int TraceExit(int sequence, int level, int callNumber, int result, const char* format, TraceArgs args = {});
// A line in the middle of a function, posted like an exit line; counts nothing.
void TraceInfo(int sequence, int level, int callNumber, int result, const char* format, TraceArgs args = {});
// A port-layer line (kind enter, exit or info; raw lines have no head and no line end).
void SerTrace(TraceKind kind, int callNumber, const char* format, TraceArgs args = {});
// A raw line end ("\r\n") after raw pieces.
void SerTraceLineEnd();

// The trace flags (hidden setting 9). The port threads read them while the host may change them:
// always set them through SetTraceFlags.
uint8_t TraceFlags();
void SetTraceFlags(uint8_t flags);

// The trace lock: trace-file writes and the MessageRing copy.
std::mutex& TraceLock();

// Where lines go: set by the port layer whenever its first port changes (takes the trace lock).
// file may be null (no trace file); portOpen false means no port is open.
void SetTraceTarget(bool portOpen, FILE* file, uint64_t firstOpenMs);

// Nesting counts back to 0 (the library's state reset for tests).
void ResetTrace();

}  // namespace turvalink
