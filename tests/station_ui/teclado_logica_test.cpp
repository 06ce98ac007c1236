/*
 * Checks the parts of the on-screen keyboard that need no window: the key tables, the translation
 * of codes, the composing of accents and the choice of a position. The first three read as a
 * chain: CodigoDaTecla gives a key's code, TraduzTeclaAbnt2 turns code and shift into a character,
 * an accent or a command, and TComposicaoAcentos joins the results into text. The position
 * functions work on plain rectangles and return the keyboard's place and, when a panel has to
 * move, the panel's new place.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "keyboard/posicao_teclado.h"
#include "keyboard/teclado_abnt2.h"
#include "keyboard/teclas_teclado.h"

namespace {

using namespace fumetra::services;

// The key with the caption; null when the keyboard has none (callers assert before they use it).
const TTeclaTouch* Tecla(const std::vector<TTeclaTouch>& teclas, const std::string& caption) {
  // Captions are compared whole and the first match wins. The pointer returned points into the
  // vector passed in, so it is good only as long as that vector.
  const auto it = std::find_if(teclas.begin(), teclas.end(), [&](const TTeclaTouch& t) { return t.caption == caption; });
  return it == teclas.end() ? nullptr : &*it;
}

TEST(TecladoTeclas, KeyCodesFromCaptionOrKeyValue) {
  const auto& numeros = TeclasLinhaNumeros();
  const auto& principal = TeclasTecladoPrincipal();
  struct Caso {
    const std::vector<TTeclaTouch>* teclado;
    const char* caption;
    bool shift;
    int codigo;
  };
  // The code stands for the key and not for what it types: 1 gives '1' with and without shift, and
  // Q gives the capital's code with shift off. Shift takes effect later, in TraduzTeclaAbnt2.
  const Caso casos[] = {
      {&numeros, "1", false, '1'},          {&numeros, "1", true, '1'},         {&numeros, "2", false, 50},
      {&numeros, ",", false, 188},          {&numeros, "/", true, 193},         {&principal, "Q", false, 'Q'},
      {&principal, "M", true, 'M'},         {&principal, "\u00C7", true, 186},  {&principal, "~", false, 222},
      {&principal, "\u00B4", false, 219},   {&principal, "-", true, 109},       {&principal, "Backspace", true, 8},
      {&principal, "Enter", false, 13},     {&principal, "Caps Lock", true, 20}, {&principal, "Shift", false, 160},
      {&principal, "", true, 32},
  };
  for (const Caso& c : casos) {
    const TTeclaTouch* tecla = Tecla(*c.teclado, c.caption);
    ASSERT_NE(tecla, nullptr) << c.caption;
    EXPECT_EQ(CodigoDaTecla(*tecla, c.shift), c.codigo) << c.caption << " shift " << c.shift;
  }
}

TEST(TecladoTeclas, LayoutMatchesTheDesign) {
  const auto& numeros = TeclasLinhaNumeros();
  ASSERT_EQ(numeros.size(), 13u);
  const auto& principal = TeclasTecladoPrincipal();
  // Presence is checked first because the checks below dereference the result directly.
  for (const char* caption : {"0", "/"}) ASSERT_NE(Tecla(numeros, caption), nullptr) << caption;
  for (const char* caption : {"P", "L", "M", "Enter", "", "Caps Lock", "Shift"}) {
    ASSERT_NE(Tecla(principal, caption), nullptr) << caption;
  }
  EXPECT_EQ(Tecla(numeros, "0")->x, 361);
  EXPECT_EQ(Tecla(numeros, "/")->x, 484);
  EXPECT_EQ(Tecla(principal, "P")->x, 410);
  EXPECT_EQ(Tecla(principal, "L")->x, 369);
  EXPECT_EQ(Tecla(principal, "M")->x, 307);
  EXPECT_EQ(Tecla(principal, "Enter")->altura, 103);
  EXPECT_EQ(Tecla(principal, "")->largura, 429);
  EXPECT_EQ(Tecla(principal, "Caps Lock")->especial, TEspecialTecla::CapsLock);
  EXPECT_EQ(Tecla(principal, "Shift")->especial, TEspecialTecla::Shift);
  for (const auto* teclado : {&numeros, &principal}) {
    // The two tables are told apart by address, so the loop must go over these same references and
    // not over copies.
    const int largura = teclado == &numeros ? kLarguraLinhaNumeros : kLarguraTecladoPrincipal;
    const int altura = teclado == &numeros ? kAlturaLinhaNumeros : kAlturaTecladoPrincipal;
    for (const TTeclaTouch& t : *teclado) {
      // A key's right edge may touch the block's edge but not pass it; the next line holds the
      // same for the bottom.
      EXPECT_LE(t.x + t.largura, largura) << t.caption;
      EXPECT_LE(t.y + t.altura, altura) << t.caption;
    }
  }
}

TEST(TecladoAbnt2, KeysUnderShift) {
  struct Caso {
    int vk;
    bool shift;
    TTeclaTraduzida esperada;
  };
  // Accents are a kind of their own because they wait for the next key: 219 and 222 give one with
  // and without shift, while 6 gives one only under shift. Commands carry 0 as their character,
  // and a code without a key, 999, gives Desconhecida.
  const Caso casos[] = {
      {'A', false, {TTipoTecla::Caractere, U'a'}},   {'A', true, {TTipoTecla::Caractere, U'A'}},
      {'2', false, {TTipoTecla::Caractere, U'2'}},   {'2', true, {TTipoTecla::Caractere, U'@'}},
      {'0', true, {TTipoTecla::Caractere, U')'}},    {'6', true, {TTipoTecla::Acento, U'\u00A8'}},
      {186, false, {TTipoTecla::Caractere, U'\u00E7'}}, {186, true, {TTipoTecla::Caractere, U'\u00C7'}},
      {188, true, {TTipoTecla::Caractere, U'<'}},    {191, true, {TTipoTecla::Caractere, U':'}},
      {193, false, {TTipoTecla::Caractere, U'/'}},   {109, false, {TTipoTecla::Caractere, U'-'}},
      {109, true, {TTipoTecla::Caractere, U'_'}},    {219, false, {TTipoTecla::Acento, U'\u00B4'}},
      {219, true, {TTipoTecla::Acento, U'`'}},       {222, false, {TTipoTecla::Acento, U'~'}},
      {222, true, {TTipoTecla::Acento, U'^'}},       {32, true, {TTipoTecla::Caractere, U' '}},
      {8, true, {TTipoTecla::Backspace, 0}},         {13, false, {TTipoTecla::Enter, 0}},
      {20, false, {TTipoTecla::CapsLock, 0}},        {160, false, {TTipoTecla::Shift, 0}},
      {999, false, {TTipoTecla::Desconhecida, 0}},
  };
  for (const Caso& c : casos) EXPECT_EQ(TraduzTeclaAbnt2(c.vk, c.shift), c.esperada) << c.vk << " " << c.shift;
}

// Types (code, shift) pairs through one TComposicaoAcentos, which remembers a pending accent from
// call to call; a new one for each sequence keeps the cases apart. A call returns the text that is
// ready: nothing after a first accent, or two characters when accent and key do not join.
std::u32string Digita(const std::vector<std::pair<int, bool>>& teclas) {
  TComposicaoAcentos composicao;
  std::u32string texto;
  for (const auto& [vk, shift] : teclas) texto += composicao.Digita(TraduzTeclaAbnt2(vk, shift));
  return texto;
}

TEST(TecladoAbnt2, AccentKeysComposeWithTheNextKey) {
  EXPECT_EQ(Digita({{219, false}, {'A', false}}), U"\u00E1");
  EXPECT_EQ(Digita({{219, false}, {'E', true}}), U"\u00C9");
  // The accent is used up by A, so the O after it comes out plain.
  EXPECT_EQ(Digita({{222, false}, {'A', false}, {'O', false}}), U"\u00E3o");
  EXPECT_EQ(Digita({{222, true}, {'O', false}}), U"\u00F4");
  EXPECT_EQ(Digita({{219, true}, {'A', false}}), U"\u00E0");
  EXPECT_EQ(Digita({{'6', true}, {'U', false}}), U"\u00FC");
  // A space gives the accent by itself, with no space added. X cannot carry an accent, so in the
  // next case both characters are typed.
  EXPECT_EQ(Digita({{222, false}, {32, false}}), U"~");
  EXPECT_EQ(Digita({{219, false}, {'X', false}}), U"\u00B4x");
  // A second accent key gives both marks at once, without waiting for another key.
  EXPECT_EQ(Digita({{219, false}, {222, false}}), U"\u00B4~");
  // Shift between the accent and the letter keeps the accent.
  EXPECT_EQ(Digita({{219, false}, {160, false}, {'A', true}}), U"\u00C1");
  // Backspace drops a pending accent.
  EXPECT_EQ(Digita({{219, false}, {8, false}, {'A', false}}), U"a");
}

TEST(PosicaoTeclado, BelowAboveOrAtTheBottomWithTheParentMovedUp) {
  const TTamanho tela{1024, 768};
  // Gaps of 20 pixels set the limits: below the field more than 202 + 20 = 222 must be free, above
  // it the top is the field's top less 222, and at the bottom it is 768 - 222 = 546. The left edge
  // follows the field up to 1024 - 527 - 10 = 487.
  const TTamanho teclado{527, 202};
  struct Caso {
    const char* nome;
    TRetangulo campo;
    std::optional<TRetangulo> pai;
    TPonto esperado;
    std::optional<TPonto> paiEsperado;
  };
  // For the memo with a panel, the field's top goes to 546 - 202 - 20 = 324. The field lies 200 -
  // 150 = 50 below the panel's top, so the panel goes to 274 and keeps its x of 50.
  const Caso casos[] = {
      {"room below", {100, 100, 200, 30}, std::nullopt, {100, 150}, std::nullopt},
      // 768 - 546 = 222 is not more than 222: above.
      {"just too low", {100, 516, 200, 30}, std::nullopt, {100, 294}, std::nullopt},
      {"near the bottom", {100, 700, 200, 30}, std::nullopt, {100, 478}, std::nullopt},
      // A tall field in the middle of the screen: no room below nor above.
      {"tall field, no room", {100, 200, 200, 400}, std::nullopt, {100, 546}, std::nullopt},
      {"memo with a panel", {100, 200, 200, 400}, TRetangulo{50, 150, 600, 500}, {100, 546}, TPonto{50, 274}},
      {"flush right", {600, 100, 200, 30}, std::nullopt, {487, 150}, std::nullopt},
      {"just fits at the left", {486, 100, 100, 30}, std::nullopt, {486, 150}, std::nullopt},
      {"one pixel too far", {488, 100, 100, 30}, std::nullopt, {487, 150}, std::nullopt},
  };
  for (const Caso& c : casos) {
    const TPosicaoTeclado p = PosicionaTeclado(tela, c.campo, c.pai, teclado);
    EXPECT_EQ(p.teclado, c.esperado) << c.nome;
    // An empty value means that the panel stays where it is, which is not the same as a returned
    // position.
    EXPECT_EQ(p.pai, c.paiEsperado) << c.nome;
  }
}

TEST(PosicaoTeclado, SizesKeepTwoAndAHalfToOne) {
  // The side given is kept and the other is worked out. An exact half goes to the even neighbour:
  // 502.5 down to 502, but 507.5 up to 508.
  EXPECT_EQ(TamanhoPorAltura(202), (TTamanho{505, 202}));
  EXPECT_EQ(TamanhoPorAltura(201), (TTamanho{502, 201}));  // 502.5 -> 502
  EXPECT_EQ(TamanhoPorAltura(203), (TTamanho{508, 203}));  // 507.5 -> 508
  EXPECT_EQ(TamanhoPorLargura(500), (TTamanho{500, 200}));
  EXPECT_EQ(TamanhoPorLargura(505), (TTamanho{505, 202}));
  EXPECT_EQ(TamanhoPorLargura(506), (TTamanho{506, 202}));  // 202.4
  EXPECT_EQ(TamanhoPorLargura(507), (TTamanho{507, 203}));  // 202.8
}

}  // namespace

TEST(PosicaoTeclado, NeverOverTheFieldOrTheButtonsOfItsScreenMovingThePanelWhenNeeded) {
  const TTamanho tela{1280, 800};
  // With the 20-pixel gap the keyboard needs 270 pixels beside a field. Docked, it stands at 800 -
  // 270 = 530 or at 20.
  const TTamanho teclado{625, 250};
  // An option screen: a panel in a window below a 66-pixel title strip, its bar at the bottom.
  const TPainelMovel tela66{{436, 158, 410, 486}, {0, 66, 1280, 668}};
  struct Caso {
    const char* nome;
    TRetangulo campo;
    TRetangulo botoes;
    // The panel's rectangle and the area it may move within; empty when nothing can move.
    std::optional<TPainelMovel> painel;
    TPonto esperado;
    std::optional<TPonto> painelEsperado;
  };
  // Below the first field is 228 + 38 + 20 = 286, and 286 + 250 = 536 stays clear of the buttons
  // at 573. From 480 the keyboard would reach 788 and cover them, so it goes to 480 - 270 = 210.
  // Docked at 530, the buttons must end at 510 instead of 534, so the panel rises 24, from 250 to
  // 226. In the fourth case it would have to rise 104, past its limit at 140; the field's top goes
  // down to 290 instead, and the panel from 150 to 180.
  const Caso casos[] = {
      {"below the field, above the buttons", {456, 228, 368, 38}, {456, 573, 368, 54}, tela66, {456, 286}, std::nullopt},
      {"below would cover the buttons: above", {456, 480, 368, 38}, {456, 573, 368, 54}, tela66, {456, 210}, std::nullopt},
      // No room below or above: the panel goes up and the keyboard docks at the bottom.
      {"docked at the bottom, panel up", {456, 260, 368, 38}, {456, 480, 368, 54},
       TPainelMovel{{436, 250, 410, 300}, {0, 0, 1280, 800}}, {456, 530}, TPonto{436, 226}},
      // The panel cannot go up that far: docked at the top, the panel moved down instead.
      {"docked at the top, panel down", {456, 260, 368, 38}, {456, 560, 368, 54},
       TPainelMovel{{436, 150, 410, 500}, {0, 140, 1280, 660}}, {456, 20}, TPonto{436, 180}},
      // Nothing can move and no place leaves both in sight: the place without buttons.
      {"nothing fits: the old place", {456, 260, 368, 38}, {456, 560, 368, 54}, std::nullopt, {456, 318}, std::nullopt},
  };
  for (const Caso& c : casos) {
    const bool movel = c.painel.has_value();
    // Areas marked as movable go along with the panel. Field and buttons lie on the same panel, so
    // they share the flag, and without a panel both stay fixed.
    const std::vector<TAreaVisivel> areas{{c.campo, movel}, {c.botoes, movel}};
    const TPosicaoTeclado p = PosicionaTecladoSemCobrir(tela, c.campo, areas, c.painel, teclado);
    EXPECT_EQ(p.teclado, c.esperado) << c.nome;
    EXPECT_EQ(p.pai, c.painelEsperado) << c.nome;
  }
}
