/*
 * Checks the small text conversions that store line breaks as a one-character mark, show them as a
 * space, and turn a doubled dollar sign into an ampersand.
 */
#include <gtest/gtest.h>

#include "text/text_replacers.h"

using namespace fumetra::services;

namespace {

// In UTF-8 the mark takes two bytes, so it must be matched as a pair.
const std::string kMark = "\xC2\xA4";  // '¤'

TEST(TextReplacers, LineBreaksToMarkAndSpace) {
  struct Case { std::string in, marked, spaced; };
  const Case cases[] = {
      {"a\r\nb", "a" + kMark + "b", "a b"},
      {"a\nb", "a" + kMark + "b", "a b"},  // a lone LF is a line break too
      {"a\rb", "a" + kMark + "b", "a b"},
      {"a\r\n\r\nb\n", "a" + kMark + kMark + "b" + kMark, "a  b "},
      {"a\n\r\nb", "a" + kMark + kMark + "b", "a  b"},
      {"", "", ""},
      {"no break", "no break", "no break"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrocaQuebraPorMarca(c.in), c.marked) << c.in;
    EXPECT_EQ(TrocaQuebraPorEspaco(c.in), c.spaced) << c.in;
    EXPECT_EQ(TrocaQuebraPorMarca(c.in).find_first_of("\r\n"), std::string::npos);
  }
}

TEST(TextReplacers, MarkBackToCrLfAndRoundTrip) {
  EXPECT_EQ(TrocaMarcaPorQuebra("a" + kMark + "b" + kMark), "a\r\nb\r\n");
  // The way back writes CR LF for every mark, so a lone LF does not survive the round trip.
  EXPECT_EQ(TrocaMarcaPorQuebra(TrocaQuebraPorMarca("one\r\ntwo\nthree")), "one\r\ntwo\r\nthree");
  EXPECT_EQ(TrocaMarcaPorQuebra("Cora\xC3\xA7\xC3\xA3o"), "Cora\xC3\xA7\xC3\xA3o");  // other accented letters stay
}

TEST(TextReplacers, DoubleDollarBecomesAmpersand) {
  EXPECT_EQ(TrocaCifroesPorEComercial("Carros $$ Motos"), "Carros & Motos");
  // Pairs are taken from the left without overlap.
  EXPECT_EQ(TrocaCifroesPorEComercial("$$$"), "&$");
  EXPECT_EQ(TrocaCifroesPorEComercial("R$ 10"), "R$ 10");
}

}  // namespace
