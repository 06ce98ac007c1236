#pragma once
// The widths the limits files' values are stored in: an integer key cut to a Word, a Cardinal or
// an enumeration's byte, as the file format says.
#include <cstdint>

namespace fumetra::normframework {

// Degrees Celsius: the minimum engine temperature when the file names none.
inline constexpr int32_t kTemperaturaPadrao = 60;

template <class E>
E Enumeracao(int32_t valor) {
  return static_cast<E>(static_cast<uint8_t>(valor));
}
inline uint16_t Word(int32_t valor) { return static_cast<uint16_t>(valor); }
inline uint32_t Cardinal(int32_t valor) { return static_cast<uint32_t>(valor); }

}  // namespace fumetra::normframework
