// Fuzz target of the formula evaluator, through the way a computed panel uses it: the panels'
// names in the formula are replaced by their values, then the text is evaluated. The input's first
// line is the formula; every further line names a panel, "name=value" (the value in the station's
// number format) or "name" alone (the value then comes from a table of awkward values: zero,
// negatives, tiny and huge numbers). Whatever the text, the evaluation ends and gives a finite
// number; the evaluator alone gives a finite number too.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/expressoes.h"
#include "numbers/number_format.h"
#include "panels/formula_params.h"
#include "fuzz_support.h"

namespace {

using fumetra::fuzzing::Check;

using fumetra::services::ValorNomeado;

constexpr double kValores[] = {0.0, 1.5, -2.25, 1e-7, 123456.789, 1e20, -1e300, 5e-324};

std::vector<ValorNomeado> Paineis(std::string_view linhas) {
  std::vector<ValorNomeado> paineis;
  while (!linhas.empty()) {
    const size_t fim = linhas.find('\n');
    const std::string_view linha = linhas.substr(0, fim);
    linhas = fim == std::string_view::npos ? std::string_view() : linhas.substr(fim + 1);
    const size_t igual = linha.find('=');
    const double tabela = kValores[paineis.size() % std::size(kValores)];
    if (igual == std::string_view::npos) {
      paineis.push_back({std::string(linha), tabela});
    } else {
      const double valor = fumetra::numbers::ParseRealOr(linha.substr(igual + 1), tabela);
      paineis.push_back({std::string(linha.substr(0, igual)), std::isfinite(valor) ? valor : tabela});
    }
  }
  return paineis;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view texto(reinterpret_cast<const char*>(data), size);
  const size_t fim = texto.find('\n');
  const std::string_view formula = texto.substr(0, fim);
  const std::vector<ValorNomeado> paineis =
      Paineis(fim == std::string_view::npos ? std::string_view() : texto.substr(fim + 1));
  Check(std::isfinite(fumetra::services::CalculaExpressao(formula)));
  Check(std::isfinite(fumetra::services::CalculaFormula(formula, paineis)));
  return 0;
}
