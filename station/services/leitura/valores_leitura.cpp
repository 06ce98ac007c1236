/*
 * Turns raw instrument readings into unsigned whole numbers, testing the limits before each
 * conversion.
 */
#include "leitura/valores_leitura.h"

#include <cmath>
#include <limits>

#include "numbers/number_format.h"

namespace fumetra::services::leitura {

namespace {
constexpr uint32_t kTempMaxima = 120;
constexpr double kTempImplausivel = 1000;
}  // namespace

uint32_t RpmComFator(double rpm, double fator) {
  const double produto = rpm * fator;
  // Written as a negation so that a NaN product, which fails every comparison, also gives 0.
  if (!(produto > 0)) return 0;
  // Converting a double beyond the target range is undefined, so the cap comes first.
  if (produto >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(fumetra::numbers::RoundHalfEven(produto));
}

uint32_t TempPlausivel(double temperatura) {
  if (std::isnan(temperatura) || temperatura >= kTempImplausivel) return 0;
  const int64_t inteira = fumetra::numbers::RoundHalfEven(temperatura);
  // Tested again because rounding can reach the limit: 999.7 becomes 1000 and gives 0, while 130
  // gives 120.
  if (inteira < 0 || inteira >= kTempImplausivel) return 0;
  return inteira > kTempMaxima ? kTempMaxima : static_cast<uint32_t>(inteira);
}

}  // namespace fumetra::services::leitura
