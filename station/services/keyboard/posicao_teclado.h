#pragma once
// Where the on-screen keyboard opens: below the field when there is room, else above it, else at
// the bottom of the screen with the field's panel moved up over it; flush left with the field
// unless that runs past the right edge.
#include <optional>

#include "layout/geometria_janelas.h"

namespace fumetra::services {

struct TPosicaoTeclado {
  TPonto teclado;                // the keyboard's top-left corner on the screen
  std::optional<TPonto> pai;     // where the field's parent window moves, when it must
};

// tela: the screen size; campo: the field's rectangle on the screen; pai: its parent window's,
// when the keyboard was opened with one; teclado: the keyboard's size.
TPosicaoTeclado PosicionaTeclado(TTamanho tela, const TRetangulo& campo, const std::optional<TRetangulo>& pai,
                                 TTamanho teclado);

// A rectangle of the screen the keyboard serves that must stay in sight: its field and its buttons.
// A movable one lies in the panel that may be moved out of the keyboard's way, and moves with it.
struct TAreaVisivel {
  TRetangulo retangulo;
  bool movel = false;
};

// The panel that may be moved (on the screen) and the rectangle it must stay within (its window).
struct TPainelMovel {
  TRetangulo painel;
  TRetangulo limite;
};

// Where the keyboard goes so that it covers none of the areas: below the field, above it, or
// docked at the bottom or the top of the screen with the panel moved out of its way, the first of
// these that leaves every area in sight with the panel inside its limit; flush left with the field
// unless that runs past the right edge. When none does, PosicionaTeclado's place (with the panel
// as the parent).
TPosicaoTeclado PosicionaTecladoSemCobrir(TTamanho tela, const TRetangulo& campo, const std::vector<TAreaVisivel>& areas,
                                          const std::optional<TPainelMovel>& painel, TTamanho teclado);

// Sizes that keep the keyboard 2.5 times as wide as high (halves round to the even neighbour).
TTamanho TamanhoPorAltura(int altura);
TTamanho TamanhoPorLargura(int largura);

}  // namespace fumetra::services
