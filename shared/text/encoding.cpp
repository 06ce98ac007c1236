/*
 * Converts text between UTF-8, Windows-1252 and code points. NextCodePoint is the one decoder:
 * validation, repair, the way back to Windows-1252 and the UTF-16 count all step through the text
 * with it, while AppendUtf8 is the encoder. DecodeFileText strips a leading mark, then lets
 * IsValidUtf8 choose between a plain copy and Cp1252ToUtf8. An invalid byte and a literal U+FFFD
 * decode to the same value, so callers tell them apart by how far the position moved.
 */
#include "text/encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace fumetra::text {
namespace {

// Windows-1252 0x80..0x9F; 0 marks the five unassigned bytes, which map to C1 controls.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// The bits are split into groups of six from the right: U+20AC gives E2 82 AC. The range is not
// checked here, so the caller passes a real code point.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Needs pos below s.size(), since the first byte is read unchecked. Each call moves pos by at
// least one, which is what ends the callers' loops.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  // Gives -1 both past the end and for a byte that continues nothing, so a character cut off at
  // the end of the text is handled like a malformed one.
  auto cont = [&](size_t i) -> int {
    if (pos + i >= s.size()) return -1;
    const auto b = static_cast<unsigned char>(s[pos + i]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int need = 0;
  char32_t cp = 0, min = 0;
  if ((b0 & 0xE0) == 0xC0) { need = 1; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { need = 2; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { need = 3; cp = b0 & 0x07; min = 0x10000; }
  else { ++pos; return 0xFFFD; }
  for (int i = 1; i <= need; ++i) {
    const int c = cont(static_cast<size_t>(i));
    // Skips just the lead byte, so the byte that broke the sequence is tried again as a start: E2
    // 41 gives U+FFFD and then 'A'.
    if (c < 0) { ++pos; return 0xFFFD; }
    cp = (cp << 6) | static_cast<char32_t>(c);
  }
  // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values
  // above 0x10FFFF are no characters either.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++pos; return 0xFFFD; }
  pos += static_cast<size_t>(need) + 1;
  return cp;
}

bool IsValidUtf8(std::string_view bytes) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    // Runs of ASCII (nearly all of a station's files) eight bytes at a time.
    if (pos + 8 <= bytes.size()) {
      uint64_t word = 0;
      // Copied rather than cast, because the position may be unaligned. Byte order does not
      // matter, as the mask is the same for all eight bytes.
      std::memcpy(&word, bytes.data() + pos, sizeof word);
      if ((word & 0x8080808080808080ULL) == 0) {
        pos += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const size_t start = pos;
    const char32_t cp = NextCodePoint(bytes, pos);
    if (cp == 0xFFFD) {
      // A literal U+FFFD is three bytes; an invalid sequence advances one.
      if (pos - start != 3) return false;
    }
  }
  return true;
}

std::string ReplaceInvalidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t start = pos;
    const char32_t cp = NextCodePoint(bytes, pos);
    if (cp == 0xFFFD && pos - start != 3) {
      AppendUtf8(out, 0xFFFD);
    } else {
      out.append(bytes.substr(start, pos - start));
    }
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // An unassigned byte keeps its own value, 0x81 becoming U+0081, so the conversion has a result
    // for every byte.
    if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0) {
      AppendUtf8(out, kCp1252High[b - 0x80]);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, pos);
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    char replacement = '?';
    for (size_t i = 0; i < kCp1252High.size(); ++i) {
      // The index is the byte's offset from 0x80: U+20AC stands at index 0 and gives 0x80.
      if (kCp1252High[i] != 0 && kCp1252High[i] == cp) replacement = static_cast<char>(0x80 + i);
    }
    if (cp >= 0x80 && cp < 0xA0) replacement = static_cast<char>(cp);
    out.push_back(replacement);
  }
  return out;
}

DecodedText DecodeFileText(std::string_view bytes) {
  DecodedText result;
  // Removed before the validity check, so hadBom can be set together with wasUtf8 false.
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    result.hadBom = true;
    bytes.remove_prefix(3);
  }
  if (IsValidUtf8(bytes)) {
    result.utf8 = std::string(bytes);
  } else {
    result.wasUtf8 = false;
    result.utf8 = Cp1252ToUtf8(bytes);
  }
  return result;
}

// Code points from 0x10000 up take a surrogate pair and count two; an invalid byte counts as one
// unit.
size_t Utf16Length(std::string_view utf8) {
  size_t pos = 0, units = 0;
  while (pos < utf8.size()) units += NextCodePoint(utf8, pos) >= 0x10000 ? 2 : 1;
  return units;
}

}  // namespace fumetra::text
