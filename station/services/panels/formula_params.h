#pragma once
// A computed panel's formula with the other panels' values put in place of their names, ready
// for the evaluator.
#include <string>
#include <string_view>
#include <vector>

namespace fumetra::services {

struct ValorNomeado {
  std::string nome;
  double valor = 0;
};

// For each panel in list order whose name occurs in the formula (letter case as written), every
// occurrence of the name (any letter case) followed by a blank is replaced by the value, followed
// by ")" by the value and ")", followed by ";" by the value (the ";" goes). A name at the end of
// the formula or followed by anything else stays and later counts as 0. Then every "," becomes
// "." and every blank goes. Values are written as the station shows numbers (decimal comma, which
// becomes the evaluator's point), in plain notation even when tiny or huge, so that the evaluator
// reads the whole number.
std::string SubstituiParametros(std::string_view formula, const std::vector<ValorNomeado>& paineis);

// The formula's value over the panels' current values.
double CalculaFormula(std::string_view formula, const std::vector<ValorNomeado>& paineis);

}  // namespace fumetra::services
