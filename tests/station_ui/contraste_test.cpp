// The contrast of a caption on its surface, and the highlight of a touched button, which must never
// make its caption harder to read than at rest.
#include <gtest/gtest.h>

#include "layout/contraste.h"

namespace {

using fumetra::services::Contraste;
using fumetra::services::CorRealcada;
using fumetra::services::CorWindowsParaRgb;
using fumetra::services::kContrasteLegivel;
using fumetra::services::TCorRgb;

constexpr TCorRgb kBranco{255, 255, 255}, kPreto{0, 0, 0};

TEST(Contraste, RunsFromOneForEqualLightnessToTwentyOneForBlackOnWhite) {
  EXPECT_DOUBLE_EQ(Contraste(kPreto, kBranco), 21.0);
  EXPECT_DOUBLE_EQ(Contraste(kBranco, kPreto), 21.0);
  EXPECT_DOUBLE_EQ(Contraste(TCorRgb{60, 74, 92}, TCorRgb{60, 74, 92}), 1.0);
  // Mid grey on white: the usual reference of a barely legible text.
  EXPECT_NEAR(Contraste(TCorRgb{118, 118, 118}, kBranco), 4.54, 0.01);
}

TEST(Contraste, AHighlightedButtonKeepsItsCaptionLegible) {
  const struct {
    const char* caso;
    TCorRgb corpo, fonte;
    int glow;
  } casos[] = {
      // The sample layout (0x00BBGGRR values of layout.ini), white captions.
      {"option button not chosen", CorWindowsParaRgb(6048316), kBranco, 60},
      {"option button chosen", CorWindowsParaRgb(4625960), kBranco, 60},
      {"bar button", CorWindowsParaRgb(10511400), kBranco, 60},
      {"capture switch off", CorWindowsParaRgb(2631850), kBranco, 60},
      // A station without layout.ini: white captions on light grey, a full glow.
      {"default colours", CorWindowsParaRgb(12632256), kBranco, 100},
      // A dark caption on a light body is highlighted towards white.
      {"dark caption", TCorRgb{200, 200, 120}, kPreto, 60},
      {"no glow at all", CorWindowsParaRgb(6048316), kBranco, 0},
  };
  for (const auto& c : casos) {
    const TCorRgb realce = CorRealcada(c.corpo, c.fonte, c.glow);
    const double repouso = Contraste(c.corpo, c.fonte);
    EXPECT_GE(Contraste(realce, c.fonte), kContrasteLegivel) << c.caso;
    EXPECT_GE(Contraste(realce, c.fonte), repouso) << c.caso;
  }
}

TEST(Contraste, TheHighlightShowsAndStopsAtBlackOrWhite) {
  const TCorRgb corpo = CorWindowsParaRgb(6048316);
  EXPECT_NE(CorRealcada(corpo, kBranco, 60), corpo);  // the finger's touch is seen
  EXPECT_EQ(CorRealcada(kPreto, kBranco, 60), kPreto);
  EXPECT_EQ(CorRealcada(kBranco, kPreto, 60), kBranco);
}

}  // namespace
