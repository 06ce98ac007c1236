/*
 * Stateless conversions that bring stored integers and typed text into the range of the answer
 * types.
 */
#include "selveic/answer_values.h"

#include <algorithm>

#include "numbers/number_format.h"

namespace fumetra::normframework::answers {

uint8_t Ordinal(int32_t value) { return (value < 0 || value > 255) ? 255 : static_cast<uint8_t>(value); }

uint32_t Cardinal(int32_t value) { return value < 0 ? 0 : static_cast<uint32_t>(value); }

// The clamp comes before the narrowing cast: 70000 gives 65535 and -3 gives 0, where the cast
// alone would give 4464 and 65533.
uint16_t Word(int32_t value) { return static_cast<uint16_t>(std::clamp<int32_t>(value, 0, 65535)); }

int32_t Cilindradas(int32_t stored) {
  switch (stored) {
    case 1: return 0;
    case 2: return 250;
    default: return stored;
  }
}

// Text that does not parse falls back to 0 in the parser; "-50" parses and is then raised to 0 by
// Cardinal.
uint32_t RotacaoDigitada(std::string_view text) { return Cardinal(numbers::ParseInt32Or(text, 0)); }

double OpacidadeDigitada(std::string_view text) { return numbers::ParseRealDigitado(text).value_or(0); }

config::TCombustivel CombustivelDoCodigo(uint16_t codigo) {
  config::TCombustivel combustivel;
  combustivel.Codigo = codigo;
  combustivel.DivisorDil = 0;
  combustivel.FatorLambda = 0;
  combustivel.Prioridade = 0;
  return combustivel;
}

}  // namespace fumetra::normframework::answers
