#include "datapacket/character_references.h"

#include <cstdint>

#include "datapacket/value_text.h"

namespace fumetra::datapacket {
namespace {

constexpr std::string_view kReplacement = "&#xFFFD;";
// Past the last code point: a longer number is held here instead of wrapping around.
constexpr uint32_t kForaDoUnicode = 0x110000;

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A reference starting at pos ("&#"): its length and code point, or nothing when it is not a
// well-formed numeric reference.
struct Reference {
  size_t length = 0;
  uint32_t codePoint = 0;
};
std::optional<Reference> ReadReference(std::string_view xml, size_t pos) {
  size_t i = pos + 2;
  const bool hex = i < xml.size() && xml[i] == 'x';
  if (hex) ++i;
  const size_t firstDigit = i;
  uint32_t value = 0;
  for (; i < xml.size(); ++i) {
    const int digit = DigitValue(xml[i], hex);
    if (digit < 0) break;
    const uint64_t next = uint64_t{value} * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    value = next >= kForaDoUnicode ? kForaDoUnicode : static_cast<uint32_t>(next);
  }
  if (i == firstDigit || i >= xml.size() || xml[i] != ';') return std::nullopt;
  return Reference{i + 1 - pos, value};
}

}  // namespace

std::optional<std::string> ReplaceInvalidCharacterReferences(std::string_view xml) {
  std::optional<std::string> out;
  size_t copiedUpTo = 0;
  for (size_t pos = xml.find("&#"); pos != std::string_view::npos; pos = xml.find("&#", pos + 1)) {
    const std::optional<Reference> ref = ReadReference(xml, pos);
    if (!ref || AllowedInXml(ref->codePoint)) continue;
    if (!out) {
      out.emplace();
      out->reserve(xml.size());
    }
    out->append(xml.substr(copiedUpTo, pos - copiedUpTo));
    out->append(kReplacement);
    copiedUpTo = pos + ref->length;
    pos = copiedUpTo - 1;
  }
  if (out) out->append(xml.substr(copiedUpTo));
  return out;
}

}  // namespace fumetra::datapacket
