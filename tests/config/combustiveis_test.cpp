/*
 * Pins down how the fuel list is ordered, searched and loaded from ini text. Two helpers build
 * lists from bare priorities and read them back, so the ordering cases are plain number sequences.
 * The loading cases parse documents held in memory, so no files are needed, and vary the language
 * suffix that picks the description key. The last test covers the step that turns a language name
 * into that suffix.
 */
#include <gtest/gtest.h>

#include <vector>

#include "config/combustiveis_ini.h"
#include "config/combustivel.h"
#include "config/regional.h"

using fumetra::config::LerCombustiveis;
using fumetra::config::TCombustiveis;
using fumetra::config::TCombustivel;
using fumetra::ini::IniDocument;

namespace {

TCombustiveis WithPriorities(const std::vector<uint16_t>& priorities) {
  TCombustiveis list;
  // Codes count up from 1 while positions count from 0, so the fuel at position 1 has code 2.
  uint16_t code = 1;
  for (const uint16_t p : priorities) {
    TCombustivel c;
    c.Codigo = code++;
    c.Prioridade = p;
    list.Add(c);
  }
  return list;
}

std::vector<uint16_t> Priorities(const TCombustiveis& list) {
  std::vector<uint16_t> out;
  for (const TCombustivel& c : list.Items()) out.push_back(c.Prioridade);
  return out;
}

// For 3, 2, 1 the 3 is swapped past the 2 and then past the 1, and the pass ends with 2, 1, 3. A
// complete sort would give 1, 2, 3 and fail here.
TEST(Ordena, MakesOneBubblePassOnly) {
  struct Case { std::vector<uint16_t> before, after; };
  const Case cases[] = {
      {{3, 2, 1}, {2, 1, 3}},
      {{99, 1}, {1, 99}},
      {{1, 2, 3}, {1, 2, 3}},
      {{2, 2, 1}, {2, 1, 2}},  // equal priorities keep their order
      {{5}, {5}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    TCombustiveis list = WithPriorities(c.before);
    list.Ordena();
    EXPECT_EQ(Priorities(list), c.after);
  }
}

TEST(Combustiveis, LookupsByPositionAndCodeGiveNothingOutside) {
  TCombustiveis list = WithPriorities({7, 8});
  ASSERT_NE(list.Comb(1), nullptr);
  EXPECT_EQ(list.Comb(1)->Codigo, 2);
  // With two fuels the valid positions are 0 and 1, so 2 is just past the end.
  EXPECT_EQ(list.Comb(2), nullptr);
  EXPECT_EQ(list.Comb(-1), nullptr);
  EXPECT_EQ(list.CodeToCombustivel(2)->Prioridade, 8);
  EXPECT_EQ(list.CodeToCombustivel(3), nullptr);
  // An unknown code yields an empty text here, while the pointer lookup above yields null, which
  // callers must check.
  EXPECT_EQ(list.CodeToDescricao(3), "");
}

TEST(LerCombustiveis, ReadsSectionsInOrderUpToTheFirstWithoutDescription) {
  // The numbers use a decimal comma. Section 3 is absent, so reading stops there and section 4 is
  // not reached, which leaves two fuels.
  const IniDocument file(
      "[1]\r\nDescricaoPT=Gasolina\r\nDescricaoEN=Petrol\r\nOCV=0,5\r\nHCV=1,85\r\nAF_Ideal=14,7\r\nCFator=1,2\r\n"
      "DivisorDil=14\r\nFatorLambda=0,9\r\nPrioridade=3\r\n"
      "[2]\r\nDescricaoPT=Diesel\r\n"
      "[4]\r\nDescricaoPT=never read\r\n");
  const TCombustiveis pt = LerCombustiveis(file, "PT");
  ASSERT_EQ(pt.Count(), 2);
  const TCombustivel& petrol = *pt.Comb(0);
  EXPECT_EQ(petrol.Codigo, 1);
  EXPECT_EQ(petrol.Descricao, "Gasolina");
  EXPECT_DOUBLE_EQ(petrol.OCV, 0.5);
  EXPECT_DOUBLE_EQ(petrol.HCV, 1.85);
  EXPECT_DOUBLE_EQ(petrol.AF_Ideal, 14.7);
  EXPECT_DOUBLE_EQ(petrol.CFator, 1.2);
  EXPECT_DOUBLE_EQ(petrol.DivisorDil, 14);
  EXPECT_DOUBLE_EQ(petrol.FatorLambda, 0.9);
  EXPECT_EQ(petrol.Prioridade, 3);
  // A section without the optional keys takes their defaults.
  const TCombustivel& diesel = *pt.Comb(1);
  EXPECT_EQ(diesel.Codigo, 2);
  EXPECT_DOUBLE_EQ(diesel.OCV, 0);
  EXPECT_DOUBLE_EQ(diesel.CFator, 0);
  EXPECT_DOUBLE_EQ(diesel.DivisorDil, 15.0);
  EXPECT_DOUBLE_EQ(diesel.FatorLambda, 1.0);
  EXPECT_EQ(diesel.Prioridade, 99);

  // Section 1 has an English description, section 2 has none: one fuel.
  EXPECT_EQ(LerCombustiveis(file, "EN").Count(), 1);
  // No Spanish description in section 1: no fuels at all.
  EXPECT_EQ(LerCombustiveis(file, "ES").Count(), 0);
}

TEST(LerCombustiveis, UnparsableNumbersAndEmptyDescriptionsFollowTheDefaults) {
  // A value that does not parse is treated like a missing key: DivisorDil=x gives 15. An empty
  // description ends the list like a missing one, so section 3 is not reached and one fuel
  // remains.
  const IniDocument file(
      "[1]\r\nDescricaoPT=A\r\nHCV=1.85\r\nDivisorDil=x\r\nPrioridade=abc\r\n"
      "[2]\r\nDescricaoPT=\r\n[3]\r\nDescricaoPT=C\r\n");
  const TCombustiveis list = LerCombustiveis(file, "PT");
  ASSERT_EQ(list.Count(), 1);
  EXPECT_DOUBLE_EQ(list.Comb(0)->HCV, 0);  // a decimal point does not parse
  EXPECT_DOUBLE_EQ(list.Comb(0)->DivisorDil, 15.0);
  EXPECT_EQ(list.Comb(0)->Prioridade, 99);
}

// Neither case nor trailing spaces are forgiven: "english" and "English " both fall back to PT, as
// does an unknown language.
TEST(SiglaIdioma, ExactNamesOnly) {
  struct Case { const char* idioma; const char* sigla; };
  const Case cases[] = {
      {"Portugu\xC3\xAAs", "PT"}, {"English", "EN"}, {"Espa\xC3\xB1ol", "ES"},
      {"english", "PT"}, {"", "PT"}, {"Deutsch", "PT"}, {"English ", "PT"},
  };
  for (const Case& c : cases) EXPECT_EQ(fumetra::config::SiglaDoIdioma(c.idioma), c.sigla) << c.idioma;
}

}  // namespace
