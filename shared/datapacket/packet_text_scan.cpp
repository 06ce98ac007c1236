#include "datapacket/packet_text_scan.h"

#include <cstdint>
#include <cstring>

#include "datapacket/value_text.h"
#include "text/encoding.h"

namespace fumetra::datapacket {
namespace {

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::string_view kRowState = "rowstate";

// Bytes of the word that are zero (and possibly some above a zero byte: only more candidates).
uint64_t ZeroBytes(uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// The name around a 'w' at pos (its third letter, rarer in text than its first).
bool RowStateAround(std::string_view text, size_t w) {
  if (w < 2 || text.size() - (w - 2) < kRowState.size()) return false;
  const size_t pos = w - 2;
  for (size_t k = 0; k < kRowState.size(); ++k) {
    char c = text[pos + k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != kRowState[k]) return false;
  }
  return true;
}

}  // namespace

PacketTextScan ScanPacketText(std::string_view text) {
  PacketTextScan scan;
  size_t pos = 0;
  while (pos < text.size()) {
    // Eight bytes at a time: the first byte that may be a control character, part of a multi-byte
    // character or a 'w' in either case (the third letter of RowState) is looked at on its own.
    if (pos + 8 <= text.size()) {
      uint64_t word = 0;
      std::memcpy(&word, text.data() + pos, sizeof word);
      const uint64_t below0x20 = (word - 0x20 * kOnes) & ~word & kHighBits;
      const uint64_t letterW = scan.mayHoldRowState ? 0 : ZeroBytes((word | 0x20 * kOnes) ^ ('w' * kOnes));
      const uint64_t marked = (word & kHighBits) | below0x20 | letterW;
      if (marked == 0) {
        pos += 8;
        continue;
      }
      pos += static_cast<size_t>(__builtin_ctzll(marked)) / 8;  // the lowest byte is the first in memory
    }
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') scan.onlyXmlCharacters = false;
      if (!scan.mayHoldRowState && (byte | 0x20) == 'w') scan.mayHoldRowState = RowStateAround(text, pos);
      ++pos;
      continue;
    }
    const size_t start = pos;
    const char32_t cp = text::NextCodePoint(text, pos);
    if (cp == 0xFFFD && pos - start != 3) {
      scan.utf8 = false;
      scan.onlyXmlCharacters = false;
      scan.mayHoldRowState = true;  // not looked for further
      return scan;
    }
    if (!AllowedInXml(cp)) scan.onlyXmlCharacters = false;
  }
  return scan;
}

}  // namespace fumetra::datapacket
