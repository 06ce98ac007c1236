/*
 * Turns a record text into a 16-bit check value and packs that value with a salt into eight
 * hexadecimal digits, or unpacks it again. The salt bytes stand in the code itself, so decoding
 * needs no other input.
 */
#include "integrity/integrity_code.h"

#include <random>

#include "text/encoding.h"

namespace fumetra::integrity {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHexByte(std::string& out, unsigned byte) {
  out.push_back(kHexDigits[(byte >> 4) & 0xF]);
  out.push_back(kHexDigits[byte & 0xF]);
}

std::optional<unsigned> HexByte(std::string_view two) {
  unsigned value = 0;
  for (const char c : two) {
    value <<= 4;
    if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
    else return std::nullopt;
  }
  return value;
}

}  // namespace

uint16_t CheckValue(std::string_view recordText) {
  uint64_t sum = 0;
  size_t pos = 0;
  while (pos < recordText.size()) {
    const char32_t cp = text::NextCodePoint(recordText, pos);
    if (cp < 0x10000) {
      sum += cp;
    } else {
      // U+1F600 leaves v = 0xF600, which adds the surrogates 0xD83D and 0xDE00.
      const char32_t v = cp - 0x10000;
      sum += 0xD800 + (v >> 10);
      sum += 0xDC00 + (v & 0x3FF);
    }
  }
  return static_cast<uint16_t>(sum % kModuloCK);
}

std::string EncodeCK(uint16_t checkValue, uint16_t salt) {
  // Check value 0x1234 with salt 0xABCD gives DF AB 9F CD: 12 xor CD, AB, 34 xor AB, CD.
  const unsigned s1 = checkValue >> 8, s2 = checkValue & 0xFF;
  const unsigned r1 = salt >> 8, r2 = salt & 0xFF;
  std::string ck;
  ck.reserve(8);
  AppendHexByte(ck, s1 ^ r2);
  AppendHexByte(ck, r1);
  AppendHexByte(ck, s2 ^ r1);
  AppendHexByte(ck, r2);
  return ck;
}

std::optional<uint16_t> DecodificaCK(std::string_view ck) {
  // Zero is also the check value of an empty text, so a caller that must refuse an absent code has
  // to test for it first.
  if (ck.empty()) return 0;
  if (ck.size() != 8) return std::nullopt;
  const auto d12 = HexByte(ck.substr(0, 2)), d34 = HexByte(ck.substr(2, 2));
  const auto d56 = HexByte(ck.substr(4, 2)), d78 = HexByte(ck.substr(6, 2));
  if (!d12 || !d34 || !d56 || !d78) return std::nullopt;
  // A second xor with the same salt byte cancels the first: DF xor CD gives back 12.
  const unsigned s1 = *d12 ^ *d78;
  const unsigned s2 = *d56 ^ *d34;
  return static_cast<uint16_t>(s1 * 256 + s2);
}

uint16_t NewSalt() {
  // One generator per thread, so concurrent callers share no state and need no lock.
  thread_local std::mt19937 generator{std::random_device{}()};
  return static_cast<uint16_t>(std::uniform_int_distribution<unsigned>(0, 0xFFFF)(generator));
}

}  // namespace fumetra::integrity
