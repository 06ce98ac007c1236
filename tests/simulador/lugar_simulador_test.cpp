/*
 * Checks the search for a spot where a window of fixed size fits inside a work area without
 * covering any occupied rectangle. A single table pairs the occupied rectangles and a preferred
 * corner with the expected corner, or with nullopt when nothing fits. Each place found is also
 * passed to CobreAlgum, so the two functions have to agree on what overlapping means.
 */
#include "simulador/lugar_simulador.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using fumetra::services::TPonto;
using fumetra::services::TRetangulo;
using fumetra::services::TTamanho;
using fumetra::services::simulador::CobreAlgum;
using fumetra::services::simulador::LugarLivre;

// A 1280 × 668 work area below a 66-pixel title strip, and a 330 × 270 simulator.
const TRetangulo kArea{0, 66, 1280, 668};
const TTamanho kSimulador{330, 270};

struct Caso {
  std::string nome;
  std::vector<TRetangulo> ocupadas;
  TPonto preferido;
  std::optional<TPonto> esperado;
};

TEST(LugarSimulador, TheNearestFreePlaceInsideTheArea) {
  // For the option screen, the left side gives x = 345 - 330 = 15, a move of 385, against 535 to
  // reach its right edge at 935. For the full-width screen, below would be nearer, but 600 + 270 =
  // 870 passes the area's bottom at 734, so above wins with 400 - 270 = 130.
  const std::vector<Caso> casos = {
      {"nothing occupied: it stays where it is", {}, {100, 200}, TPonto{100, 200}},
      {"a place outside the area is pulled inside", {}, {1200, 700}, TPonto{1280 - 330, 734 - 270}},
      {"an option screen in the middle: beside it, on the near side",
       {{345, 284, 590, 232}}, {400, 300}, TPonto{15, 300}},
      {"a screen as wide as the area: above or below it, whichever is nearer",
       {{0, 400, 1280, 200}}, {500, 380}, TPonto{500, 130}},
      {"a wide, low button under the top-left corner: just below it",
       {{0, 66, 100, 44}}, {0, 66}, TPonto{0, 110}},
      {"no room anywhere", {{0, 66, 700, 668}, {650, 66, 630, 668}}, {0, 66}, std::nullopt},
      {"touching edges do not overlap", {{330, 66, 50, 50}, {0, 336, 50, 50}}, {0, 66}, TPonto{0, 66}},
  };
  for (const Caso& c : casos) {
    const std::optional<TPonto> lugar = LugarLivre(kArea, kSimulador, c.ocupadas, c.preferido);
    ASSERT_EQ(lugar.has_value(), c.esperado.has_value()) << c.nome;
    if (!lugar) continue;
    EXPECT_EQ(*lugar, *c.esperado) << c.nome;
    EXPECT_FALSE(CobreAlgum({lugar->x, lugar->y, kSimulador.largura, kSimulador.altura}, c.ocupadas)) << c.nome;
  }
}

}  // namespace
