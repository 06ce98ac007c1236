#include "panels/formula_params.h"

#include <gtest/gtest.h>

namespace {

using fumetra::services::CalculaFormula;
using fumetra::services::SubstituiParametros;
using fumetra::services::ValorNomeado;

TEST(SubstituiParametros, NamesFollowedByBlankParenthesisOrSemicolonTakeTheirValues) {
  const std::vector<ValorNomeado> paineis = {{"vHC", 120}, {"vCO", 1.5}, {"vCO2", 14.25}, {"vFatorDiluicao", 1.1}};
  struct Caso {
    const char* formula;
    const char* esperado;
  } casos[] = {
      {"vHC * vFatorDiluicao ", "120*1.1"},
      {"(vCO + vCO2) * 2", "(1.5+14.25)*2"},
      {"vCO;*vFatorDiluicao;", "1.5*1.1"},
      {"VHC *2", "VHC*2"},                      // the name must occur as written for the panel to count
      {"vHC + vhc ", "120+120"},                // once it occurs, any letter case is replaced
      {"vCO*2", "vCO*2"},                       // followed by another character: left alone
      {"2*vCO", "2*vCO"},                       // at the very end: left alone
      {"vCO2 + vCO ", "14.25+1.5"},             // one name inside another only where the next character fits
      {"vCO * 1,5 ", "1.5*1.5"},                // decimal commas of the formula become points
      {"vRelAF * 2", "vRelAF*2"},               // a name with no panel stays
  };
  for (const auto& caso : casos) EXPECT_EQ(SubstituiParametros(caso.formula, paineis), caso.esperado) << caso.formula;
}

TEST(CalculaFormula, ComputesOverPanelValuesInEveryRange) {
  EXPECT_DOUBLE_EQ(CalculaFormula("vCO * vFatorDiluicao ", {{"vCO", 2.5}, {"vFatorDiluicao", 1.2}}), 3.0);
  EXPECT_DOUBLE_EQ(CalculaFormula("10 - vO2 ", {{"vO2", -0.5}}), 10.5);
  EXPECT_DOUBLE_EQ(CalculaFormula("vA *1000000", {{"vA", 0.000002}}), 2.0);  // no exponent cut
  EXPECT_DOUBLE_EQ(CalculaFormula("vA /1000", {{"vA", 1e20}}), 1e17);
  EXPECT_DOUBLE_EQ(CalculaFormula("vA ;", {{"vA", 0}}), 0);
  EXPECT_DOUBLE_EQ(CalculaFormula("vA*2", {{"vA", 5}}), 0);  // the unreplaced name reads as 0
  EXPECT_DOUBLE_EQ(CalculaFormula("", {{"vA", 5}}), 0);
}

}  // namespace
