#pragma once
// How the raw values of the vehicle answers file become answers.
#include <cstdint>
#include <string_view>

#include "config/combustivel.h"

namespace fumetra::normframework::answers {

// An enumeration's ordinal as its byte; an ordinal that does not fit a byte is 255, which names
// no known value (it must not wrap onto one: 256 is not the first value).
uint8_t Ordinal(int32_t value);
// Unsigned answers: a negative value is 0 (it must not wrap into a huge number).
uint32_t Cardinal(int32_t value);
uint16_t Word(int32_t value);  // also at most 65535

// The capacity as stored: the screen's codes 1 and 2 stand for 0 and 250 cm3; any other value
// (-1 = not given) is the capacity itself.
int32_t Cilindradas(int32_t stored);

// A speed typed by the operator (rpm, a whole number as text): anything that is not a whole
// number, and a negative number, reads as 0.
uint32_t RotacaoDigitada(std::string_view text);

// The opacity limit typed by the operator: a decimal point reads like the decimal comma; anything
// that is not a number reads as 0.
double OpacidadeDigitada(std::string_view text);

// An answered fuel: only its code, until the engine puts the configured fuel of that code in its
// place.
config::TCombustivel CombustivelDoCodigo(uint16_t codigo);

}  // namespace fumetra::normframework::answers
