/*
 * Writes trace lines to a file, keeps exit and info lines in a ring and posts their results to the
 * support window. A traced call takes a sequence number, goes through TraceEnter and ends in
 * TraceExit; port-layer lines take their own path through SerTrace and reach neither ring nor
 * window. SetTraceTarget decides where lines go, and until it reports an open port no line is
 * formatted. The target is shared and used under one lock that is not recursive, so code holding
 * it must not call a function that takes it again.
 */
#include "trace/trace.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "clock/clock.h"
#include "events/support_window.h"
#include "library_state.h"

namespace turvalink {
namespace {

constexpr int kLevels = 8;  // levels 10 to 80
constexpr uint8_t kPostEveryLine = 0x84;

struct TraceTarget {
  bool portOpen = false;
  FILE* file = nullptr;
  uint64_t firstOpenMs = 0;
};

// At namespace scope, so that it outlives every function-local static.
std::mutex gTraceLock;

// Guarded by TraceLock().
TraceTarget gTarget;
int gNesting[kLevels] = {};
char gPortLine[kTraceLineSize];

uint32_t ThreadId() { return static_cast<uint32_t>(::syscall(SYS_gettid)); }

// Reads gTarget, so the caller must hold TraceLock(). The elapsed time is right only if
// firstOpenMs came from the same clock as LibClock().NowMs().
TraceHead HeadFor(TraceKind kind, int sequence, int level, int callNumber, int result, bool portLayer) {
  TraceHead head;
  head.portOpen = gTarget.portOpen;
  head.sinceFirstOpenMs = gTarget.portOpen ? LibClock().NowMs() - gTarget.firstOpenMs : 0;
  head.threadId = ThreadId();
  head.portLayer = portLayer;
  head.sequence = sequence;
  head.kind = kind;
  head.result = result;
  head.level = level;
  head.callNumber = callNumber;
  return head;
}

void WriteLine(const char* line, bool lineEnd) {
  if (gTarget.file == nullptr) return;
  std::fputs(line, gTarget.file);
  if (lineEnd) std::fputs("\r\n", gTarget.file);
  std::fflush(gTarget.file);
}

int* NestingOf(int level) {
  if (level < 10 || level > 80) return nullptr;
  // Level 10 maps to index 0 and level 80 to index 7.
  return &gNesting[level / 10 - 1];
}

bool LevelIsPosted(const LibraryState& s, int level) {
  if (level >= s.hidden.postedLevelLow && level <= s.hidden.postedLevelHigh) return true;
  if (level == kLevelTimer) return true;
  return (level == kLevelExport || level == kLevelService) && InServiceWindow(s);
}

// The exit or info line: written, kept in the MessageRing, posted by the rule.
void FinishLine(TraceKind kind, int sequence, int level, int callNumber, int result, const char* format,
                TraceArgs args) {
  LibraryState& s = State();
  LibraryBlock& block = Block();
  const int slot = s.messageRingPosition % kMessageRingSlots;
  {
    std::lock_guard<std::mutex> lock(TraceLock());
    if (gTarget.portOpen) {
      const TraceHead head = HeadFor(kind, sequence, level, callNumber, result, false);
      FormatTraceLine(block.currentLine, sizeof block.currentLine, head, format,
                      std::span<const TraceArg>(args.begin(), args.size()));
      if (TraceFlags() & kTraceFunctionLines) WriteLine(block.currentLine, true);
      std::memcpy(block.messageRing[slot], block.currentLine, kTraceLineSize);
    } else {
      // Emptied so that a post made below does not pair this result with an older line left in the
      // slot.
      block.messageRing[slot][0] = '\0';
    }
  }
  if (LevelIsPosted(s, level) && (result != 0 || s.hidden.postMode == kPostEveryLine)) {
    TheSupportWindow().PostResult(result, block.messageRing[slot]);
  }
  // Moves on even while no port is open. With 16 slots, slot 15 is followed by slot 0, so a posted
  // address keeps its text only until the ring comes round again.
  s.messageRingPosition = (slot + 1) % kMessageRingSlots;
}

}  // namespace

std::mutex& TraceLock() { return gTraceLock; }

uint8_t TraceFlags() {
  // The setting is a plain byte, so atomic_ref makes the access atomic; relaxed order is enough
  // because the flags publish no other data.
  return std::atomic_ref<uint8_t>(State().hidden.traceFlags).load(std::memory_order_relaxed);
}

void SetTraceFlags(uint8_t flags) {
  std::atomic_ref<uint8_t>(State().hidden.traceFlags).store(flags, std::memory_order_relaxed);
}

int NextTraceSeq() { return State().giTraceSeq++; }

int TraceEnter(int sequence, int level, int callNumber, const char* format, TraceArgs args) {
  LibraryBlock& block = Block();
  {
    std::lock_guard<std::mutex> lock(TraceLock());
    if (gTarget.portOpen) {
      const TraceHead head = HeadFor(TraceKind::kEnter, sequence, level, callNumber, 0, false);
      FormatTraceLine(block.currentLine, sizeof block.currentLine, head, format,
                      std::span<const TraceArg>(args.begin(), args.size()));
      if (TraceFlags() & kTraceFunctionLines) WriteLine(block.currentLine, true);
    }
  }
  // Refuses after the enter line is written but before the count goes up: the caller then skips
  // TraceExit, and nothing would bring the count down again.
  if (level == kLevelService && !InServiceWindow(State())) return 1;
  if (int* nesting = NestingOf(level)) ++*nesting;
  return 0;
}

int TraceExit(int sequence, int level, int callNumber, int result, const char* format, TraceArgs args) {
  FinishLine(TraceKind::kExit, sequence, level, callNumber, result, format, args);
  int* nesting = NestingOf(level);
  if (nesting == nullptr) return 0;
  // The guard keeps an exit without an enter from going below 0. Of two nested calls at one level,
  // the inner exit returns 1 and the outer 0.
  if (*nesting > 0) --*nesting;
  return *nesting;
}

void TraceInfo(int sequence, int level, int callNumber, int result, const char* format, TraceArgs args) {
  FinishLine(TraceKind::kInfo, sequence, level, callNumber, result, format, args);
}

void SerTrace(TraceKind kind, int callNumber, const char* format, TraceArgs args) {
  const uint8_t flags = TraceFlags();
  const bool raw = kind == TraceKind::kRaw;
  // Tested before the lock, so that a switched-off port trace costs one atomic load and no
  // waiting.
  if ((flags & (raw ? kTraceRawLines : kTracePortLines)) == 0) return;
  std::lock_guard<std::mutex> lock(TraceLock());
  if (!gTarget.portOpen || gTarget.file == nullptr) return;
  const TraceHead head = HeadFor(kind, 0, 0, callNumber, 0, true);
  FormatTraceLine(gPortLine, sizeof gPortLine, head, format, std::span<const TraceArg>(args.begin(), args.size()));
  // Raw pieces get no line end, so several calls build up one line until SerTraceLineEnd closes
  // it.
  WriteLine(gPortLine, !raw);
}

void SerTraceLineEnd() { SerTrace(TraceKind::kRaw, 0, "\r\n"); }

void SetTraceTarget(bool portOpen, FILE* file, uint64_t firstOpenMs) {
  std::lock_guard<std::mutex> lock(TraceLock());
  // Replaced as a whole under the lock, so a line never mixes the new file with the old start
  // time. The file is only borrowed: nothing here closes it.
  gTarget = TraceTarget{portOpen, portOpen ? file : nullptr, firstOpenMs};
}

void ResetTrace() {
  std::lock_guard<std::mutex> lock(TraceLock());
  std::memset(gNesting, 0, sizeof gNesting);
}

}  // namespace turvalink
