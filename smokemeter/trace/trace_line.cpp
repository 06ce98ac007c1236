/*
 * Builds a trace line in the caller's buffer without touching shared state. The head is assembled
 * in a local prefix, then copied together with the function name, and FormatTraceArgs appends the
 * arguments in the room that remains. Each stage cuts to the buffer and leaves it terminated; raw
 * lines skip the head altogether.
 */
#include "trace/trace_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace turvalink {

const char* GetFunctionName(int callNumber) {
  return (callNumber < 0 || callNumber > kMaxCallNumber) ? "(NO CALL) " : "";
}

size_t FormatTraceLine(char* out, size_t outSize, const TraceHead& head, const char* format,
                       std::span<const TraceArg> args) {
  if (outSize == 0) return 0;
  if (head.kind == TraceKind::kRaw) return FormatTraceArgs(out, outSize, format, args);

  char prefix[128];
  size_t n = 0;
  if (head.portOpen) {
    // Wraps after 24 hours: 90061001 ms leaves 3661001, shown as 01:01:01.001.
    const uint64_t ms = head.sinceFirstOpenMs % (24ull * 3600 * 1000);
    n += static_cast<size_t>(std::snprintf(prefix + n, sizeof prefix - n, "%02d:%02d:%02d.%03d ",
                                           static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                                           static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)));
  }
  // The arrow points right on an enter line, left on an exit line and both ways on an info line.
  char left = '-', right = '>';
  if (head.kind == TraceKind::kExit) {
    left = '<';
    right = '-';
  } else if (head.kind == TraceKind::kInfo) {
    left = '<';
  }
  const int result = head.kind == TraceKind::kEnter ? 0 : head.result;
  if (head.portLayer) {
    n += static_cast<size_t>(std::snprintf(prefix + n, sizeof prefix - n, "%08lX!        %c-%c %3d : #",
                                           static_cast<unsigned long>(head.threadId), left, right, result));
  } else {
    n += static_cast<size_t>(std::snprintf(prefix + n, sizeof prefix - n, "%08lX![%5ld] %c-%c %3d : #",
                                           static_cast<unsigned long>(head.threadId),
                                           static_cast<long>(head.sequence), left, right, result));
  }
  const int level = head.portLayer ? 0 : head.level;
  // Lower levels are indented further: level 80 gives 0 spaces, 60 gives 2, 10 gives 7, and
  // port-layer lines, taken as level 0, get 8.
  const size_t indent = static_cast<size_t>(std::clamp((80 - level) / 10, 0, 32));
  n = std::min(n, sizeof prefix - 1);
  const size_t room = sizeof prefix - 1 - n;
  std::memset(prefix + n, ' ', std::min(indent, room));
  n += std::min(indent, room);
  prefix[n] = '\0';

  const size_t headLength = std::min(n, outSize - 1);
  std::memcpy(out, prefix, headLength);
  out[headLength] = '\0';
  const char* name = GetFunctionName(head.callNumber);
  const size_t nameLength = std::min(std::strlen(name), outSize - 1 - headLength);
  std::memcpy(out + headLength, name, nameLength);
  out[headLength + nameLength] = '\0';
  const size_t used = headLength + nameLength;
  // used is at most outSize - 1, so at least one byte is left for the terminator.
  return used + FormatTraceArgs(out + used, outSize - used, format, args);
}

}  // namespace turvalink
