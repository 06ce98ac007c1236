#pragma once
// Windows colour values (0x00BBGGRR), as the layout and the plug-ins store them.
#include <cstdint>

namespace fumetra::services {

struct TCorRgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const TCorRgb&) const = default;
};

// The red, green and blue of a colour value; the high byte is ignored.
constexpr TCorRgb CorWindowsParaRgb(int32_t cor) {
  const auto valor = static_cast<uint32_t>(cor);
  return TCorRgb{static_cast<uint8_t>(valor & 0xFF), static_cast<uint8_t>((valor >> 8) & 0xFF),
                 static_cast<uint8_t>((valor >> 16) & 0xFF)};
}

}  // namespace fumetra::services
