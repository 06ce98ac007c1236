/*
 * Checks the layout arithmetic of the windows on plain integers, without creating a widget. The
 * cases cover orientation, the grid of panels, centring and the row of buttons laid from the
 * right, with emphasis on rounding, empty grids and space that runs out. Grid results keep one
 * entry per child, so an index means the same child before and after the call.
 */
#include "layout/geometria_janelas.h"

#include <gtest/gtest.h>

namespace {

using namespace fumetra::services;

// The comparison is strict: a square of 800 x 800 and an empty 0 x 0 are not portrait, 799 x 800
// is.
TEST(GeometriaJanelas, PortraitOnlyWhenNarrowerThanHigh) {
  struct Caso {
    int w, h;
    bool retrato;
  };
  for (const Caso& c : {Caso{800, 800, false}, Caso{799, 800, true}, Caso{1920, 1080, false}, Caso{1080, 1920, true},
                        Caso{0, 0, false}}) {
    EXPECT_EQ(VerificaRetrato(c.w, c.h), c.retrato) << c.w << "x" << c.h;
  }
}

TEST(GeometriaJanelas, VisibleChildrenFillTheGridRowByRowHiddenOnesTakeNoCell) {
  // Panel 400 x 300, 3 rows and 2 columns: cells of 200 x 100, margin 5.
  const std::vector<bool> visiveis = {true, true, false, true, true, true};
  // The margin comes off both sides, so a 200 x 100 cell gives 190 x 90. The hidden third child
  // has an empty entry, and the fourth child takes the first cell of the second row in its place.
  const auto celulas = CelulasOrganizaControles(400, 300, visiveis, 3, 2, 5);
  ASSERT_EQ(celulas.size(), 6u);
  EXPECT_EQ(celulas[0], (TRetangulo{5, 5, 190, 90}));
  EXPECT_EQ(celulas[1], (TRetangulo{205, 5, 190, 90}));
  EXPECT_FALSE(celulas[2].has_value());
  EXPECT_EQ(celulas[3], (TRetangulo{5, 105, 190, 90}));
  EXPECT_EQ(celulas[4], (TRetangulo{205, 105, 190, 90}));
  EXPECT_EQ(celulas[5], (TRetangulo{5, 205, 190, 90}));
}

TEST(GeometriaJanelas, CellsUseWholeDivisionAndOverflowBelowThePanel) {
  // 101 / 2 gives columns of 50 and leaves one pixel unused. The third child opens a second row at
  // top 50, just past the panel's height.
  const auto celulas = CelulasOrganizaControles(101, 50, {true, true, true}, 1, 2, 0);
  EXPECT_EQ(celulas[0], (TRetangulo{0, 0, 50, 50}));
  EXPECT_EQ(celulas[1], (TRetangulo{50, 0, 50, 50}));
  EXPECT_EQ(celulas[2], (TRetangulo{0, 50, 50, 50}));
}

TEST(GeometriaJanelas, GridWithoutRowsOrColumnsPlacesNothing) {
  for (const auto& [linhas, colunas] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, 1}}) {
    const auto celulas = CelulasOrganizaControles(400, 300, {true, true}, linhas, colunas, 5);
    ASSERT_EQ(celulas.size(), 2u);
    EXPECT_FALSE(celulas[0].has_value());
    EXPECT_FALSE(celulas[1].has_value());
  }
}

// (300 - 401) / 2 is -50.5 and must give -51; plain integer division would cut it to -50.
TEST(GeometriaJanelas, CentringFloorsHalfTheDifference) {
  struct Caso {
    int jw, jh, pw, ph;
    TPonto esperado;
  };
  for (const Caso& c : {Caso{800, 600, 400, 300, {200, 150}}, Caso{801, 601, 400, 300, {200, 150}},
                        Caso{300, 200, 401, 301, {-51, -51}}, Caso{300, 200, 300, 200, {0, 0}}}) {
    EXPECT_EQ(CentraPainel(c.jw, c.jh, c.pw, c.ph), c.esperado) << c.jw << "x" << c.jh << " " << c.pw << "x" << c.ph;
  }
}

TEST(GeometriaJanelas, ButtonsFromTheRightKeepTheirWidthsOrShrinkTogetherToStayInTheBar) {
  // Close, report, play, pause, functions, parameters of a continuous test.
  const std::vector<int> larguras{170, 170, 60, 60, 170, 170};
  // Positions run leftwards from the bar's right edge: 1280 - 6 - 170 = 1104 for the first button,
  // then each further one moves by its width plus the gap of 6.
  const auto largo = BotoesDaDireita(1280, 6, 54, larguras, 6);
  ASSERT_EQ(largo.size(), 6u);
  EXPECT_EQ(largo[0], (TRetangulo{1104, 6, 170, 54}));
  EXPECT_EQ(largo[2], (TRetangulo{1280 - 2 * 176 - 66, 6, 60, 54}));
  EXPECT_EQ(largo[5].left, 1280 - 4 * 176 - 2 * 66);

  // 836 pixels of buttons and gaps in an 800-pixel bar: all shrink alike, none leaves the bar.
  const auto estreito = BotoesDaDireita(800, 6, 54, larguras, 6);
  // The six gaps take 36 pixels, leaving 764 for 800 pixels of buttons: 170 becomes 162 and 60
  // becomes 57. The last button then starts at 2, still inside the bar.
  EXPECT_EQ(estreito[0].width, 170 * (800 - 36) / 800);
  EXPECT_EQ(estreito[2].width, 60 * (800 - 36) / 800);
  EXPECT_GE(estreito[5].left, 0);
  EXPECT_EQ(estreito[0].left + estreito[0].width, 800 - 6);
  for (size_t i = 1; i < estreito.size(); ++i) EXPECT_EQ(estreito[i].left + estreito[i].width + 6, estreito[i - 1].left);

  EXPECT_TRUE(BotoesDaDireita(800, 6, 54, {}, 6).empty());
  // A bar narrower than its gaps gives empty buttons rather than negative ones.
  for (const TRetangulo& b : BotoesDaDireita(20, 6, 54, larguras, 6)) EXPECT_EQ(b.width, 0);
}

}  // namespace
