/*
 * Turns gas readings and fuel constants into derived values, with the arithmetic in long double
 * and a finiteness check before a result is handed back. The text argument serves only to name the
 * value in the error. No state is kept; callers chain the functions, passing dilution to the
 * factor, the factor to the corrected gases, and raw lambda to lambda and the air/fuel ratio.
 */
#include "gases/computed_gas_formulas.h"

#include <cmath>

#include "gases/calculation_error.h"
#include "numbers/number_format.h"

namespace fumetra::normframework::formulas {
namespace {

constexpr double kFatorDiluicaoMaximo = 99.99;

// Every result passes here before it is rounded: converting an infinity or a NaN to a whole
// number is undefined, and a NaN would pass every limit comparison.
double Finite(long double value, const char* valor) {
  const double narrowed = static_cast<double>(value);
  // A long double can be finite and still overflow a double, so both widths are tested.
  if (!std::isfinite(value) || !std::isfinite(narrowed)) throw CalculationError::NaoFinito(valor);
  return narrowed;
}

double TwoDecimals(long double value, const char* valor) {
  // Called only for its check: the rounding below takes the wider value, not the narrowed one.
  Finite(value, valor);
  return numbers::Round2Extended(value);
}

// x100 is exact in extended precision for any double, so the tie cases are the true halves.
long double HundredthsRounded(double value, const char* valor) {
  return std::nearbyintl(static_cast<long double>(Finite(value, valor)) * 100.0L);
}

long double Quotient(long double numerator, long double denominator, const char* valor) {
  // Catches only an exact zero; a quotient that overflows is left to the Finite check that follows
  // in the callers.
  if (denominator == 0) throw CalculationError::NaoFinito(valor);
  return numerator / denominator;
}

}  // namespace

double Diluicao(double co, double co2) {
  // Rounding each gas first can change the sum: CO 1.004 and CO2 12.004 give 100 + 1200, so 13.00,
  // while adding them first would give 13.01.
  const long double hundredths = HundredthsRounded(co, "vDiluicao") + HundredthsRounded(co2, "vDiluicao");
  return TwoDecimals(hundredths / 100.0L, "vDiluicao");
}

double FatorDiluicao(double dil, double divisorDil) {
  if (divisorDil == 0) throw CalculationError::DivisorDiluicaoZero();
  Finite(dil, "vFatorDiluicao");
  // The 0 returned here is below 1, so CorrigidoPelaDiluicao then leaves the gas unscaled.
  if (dil <= 0) return 0;
  long double fator = Quotient(Finite(divisorDil, "vFatorDiluicao"), dil, "vFatorDiluicao");
  // With a divisor of 15, a dilution of 10 gives 1.5, but 0.1 gives 150 and is held at 99.99.
  if (fator > kFatorDiluicaoMaximo) fator = kFatorDiluicaoMaximo;
  return TwoDecimals(fator, "vFatorDiluicao");
}

double CorrigidoPelaDiluicao(double gas, double fatorDiluicao, const char* valor) {
  Finite(fatorDiluicao, valor);
  const long double gasValue = Finite(gas, valor);
  return TwoDecimals(fatorDiluicao >= 1 ? gasValue * fatorDiluicao : gasValue, valor);
}

double LambdaBruto(const domain::TGases& gases, double hcv, double ocv, double cFator) {
  constexpr const char* kValor = "vLambda";
  const long double hc = Finite(gases.HC(), kValor);
  const long double co = Finite(gases.CO(), kValor);
  const long double co2 = Finite(gases.CO2(), kValor);
  const long double o2 = Finite(gases.O2(), kValor);
  const long double nox = Finite(gases.NOx(), kValor);
  const long double h = Finite(hcv, kValor);
  const long double o = Finite(ocv, kValor);
  const long double k = Finite(cFator, kValor);
  // Keeps co / co2 below from dividing by zero. It stands after the checks, so a NaN in another
  // gas still raises an error when CO2 is 0.
  if (co2 == 0) return 0;

  const long double waterGasTerm = Quotient(3.5L, co / co2 + 3.5L, kValor);
  // HC and NOx arrive in ppm and the other gases in % vol; dividing by 10000 puts them on one
  // scale, 200 ppm being 0.02 %.
  const long double numerator =
      (h / 4 * waterGasTerm - o / 2) * (co2 + co) + (co2 + co / 2 + o2 + nox / 2 / 10000);
  const long double denominator = (h / 4 + 1 - o / 2) * (co2 + co + k * hc / 10000);
  return TwoDecimals(Quotient(numerator, denominator, kValor), kValor);
}

double Lambda(double lambdaBruto, double fatorLambda) {
  return Finite(static_cast<long double>(lambdaBruto) * Finite(fatorLambda, "vLambda"), "vLambda");
}

double RelacaoArCombustivel(double lambda, double afIdeal) {
  return TwoDecimals(static_cast<long double>(Finite(lambda, "vRelAF")) * Finite(afIdeal, "vRelAF"), "vRelAF");
}

double MediaInteira(long double soma, size_t count, const char* valor) {
  if (count == 0) return 0;
  return Finite(std::nearbyintl(Finite(soma / count, valor)), valor);
}

double MediaDuasCasas(long double soma, size_t count, const char* valor) {
  if (count == 0) return 0;
  return TwoDecimals(soma / count, valor);
}

}  // namespace fumetra::normframework::formulas
