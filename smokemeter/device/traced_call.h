#pragma once
// One traced function: the sequence number and the enter line at construction, exactly one exit
// line through Exit().
#include <cstdint>

#include "trace/trace.h"

namespace turvalink {

class TracedCall {
 public:
  TracedCall(int level, int callNumber)
      : level_(level), call_(callNumber), seq_(NextTraceSeq()), refused_(TraceEnter(seq_, level, callNumber, "()") != 0) {}
  TracedCall(const TracedCall&) = delete;
  TracedCall& operator=(const TracedCall&) = delete;

  // A level-80 function outside the service window: answer -46 and write no exit line.
  bool Refused() const { return refused_; }
  int Sequence() const { return seq_; }

  int Exit(int result, const char* format, TraceArgs args = {}) {
    TraceExit(seq_, level_, call_, result, format, args);
    return result;
  }
  void Info(int result, const char* format, TraceArgs args = {}) { TraceInfo(seq_, level_, call_, result, format, args); }
  // A device answer as it was parsed (level 20, like every answer line).
  void Answer(const uint8_t* bytes, int count) {
    TraceInfo(seq_, kLevelParse, call_, 0, "(%[1)", {TraceBytes{bytes, count}});
  }

 private:
  int level_;
  int call_;
  int seq_;
  bool refused_;
};

}  // namespace turvalink
