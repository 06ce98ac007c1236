/*
 * Pins down how a layout ini file turns into a set of colours and captions, and how a stored
 * colour number splits into red, green and blue. The section tests write ini text to a temporary
 * directory, parse it once and compare the resulting struct with literal numbers. Absent keys must
 * come back as fixed defaults, so the tests cover a missing file, a partly filled one and values
 * that are not numbers. The tests share no state and can run in any order.
 */
#include "layout/layout_cores.h"

#include <gtest/gtest.h>

#include "layout/cor_windows.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::services;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// The result is returned by value, so callers can go on using it after the temporary directory
// object has ended with this function.
TLayoutCores Le(const std::string& conteudo) {
  TempDir dir;
  WriteText(dir / "layout.ini", conteudo);
  return LerLayoutCores(fumetra::ini::IniFile(dir / "layout.ini"));
}

TEST(LayoutCores, MissingFileGivesEveryDefault) {
  TempDir dir;
  const TLayoutCores cores = LerLayoutCores(fumetra::ini::IniFile(dir / "none.ini"));
  // Going through pointers lets one list of expectations cover panels that sit at different
  // depths, such as the one nested in the title.
  for (const TColorSmooth* painel :
       {&cores.Titulo.fPanel, &cores.BarraGeral, &cores.Janelas, &cores.JanelaParam, &cores.BarraJanelas}) {
    EXPECT_EQ(painel->FontColor, 0);
    EXPECT_EQ(painel->FontColorStart, 0);
    EXPECT_EQ(painel->FontColorEnd, 0);
    EXPECT_EQ(painel->Color, 12632256);
    EXPECT_EQ(painel->ColorTo, 12632256);
    EXPECT_EQ(painel->ColorMirror, 12632256);
    EXPECT_EQ(painel->ColorMirrorTo, 12632256);
  }
  for (const TBotao* botao : {&cores.BotoesControlePrincipal, &cores.BotoesBarra, &cores.BotoesJanela,
                              &cores.BotoesAtivacao, &cores.PageControl.Botoes}) {
    EXPECT_EQ(botao->GlowPercentage, 100);
    EXPECT_EQ(botao->FontColor, 16777215);
    EXPECT_EQ(botao->BevelColor, 0);
    // Button defaults are not uniform: the enabled colour starts at 0, while the disabled,
    // selected and not selected ones start at 12632256, which is 0xC0C0C0.
    EXPECT_EQ(botao->ColorEnabled, 0);
    EXPECT_EQ(botao->ColorDisabled, 12632256);
    EXPECT_EQ(botao->ColorSelected, 12632256);
    EXPECT_EQ(botao->ColorNotSelected, 12632256);
  }
  EXPECT_EQ(cores.PageControl.BackGroundColor, 5460819);
  EXPECT_EQ(cores.PageControl.BackGroundColorTo, 3815994);
  EXPECT_EQ(cores.Titulo.Caption("PT"), "");
}

TEST(LayoutCores, EachSectionFillsItsOwnSetAndLeavesTheOthers) {
  // The numbers differ from key to key, so a value read from the wrong key or section fails with a
  // number that points to its source. Section names also vary in case: [barrajanelas] has to fill
  // BarraJanelas.
  const TLayoutCores cores = Le(
      "[titulo]\r\nDescricaoPT=Estacao\r\n"
      "[BarraGeral]\r\nColor=1\r\nColorTo=2\r\nColorMirror=3\r\nColorMirrorTo=4\r\nFontColor=5\r\n"
      "FontColorStart=6\r\nFontColorEnd=7\r\nShadowColor=8\r\nBorderColor=9\r\n"
      "[barrajanelas]\r\nColor=11\r\n[Janelas]\r\nColor=12\r\n[JanelaParam]\r\nColor=13\r\n"
      "[BotoesControle]\r\nGlowPercentage=20\r\nFontColor=21\r\nBevelColor=22\r\nColorEnabled=23\r\n"
      "ColorDisabled=24\r\nColorSelected=25\r\nColorNotSelected=26\r\n"
      "[BotoesBarra]\r\nColorEnabled=31\r\n[BotoesJanela]\r\nColorSelected=32\r\n[BotoesAtivacao]\r\nColorDisabled=33\r\n"
      "[PageControl]\r\nBackGroundColor=41\r\n[BotoesPageControl]\r\nColorEnabled=42\r\n");
  EXPECT_EQ(cores.BarraGeral.Color, 1);
  EXPECT_EQ(cores.BarraGeral.ColorTo, 2);
  EXPECT_EQ(cores.BarraGeral.ColorMirror, 3);
  EXPECT_EQ(cores.BarraGeral.ColorMirrorTo, 4);
  EXPECT_EQ(cores.BarraGeral.FontColor, 5);
  EXPECT_EQ(cores.BarraGeral.FontColorStart, 6);
  EXPECT_EQ(cores.BarraGeral.FontColorEnd, 7);
  // Shadow and border are never read.
  EXPECT_EQ(cores.BarraGeral.ShadowColor, 0);
  EXPECT_EQ(cores.BarraGeral.BorderColor, 0);
  EXPECT_EQ(cores.BarraJanelas.Color, 11);
  EXPECT_EQ(cores.Janelas.Color, 12);
  EXPECT_EQ(cores.JanelaParam.Color, 13);
  // The [titulo] section holds a caption but no colours, so its panel stays at the default.
  EXPECT_EQ(cores.Titulo.fPanel.Color, 12632256);
  EXPECT_EQ(cores.BotoesControlePrincipal.GlowPercentage, 20);
  EXPECT_EQ(cores.BotoesControlePrincipal.FontColor, 21);
  EXPECT_EQ(cores.BotoesControlePrincipal.BevelColor, 22);
  EXPECT_EQ(cores.BotoesControlePrincipal.ColorEnabled, 23);
  EXPECT_EQ(cores.BotoesControlePrincipal.ColorDisabled, 24);
  EXPECT_EQ(cores.BotoesControlePrincipal.ColorSelected, 25);
  EXPECT_EQ(cores.BotoesControlePrincipal.ColorNotSelected, 26);
  EXPECT_EQ(cores.BotoesBarra.ColorEnabled, 31);
  EXPECT_EQ(cores.BotoesJanela.ColorSelected, 32);
  EXPECT_EQ(cores.BotoesAtivacao.ColorDisabled, 33);
  EXPECT_EQ(cores.PageControl.BackGroundColor, 41);
  // A section that is present still takes the default for a key it lacks.
  EXPECT_EQ(cores.PageControl.BackGroundColorTo, 3815994);
  EXPECT_EQ(cores.PageControl.Botoes.ColorEnabled, 42);
  // Only ColorSelected was given for this set; 31 or 42 here would mean a leak from another button
  // section.
  EXPECT_EQ(cores.BotoesJanela.ColorEnabled, 0);
}

TEST(LayoutCores, UnparsableColourKeepsTheDefault) {
  // Neither a word nor an empty value parses as a number, and the valid key after them must still
  // be read.
  const TLayoutCores cores = Le("[Janelas]\nColor=azul\nColorTo=\nFontColor=255\n");
  EXPECT_EQ(cores.Janelas.Color, 12632256);
  EXPECT_EQ(cores.Janelas.ColorTo, 12632256);
  EXPECT_EQ(cores.Janelas.FontColor, 255);
}

// "titulo" and "Titulo" are one section: its captions and its colours live side by side.
TEST(LayoutCores, TitleCaptionByLanguageCode) {
  const TLayoutCores cores = Le("[Titulo]\nDescricaoEN=Emissions station\nColor=255\n");
  EXPECT_EQ(cores.Titulo.fPanel.Color, 255);
  struct Caso {
    const char* sigla;
    const char* esperado;
  };
  // A language without a caption gives an empty string and does not borrow the English one.
  for (const Caso& c : {Caso{"EN", "Emissions station"}, Caso{"ES", ""}, Caso{"PT", ""}, Caso{"XX", ""}}) {
    EXPECT_EQ(cores.Titulo.Caption(c.sigla), c.esperado) << c.sigla;
  }
  const TLayoutCores tres = Le("[titulo]\nDescricaoPT=P\nDescricaoEN=E\nDescricaoES=S\n");
  EXPECT_EQ(tres.Titulo.Caption("PT"), "P");
  EXPECT_EQ(tres.Titulo.Caption("EN"), "E");
  EXPECT_EQ(tres.Titulo.Caption("ES"), "S");
  // An empty language code selects the Portuguese caption.
  EXPECT_EQ(tres.Titulo.Caption(""), "P");
}

TEST(CorWindows, BytesAreBlueGreenRed) {
  EXPECT_EQ(CorWindowsParaRgb(0x0000FF), (TCorRgb{255, 0, 0}));
  EXPECT_EQ(CorWindowsParaRgb(0x00FF00), (TCorRgb{0, 255, 0}));
  EXPECT_EQ(CorWindowsParaRgb(0xFF0000), (TCorRgb{0, 0, 255}));
  // 3092271 is 47 + 47 * 256 + 47 * 65536, so the three channels are equal.
  EXPECT_EQ(CorWindowsParaRgb(3092271), (TCorRgb{47, 47, 47}));
  // The top byte makes the number negative as an int32_t. It must be dropped, leaving 0x56 from
  // the lowest byte as red.
  EXPECT_EQ(CorWindowsParaRgb(static_cast<int32_t>(0xFF123456)), (TCorRgb{0x56, 0x34, 0x12}));
}

}  // namespace
