/*
 * Runs tables of expressions through the evaluator, and of second counts through the time
 * formatter, comparing each result with a fixed value. Bad input has a defined result here too,
 * never an exception or infinity, so a change in how errors are treated shows up as a changed
 * number.
 */
#include "formulas/expressoes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fumetra::services::CalculaExpressao;
using fumetra::services::SegundosToHora;

struct Caso {
  const char* texto;
  double valor;
};

TEST(CalculaExpressao, ArithmeticWithPrecedenceAndSigns) {
  const Caso casos[] = {
      {"1+2*3", 7},     {"(1+2)*3", 9},  {"8/2/2", 2},     {"-3*-2", 6},     {"+4", 4},
      {"10/4", 2.5},    {"0.5", 0.5},    {"2-3-4", -5},    {"--2", 2},       {"2*(3+(4-1))", 12},
      {"1 + 2 * 3", 7}, {"007", 7},      {"1.", 1},        {"12.25*4", 49},  {"-(2+3)", -5},
  };
  for (const Caso& caso : casos) EXPECT_DOUBLE_EQ(CalculaExpressao(caso.texto), caso.valor) << caso.texto;
}

TEST(CalculaExpressao, UnreadableInputCountsAsZeroAndEndsTheEvaluation) {
  // What was read before the bad character still counts: 2+3x4 stops at x and gives 5. A missing
  // operand is 0, so 5* gives 0. In (2]*3 the wrong bracket is taken as the closing one and the
  // product goes on to 6.
  const Caso casos[] = {
      {"", 0},          {"abc", 0},       {".5", 0},        {"2+3x4", 5},     {"1.2.3", 1.2},
      {"2*(3", 6},      {"(1+2", 3},      {")", 0},         {"*5", 0},        {"5*", 0},
      {"1,5", 1},       {"3 4", 3},       {"2+vHC", 2},     {"1E5", 1},       {"(2]*3", 6},
      {"2\t+3", 2},  // a tab is the end of the text
  };
  for (const Caso& caso : casos) EXPECT_DOUBLE_EQ(CalculaExpressao(caso.texto), caso.valor) << caso.texto;
}

TEST(CalculaExpressao, DivisionByZeroZeroesTheTermSoFar) {
  // Only the term is lost, not the sum: 1+5/0 keeps its 1, and 6/(3-3)+2 goes on to 2.
  const Caso casos[] = {{"10/0", 0}, {"5/0*3", 0}, {"1+5/0", 1}, {"6/(3-3)+2", 2}, {"0/0", 0}, {"6/0.0", 0}};
  for (const Caso& caso : casos) EXPECT_DOUBLE_EQ(CalculaExpressao(caso.texto), caso.valor) << caso.texto;
}

TEST(CalculaExpressao, HostileTextsNeitherCrashNorOverflow) {
  // Deep nesting and long sign chains end safely instead of exhausting the stack.
  EXPECT_DOUBLE_EQ(CalculaExpressao(std::string(100000, '(') + "1"), 0);
  EXPECT_DOUBLE_EQ(CalculaExpressao(std::string(100000, '-') + "1"), 0);
  // Fifty levels must still be computed in full, so a nesting limit may not be set below that.
  EXPECT_DOUBLE_EQ(CalculaExpressao(std::string(50, '(') + "7" + std::string(50, ')') + "*2"), 14);
  // A number too long for a real counts as 0; an overflowing product is not shown as infinity.
  EXPECT_DOUBLE_EQ(CalculaExpressao("1" + std::string(400, '0')), 0);
  const std::string grande = "9" + std::string(300, '0');
  EXPECT_DOUBLE_EQ(CalculaExpressao(grande + "*" + grande), 0);
  // The explicit length keeps the zero byte inside the string; evaluation ends there and gives 1.
  EXPECT_DOUBLE_EQ(CalculaExpressao(std::string("1\0+2", 4)), 1);
}

TEST(SegundosToHora, PadsEachPartAndKeepsLongHours) {
  // The largest value is 1193046 full hours, 4294965600 seconds, plus 1695 seconds, which are 28
  // minutes and 15 seconds.
  const std::pair<uint32_t, const char*> casos[] = {
      {0, "00:00:00"},         {59, "00:00:59"},          {60, "00:01:00"},
      {3661, "01:01:01"},      {35999, "09:59:59"},       {360000, "100:00:00"},
      {4294967295u, "1193046:28:15"},
  };
  for (const auto& [segundos, texto] : casos) EXPECT_EQ(SegundosToHora(segundos), texto) << segundos;
}

}  // namespace
