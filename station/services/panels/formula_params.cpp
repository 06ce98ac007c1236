#include "panels/formula_params.h"

#include <algorithm>
#include <cmath>

#include "formulas/expressoes.h"
#include "numbers/number_format.h"
#include "text/case_fold.h"

namespace fumetra::services {
namespace {

// The general format writes numbers below 0.00001 (and above 15 integer digits) with an
// exponent, which the evaluator would cut at the "E": those are written in plain notation.
std::string TextoDoValor(double valor) {
  std::string texto = numbers::FormatGeneral(valor);
  if (texto.find('E') == std::string::npos) return texto;
  texto = numbers::FormatFixed(valor, 20);
  if (texto.find(',') != std::string::npos) {
    while (texto.back() == '0') texto.pop_back();
    if (texto.back() == ',') texto.pop_back();
  }
  return texto;
}

}  // namespace

std::string SubstituiParametros(std::string_view formula, const std::vector<ValorNomeado>& paineis) {
  std::string f(formula);
  for (const ValorNomeado& painel : paineis) {
    if (painel.nome.empty() || formula.find(painel.nome) == std::string_view::npos) continue;
    const std::string valor = TextoDoValor(painel.valor);
    f = text::ReplaceAllIgnoreCase(f, painel.nome + " ", valor);
    f = text::ReplaceAllIgnoreCase(f, painel.nome + ")", valor + ")");
    f = text::ReplaceAllIgnoreCase(f, painel.nome + ";", valor);
  }
  std::replace(f.begin(), f.end(), ',', '.');
  f.erase(std::remove(f.begin(), f.end(), ' '), f.end());
  return f;
}

double CalculaFormula(std::string_view formula, const std::vector<ValorNomeado>& paineis) {
  return CalculaExpressao(SubstituiParametros(formula, paineis));
}

}  // namespace fumetra::services
