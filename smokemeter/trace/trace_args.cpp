/*
 * Formats C-style trace text from arguments that carry their own type. FormatTraceArgs walks the
 * format once, copies plain text, and for each printf conversion rebuilds a small directive,
 * fetches the next argument through the matching converter and hands both to snprintf. The
 * directive and the converter are chosen together, so snprintf receives the type its directive
 * names even when the caller's argument has another. The result is collected in Output, which cuts
 * it at the end of the buffer.
 */
#include "trace/trace_args.h"

#include <cstdio>
#include <cstring>

namespace turvalink {
namespace {

// Appends to a fixed buffer, cutting what does not fit; always terminated.
class Output {
 public:
  Output(char* out, size_t size) : out_(out), size_(size) {
    if (size_ > 0) out_[0] = '\0';
  }
  void Put(const char* s, size_t n) {
    if (size_ == 0) return;
    // length_ never exceeds size_ - 1, so this cannot wrap below 0; the byte held back is for the
    // terminator.
    const size_t room = size_ - 1 - length_;
    if (n > room) n = room;
    std::memcpy(out_ + length_, s, n);
    length_ += n;
    out_[length_] = '\0';
  }
  void Put(char c) { Put(&c, 1); }
  size_t length() const { return length_; }
  // A buffer of size 0 counts as full, so the formatting loops end at once.
  bool full() const { return size_ == 0 || length_ + 1 >= size_; }

 private:
  char* out_;
  size_t size_;
  size_t length_ = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The items of a "%[N" conversion: little-endian numbers of N bytes as 2N hex digits.
void PutHexItems(Output& out, const TraceBytes& bytes, int itemSize) {
  // Items of more than 8 bytes would not fit the 64-bit value and print nothing.
  if (bytes.data == nullptr || bytes.count <= 0 || itemSize <= 0 || itemSize > 8) return;
  const auto* p = static_cast<const uint8_t*>(bytes.data);
  for (int i = 0; i < bytes.count && !out.full(); ++i) {
    uint64_t value = 0;
    // Goes from the last byte to the first: for items of 2 bytes, the bytes 34 12 give 0x12, then
    // 0x1234, printed as "1234".
    for (int b = itemSize - 1; b >= 0; --b) value = (value << 8) | p[static_cast<size_t>(i) * itemSize + b];
    // The longest item is a space, 16 digits and the terminator, 18 bytes.
    char item[24];
    const int n = std::snprintf(item, sizeof item, i == 0 ? "%0*llX" : " %0*llX", itemSize * 2,
                                static_cast<unsigned long long>(value));
    out.Put(item, static_cast<size_t>(n));
  }
}

}  // namespace

int64_t TraceArg::AsInt() const {
  switch (kind_) {
    case kInt: return i_;
    case kUInt: return static_cast<int64_t>(u_);
    case kReal: return static_cast<int64_t>(d_);
    case kPointer: return static_cast<int64_t>(reinterpret_cast<uintptr_t>(p_));
    default: return 0;
  }
}

uint64_t TraceArg::AsUInt() const {
  switch (kind_) {
    // A negative 32-bit value prints as the original's 32-bit word did (-15 as FFFFFFF1).
    case kInt: return (i_ < 0 && i_ >= INT32_MIN) ? static_cast<uint32_t>(static_cast<int32_t>(i_)) : static_cast<uint64_t>(i_);
    case kUInt: return u_;
    case kReal: return static_cast<uint64_t>(d_);
    case kPointer: return reinterpret_cast<uintptr_t>(p_);
    default: return 0;
  }
}

double TraceArg::AsReal() const {
  switch (kind_) {
    case kInt: return static_cast<double>(i_);
    case kUInt: return static_cast<double>(u_);
    case kReal: return d_;
    default: return 0.0;
  }
}

const void* TraceArg::AsPointer() const {
  switch (kind_) {
    case kPointer: return p_;
    case kText: return s_;
    case kInt:
    case kUInt: return reinterpret_cast<const void*>(static_cast<uintptr_t>(u_));
    default: return nullptr;
  }
}

size_t FormatTraceArgs(char* out, size_t outSize, const char* format, std::span<const TraceArg> args) {
  Output o(out, outSize);
  if (format == nullptr) return o.length();
  size_t next = 0;
  const TraceArg* missing = nullptr;
  // Arguments are used strictly in order, and a "*" takes its own before the value does. Past the
  // end this gives null instead of reading beyond the span.
  auto take = [&]() -> const TraceArg* { return next < args.size() ? &args[next++] : missing; };

  for (const char* f = format; *f != '\0' && !o.full();) {
    if (*f != '%') {
      const char* start = f;
      while (*f != '\0' && *f != '%') ++f;
      o.Put(start, static_cast<size_t>(f - start));
      continue;
    }
    ++f;
    if (*f == '%') {
      o.Put('%');
      ++f;
      continue;
    }
    if (*f == '[') {
      ++f;
      int itemSize = 0;
      while (IsDigit(*f)) itemSize = itemSize * 10 + (*f++ - '0');
      // The argument is consumed even when it prints nothing, so later conversions stay aligned
      // with theirs. Without N, or with 0, the items are single bytes.
      if (const TraceArg* a = take()) PutHexItems(o, a->AsBytes(), itemSize == 0 ? 1 : itemSize);
      continue;
    }
    // One conversion: flags, width, precision, length (ignored), conversion character.
    char directive[40] = "%";
    // The directive needs at most 8 characters for "%" and flags, 11 for a width, 1 for the point,
    // 11 for a precision and 4 for "lld" with its terminator: 35 of its 40 bytes.
    size_t n = 1;
    while (*f != '\0' && std::strchr("-+ #0", *f) != nullptr && n < 8) directive[n++] = *f++;
    auto number = [&](bool allowStar) {
      if (allowStar && *f == '*') {
        ++f;
        const TraceArg* a = take();
        // Writes the number in place of the "*": "%*d" with 6 and 42 becomes "%6lld". A missing
        // argument counts as 0.
        n += static_cast<size_t>(std::snprintf(directive + n, sizeof directive - n, "%d", a ? static_cast<int>(a->AsInt()) : 0));
        return;
      }
      int digits = 0;
      while (IsDigit(*f) && digits < 3) {
        directive[n++] = *f++;
        ++digits;
      }
      while (IsDigit(*f)) ++f;  // a width beyond three digits is not honoured
    };
    number(true);
    if (*f == '.') {
      directive[n++] = *f++;
      number(true);
    }
    while (*f != '\0' && std::strchr("hlLqjzt", *f) != nullptr) ++f;
    const char conversion = *f;
    // A format that ends inside a conversion prints nothing for it and leaves the loop.
    if (conversion == '\0') break;
    ++f;
    char piece[512];
    // Stays -1 when the argument is missing or the case writes by itself, which skips the copy
    // after the switch.
    int written = -1;
    switch (conversion) {
      case 'd':
      case 'i': {
        const TraceArg* a = take();
        if (!a) break;
        // The fourth byte copied is the terminator. The caller's length modifier was dropped, so
        // "ll" has to be put in to match the long long passed below.
        std::memcpy(directive + n, "lld", 4);
        written = std::snprintf(piece, sizeof piece, directive, static_cast<long long>(a->AsInt()));
        break;
      }
      case 'o':
      case 'u':
      case 'x':
      case 'X': {
        const TraceArg* a = take();
        if (!a) break;
        directive[n] = 'l';
        directive[n + 1] = 'l';
        directive[n + 2] = conversion;
        directive[n + 3] = '\0';
        written = std::snprintf(piece, sizeof piece, directive, static_cast<unsigned long long>(a->AsUInt()));
        break;
      }
      case 'c':
      case 'C': {
        const TraceArg* a = take();
        if (!a) break;
        std::memcpy(directive + n, "c", 2);
        written = std::snprintf(piece, sizeof piece, directive, static_cast<int>(static_cast<unsigned char>(a->AsInt())));
        break;
      }
      case 's':
      case 'S': {
        const TraceArg* a = take();
        if (!a) break;
        std::memcpy(directive + n, "s", 2);
        const char* text = a->AsText();
        // Passing null to "%s" is undefined in C, so a text stands in for it.
        written = std::snprintf(piece, sizeof piece, directive, text != nullptr ? text : "(null)");
        break;
      }
      case 'p': {
        const TraceArg* a = take();
        if (!a) break;
        std::memcpy(directive + n, "p", 2);
        written = std::snprintf(piece, sizeof piece, directive, a->AsPointer());
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G': {
        const TraceArg* a = take();
        if (!a) break;
        directive[n] = conversion;
        directive[n + 1] = '\0';
        written = std::snprintf(piece, sizeof piece, directive, a->AsReal());
        break;
      }
      case 'n':
        break;  // writes nothing anywhere
      default:
        // An unknown conversion is shown without its flags and width. It takes no value, though a
        // "*" before it has already used an argument.
        o.Put('%');
        o.Put(conversion);
        break;
    }
    // snprintf returns the length it wanted, not what fitted: a width of 600 gives 600, but only
    // 511 characters are there to copy.
    if (written > 0) o.Put(piece, std::min(static_cast<size_t>(written), sizeof piece - 1));
  }
  return o.length();
}

}  // namespace turvalink
