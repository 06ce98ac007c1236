#include "text/case_fold.h"

#include "text/encoding.h"

namespace fumetra::text {
namespace {

// The second byte of the UTF-8 form of a Latin-1 letter (lead byte 0xC3): capitals are 0x80..0x9E
// and small letters 0xA0..0xBE, both without the multiplication and division signs.
constexpr unsigned char kLatin1Lead = 0xC3;
constexpr unsigned char kLatin1CaseBit = 0x20;

bool IsLatin1Capital(unsigned char second) { return second >= 0x80 && second <= 0x9E && second != 0x97; }
bool IsLatin1Small(unsigned char second) { return second >= 0xA0 && second <= 0xBE && second != 0xB7; }

// Maps the letters of a text byte by byte. Every letter keeps its number of bytes and every other
// byte, also of text that is not valid UTF-8, stays as it is, so offsets in the mapped text are
// offsets in the original.
template <typename IsFrom, typename Shift>
std::string MapLetters(std::string_view utf8, unsigned char asciiFirst, IsFrom isLatin1From, Shift shift) {
  std::string out(utf8);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b >= asciiFirst && b < asciiFirst + 26) {
      out[i] = static_cast<char>(shift(b));
    } else if (b == kLatin1Lead && i + 1 < out.size() && isLatin1From(static_cast<unsigned char>(out[i + 1]))) {
      ++i;
      out[i] = static_cast<char>(shift(static_cast<unsigned char>(out[i])));
    }
  }
  return out;
}

// Byte i of the text as FoldCase leaves it.
unsigned char FoldedByte(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
  // A Latin-1 lead byte is never itself the second byte of a letter, so one byte back decides.
  if (i > 0 && static_cast<unsigned char>(s[i - 1]) == kLatin1Lead && IsLatin1Capital(b)) {
    return static_cast<unsigned char>(b + kLatin1CaseBit);
  }
  return b;
}

// True when byte i lies inside a valid multi-byte character that starts before it.
bool InsideCharacter(std::string_view s, size_t i) {
  if (i == 0 || i >= s.size()) return false;
  for (size_t back = 1; back <= 3 && back <= i; ++back) {
    const auto b = static_cast<unsigned char>(s[i - back]);
    if ((b & 0xC0) == 0x80) continue;
    if (b < 0x80) return false;
    size_t end = i - back;
    NextCodePoint(s, end);
    // An invalid lead byte advances one; a valid character covers i when it ends after it.
    return end - (i - back) > 1 && end > i;
  }
  return false;
}

// The first match of the folded needle in the folded text at or after `from` that starts and ends
// on character boundaries of the original text (a raw byte that is not part of a valid character
// counts as one character).
size_t FindFolded(std::string_view original, const std::string& folded, const std::string& needle, size_t from) {
  for (size_t hit = folded.find(needle, from); hit != std::string::npos; hit = folded.find(needle, hit + 1)) {
    if (!InsideCharacter(original, hit) && !InsideCharacter(original, hit + needle.size())) return hit;
  }
  return std::string::npos;
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
  return MapLetters(utf8, 'A', IsLatin1Capital, [](unsigned char b) { return b + kLatin1CaseBit; });
}

std::string UpperCase(std::string_view utf8) {
  return MapLetters(utf8, 'a', IsLatin1Small, [](unsigned char b) { return b - kLatin1CaseBit; });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Folding maps letter by letter in place, so the texts compare byte by byte without folded
  // copies (names are looked up in loops).
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldedByte(a, i) != FoldedByte(b, i)) return false;
  }
  return true;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
  return FoldCase(a).compare(FoldCase(b));
}

size_t FindIgnoreCase(std::string_view haystack, std::string_view needle, size_t from) {
  if (from > haystack.size()) return std::string::npos;
  return FindFolded(haystack, FoldCase(haystack), FoldCase(needle), from);
}

std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  const std::string folded = FoldCase(text);
  const std::string needle = FoldCase(from);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (size_t hit = FindFolded(text, folded, needle, 0); hit != std::string::npos;
       hit = FindFolded(text, folded, needle, pos)) {
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + needle.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n' || s[b] == '\f' || s[b] == '\v')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n' || s[e - 1] == '\f' || s[e - 1] == '\v')) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace fumetra::text
