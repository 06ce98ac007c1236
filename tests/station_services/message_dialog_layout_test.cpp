/*
 * Checks three separate steps behind a message dialog against worked numbers. DecodificaFlags
 * turns a flag word into buttons, icon and default button, TextoDaMensagem turns ¤ marks into line
 * breaks, and CalculaGeometriaMsg places picture, text and buttons from measured sizes. The tests
 * share no state and draw nothing. In the geometry cases s is half the natural button height,
 * rounded down, and it spaces the buttons from the text, from each other and from the bottom edge.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "messages/line_breaks.h"
#include "messages/message_box_flags.h"
#include "messages/message_dialog_geometry.h"

namespace {

using namespace fumetra::services;
using B = TBotaoMsg;
using I = TIconeMsg;

struct FlagCase {
  uint32_t flags;
  std::vector<B> botoes;  // empty: no dialog
  I icone = I::Nenhum;
  // Counted from 1: adding 0, 256, 512 or 768 to the flags gives 1, 2, 3 or 4. The decoder does
  // not limit it to the buttons present, so 768 + 3 yields 4 with three buttons.
  int padrao = 1;
  bool frente = false;
};

TEST(MessageFlags, DecodeButtonsIconDefaultAndForeground) {
  // The flag word is a sum of independent parts: 291 is 256 + 32 + 3, so second default, question
  // icon and Yes/No/Cancel. A sum that matches no known combination, such as 64 + 16, must give no
  // dialog rather than a partial one.
  const FlagCase cases[] = {
      {0, {B::OK}},
      {1, {B::OK, B::Cancel}},
      {2, {B::Abort, B::Retry, B::Ignore}},
      {3, {B::Yes, B::No, B::Cancel}},
      {4, {B::Yes, B::No}},
      {5, {B::Retry, B::Cancel}},
      {36, {B::Yes, B::No}, I::Pergunta},
      {291, {B::Yes, B::No, B::Cancel}, I::Pergunta, 2},
      {16, {B::OK}, I::Erro},
      {16 + 32, {B::OK}, I::Exclamacao},  // two icon values add up to the next icon
      {64 + 1, {B::OK, B::Cancel}, I::Informacao},
      {48 + 4 + 512, {B::Yes, B::No}, I::Exclamacao, 3},
      {768 + 3, {B::Yes, B::No, B::Cancel}, I::Nenhum, 4},
      {256 + 0, {B::OK}, I::Nenhum, 2},
      {65536 + 64, {B::OK}, I::Informacao, 1, true},
      {65536 + 256 + 16 + 4, {B::Yes, B::No}, I::Erro, 2, true},
      // No button set: nothing is shown.
      {6, {}},
      {7, {}},
      {64 + 16, {}},
      {64 + 32 + 5, {}},
      {1024, {}},
      {2 * 65536, {}},
      {0xFFFFFFFFu, {}},
  };
  for (const FlagCase& c : cases) {
    const auto decoded = DecodificaFlags(c.flags);
    if (c.botoes.empty()) {
      EXPECT_FALSE(decoded.has_value()) << c.flags;
      continue;
    }
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(decoded.has_value()) << c.flags;
    EXPECT_EQ(decoded->botoes, c.botoes) << c.flags;
    EXPECT_EQ(decoded->icone, c.icone) << c.flags;
    EXPECT_EQ(decoded->botaoPadrao, c.padrao) << c.flags;
    EXPECT_EQ(decoded->trazerParaFrente, c.frente) << c.flags;
  }
}

// The enumerators equal Win32 IDOK to IDNO, so a plain cast converts them; inserting or reordering
// one breaks that.
TEST(MessageFlags, ModalResultsAreTheWindowsValues) {
  EXPECT_EQ(static_cast<uint32_t>(B::OK), 1u);
  EXPECT_EQ(static_cast<uint32_t>(B::Cancel), 2u);
  EXPECT_EQ(static_cast<uint32_t>(B::Abort), 3u);
  EXPECT_EQ(static_cast<uint32_t>(B::Retry), 4u);
  EXPECT_EQ(static_cast<uint32_t>(B::Ignore), 5u);
  EXPECT_EQ(static_cast<uint32_t>(B::Yes), 6u);
  EXPECT_EQ(static_cast<uint32_t>(B::No), 7u);
}

// Pieces are trimmed only when a mark is present, so the text without one keeps its outer spaces.
// Empty pieces count: two adjacent marks leave a blank line, and a final mark leaves a trailing
// break. QuebrasParaCR writes a lone CR instead of CRLF.
TEST(MessageText, CutAtBreakMarksTrimmedAndJoined) {
  EXPECT_EQ(TextoDaMensagem("  primeira frase  ¤\t segunda frase \r"), "primeira frase\r\nsegunda frase");
  EXPECT_EQ(TextoDaMensagem("a¤¤b"), "a\r\n\r\nb");
  EXPECT_EQ(TextoDaMensagem("  sem marca  "), "  sem marca  ");
  EXPECT_EQ(TextoDaMensagem("Ação¤"), "Ação\r\n");
  EXPECT_EQ(QuebrasParaCR("x¤y¤"), "x\ry\r");
}

using R = TRetanguloMsg;

TEST(MessageGeometry, NoPictureOneButtonCentredUnderAWideText) {
  TMedidasMsg m;
  m.texto = {300, 22};
  m.alturaNaturalBotao = 25;  // s = 12
  const TGeometriaMsg g = CalculaGeometriaMsg(m);
  EXPECT_FALSE(g.imagem.has_value());
  EXPECT_EQ(g.texto, (R{18, 23, 300, 22}));  // centred on a 32-pixel image height from 18
  ASSERT_EQ(g.botoes.size(), 1u);
  // The button hangs from the bottom of the text, 23 + 22 = 45, not from the 32-pixel height used
  // to centre it. Its left is 75, and its height is 56 although the natural height is 25.
  EXPECT_EQ(g.botoes[0], (R{(18 + 318 - 186) / 2, 45 + 12, 186, 56}));
  EXPECT_EQ(g.cliente, (TTamanho{318 + 24, 57 + 56 + 12}));
  EXPECT_EQ(g.moldura, (R{3, 3, 342 - 6, 125 - 6}));
}

TEST(MessageGeometry, PictureAndTallTextTwoButtonsCentred) {
  TMedidasMsg m;
  m.imagem = TTamanho{48, 48};
  m.texto = {500, 90};
  m.alturaNaturalBotao = 30;  // s = 15
  m.numeroBotoes = 2;
  const TGeometriaMsg g = CalculaGeometriaMsg(m);
  EXPECT_EQ(g.imagem, (R{26, 26, 48, 48}));
  EXPECT_EQ(g.texto, (R{26 + 72, 26, 500, 90}));  // taller than the picture: top-aligned
  const int textRight = 98 + 500;
  // Centred between the text's left and right edges, with one spacing for two buttons: (98 + 598 -
  // 372 - 15) / 2 = 154, rounded down.
  const int left = (98 + textRight - 2 * 186 - 15) / 2;
  ASSERT_EQ(g.botoes.size(), 2u);
  EXPECT_EQ(g.botoes[0], (R{left, 116 + 15, 186, 56}));
  EXPECT_EQ(g.botoes[1], (R{left + 186 + 15, 131, 186, 56}));
  EXPECT_EQ(g.cliente, (TTamanho{textRight + 30, 131 + 56 + 15}));
}

TEST(MessageGeometry, SmallIconMovesRightAndDownAndPushesTheText) {
  TMedidasMsg m;
  m.imagem = TTamanho{16, 16};
  m.texto = {100, 10};
  const TGeometriaMsg g = CalculaGeometriaMsg(m);
  EXPECT_EQ(g.imagem, (R{8 + 2 + 8, 8 + 2 + 8, 16, 16}));
  EXPECT_EQ(g.texto.esquerda, 18 + 24 + 16);
  // The icon's middle is at 18 + 8 = 26, and half the 10-pixel text is taken off, giving 21.
  EXPECT_EQ(g.texto.topo, 18 + 8 - 5);  // lower than the icon: centred on its middle
}

// The row needs 3 * 186 + 2 * 12 = 582 pixels and the text has only 120, so the buttons start at
// the text's left edge instead of being centred on it.
TEST(MessageGeometry, ThreeButtonsInOneRowUnderANarrowText) {
  TMedidasMsg m;
  m.imagem = TTamanho{32, 32};
  m.texto = {120, 40};
  m.alturaNaturalBotao = 24;  // s = 12
  m.numeroBotoes = 3;
  const TGeometriaMsg g = CalculaGeometriaMsg(m);
  const int textLeft = 18 + 48;
  ASSERT_EQ(g.botoes.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.botoes[i], (R{textLeft + i * 198, 18 + 40 + 12, 186, 56})) << i;
  // The widest row, plus one more button width and two spacings.
  EXPECT_EQ(g.cliente.largura, textLeft + 2 * 198 + 186 + 186 + 24);
  EXPECT_EQ(g.cliente.altura, 70 + 56 + 12);
}

TEST(MessageGeometry, ThreeButtonsCentredUseThreeSpacings) {
  TMedidasMsg m;
  m.texto = {900, 40};
  m.alturaNaturalBotao = 24;
  m.numeroBotoes = 3;
  const TGeometriaMsg g = CalculaGeometriaMsg(m);
  // Three spacings are subtracted although only two gaps lie between the buttons, so the row
  // starts at 171; two would give 177.
  EXPECT_EQ(g.botoes[0].esquerda, (18 + 918 - 3 * 186 - 3 * 12) / 2);
}

TEST(MessageGeometry, FourButtonsTwoByTwo) {
  TMedidasMsg m;
  m.texto = {100, 40};
  m.alturaNaturalBotao = 20;  // s = 10
  m.numeroBotoes = 4;
  const TGeometriaMsg g = CalculaGeometriaMsg(m);
  ASSERT_EQ(g.botoes.size(), 4u);
  // Columns are 186 + 10 = 196 apart and rows 56 + 10 = 66 apart, filled left to right and then
  // down. The client width, 400, ends at the second column's right edge, while the height adds one
  // spacing below the last row.
  const int top = 18 + 40 + 10;
  EXPECT_EQ(g.botoes[0], (R{18, top, 186, 56}));
  EXPECT_EQ(g.botoes[1], (R{18 + 196, top, 186, 56}));
  EXPECT_EQ(g.botoes[2], (R{18, top + 66, 186, 56}));
  EXPECT_EQ(g.botoes[3], (R{18 + 196, top + 66, 186, 56}));
  EXPECT_EQ(g.cliente, (TTamanho{18 + 196 + 186, top + 66 + 56 + 10}));
}

}  // namespace
