#pragma once
// Trace arguments with their types, and the trace formatter. The format language is C's, with
// the arguments typed instead of read from a raw list:
//   - d i o u x X c C: an integer argument; e E f g G: a real; s S: a text (null prints "(null)");
//     p: an address; length modifiers (h l ll L q j z t) are accepted and ignored;
//   - "*" as width or precision takes an integer argument;
//   - "%%" gives "%"; "%n" writes nothing and takes nothing;
//   - "%[N" (N decimal digits) takes one TraceBytes and prints its items of N bytes each, read as
//     little-endian numbers, as 2N hexadecimal digits separated by single spaces.
// A conversion whose argument is missing prints nothing; an argument of another type is converted.
// Output is cut to the buffer (always terminated).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace turvalink {

struct TraceBytes {
  const void* data = nullptr;
  int count = 0;  // number of items (of the size the format names)
};

class TraceArg {
 public:
  enum Kind { kInt, kUInt, kReal, kText, kPointer, kBytes };

  TraceArg(int v) : kind_(kInt), i_(v) {}
  TraceArg(long v) : kind_(kInt), i_(v) {}
  TraceArg(long long v) : kind_(kInt), i_(v) {}
  TraceArg(unsigned v) : kind_(kUInt), u_(v) {}
  TraceArg(unsigned long v) : kind_(kUInt), u_(v) {}
  TraceArg(unsigned long long v) : kind_(kUInt), u_(v) {}
  TraceArg(char v) : kind_(kInt), i_(static_cast<unsigned char>(v)) {}
  TraceArg(unsigned char v) : kind_(kUInt), u_(v) {}
  TraceArg(short v) : kind_(kInt), i_(v) {}
  TraceArg(unsigned short v) : kind_(kUInt), u_(v) {}
  TraceArg(double v) : kind_(kReal), d_(v) {}
  TraceArg(const char* v) : kind_(kText), s_(v) {}
  TraceArg(char* v) : kind_(kText), s_(v) {}
  TraceArg(const void* v) : kind_(kPointer), p_(v) {}
  TraceArg(TraceBytes v) : kind_(kBytes), b_(v) {}

  Kind kind() const { return kind_; }
  int64_t AsInt() const;
  uint64_t AsUInt() const;
  double AsReal() const;
  const char* AsText() const { return kind_ == kText ? s_ : nullptr; }
  const void* AsPointer() const;
  TraceBytes AsBytes() const { return kind_ == kBytes ? b_ : TraceBytes{}; }

 private:
  Kind kind_;
  union {
    int64_t i_;
    uint64_t u_;
    double d_;
    const char* s_;
    const void* p_;
    TraceBytes b_;
  };
};

using TraceArgs = std::initializer_list<TraceArg>;

// Formats into out (outSize bytes, terminated); returns the length written.
size_t FormatTraceArgs(char* out, size_t outSize, const char* format, std::span<const TraceArg> args);
inline size_t FormatTraceArgs(char* out, size_t outSize, const char* format, TraceArgs args) {
  return FormatTraceArgs(out, outSize, format, std::span<const TraceArg>(args.begin(), args.size()));
}

}  // namespace turvalink
