#pragma once
// The error a computed value raises instead of a number. Its text is what the engine shows the
// operator and the test ends with, so it is kept short and stable:
//   "101"  the sample has no fuel (every fuel constant, and every value that needs one);
//   "102"  the fuel's dilution divisor is 0 (the dilution factor and the corrected gases);
//   "103: <value> ..."  a value that would come from a division by zero or is not a finite number
//          (a gas or fuel constant that is not finite, or lambda's denominators at 0).
#include <stdexcept>
#include <string>
#include <string_view>

namespace fumetra::normframework {

class CalculationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  static CalculationError SemCombustivel() { return CalculationError("101"); }
  static CalculationError DivisorDiluicaoZero() { return CalculationError("102"); }
  // `valor` is the displayed name of the value (vLambda, vDiluicao, ...).
  static CalculationError NaoFinito(std::string_view valor) {
    return CalculationError("103: " + std::string(valor) +
                            " não pode ser calculado (divisão por zero ou valor não finito)");
  }
};

}  // namespace fumetra::normframework
