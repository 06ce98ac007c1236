#pragma once
// Where the on-screen keyboard opens: below the field when there is room, else above it, else at
// the bottom of the screen with the field's panel moved up over it; flush left with the field
// unless that runs past the right edge.
#include <optional>

#include "layout/geometria_janelas.h"

namespace fumetra::services {

struct TTamanho {
  int largura = 0;
  int altura = 0;
  bool operator==(const TTamanho&) const = default;
};

struct TPosicaoTeclado {
  TPonto teclado;                // the keyboard's top-left corner on the screen
  std::optional<TPonto> pai;     // where the field's parent window moves, when it must
};

// tela: the screen size; campo: the field's rectangle on the screen; pai: its parent window's,
// when the keyboard was opened with one; teclado: the keyboard's size.
TPosicaoTeclado PosicionaTeclado(TTamanho tela, const TRetangulo& campo, const std::optional<TRetangulo>& pai,
                                 TTamanho teclado);

// Sizes that keep the keyboard 2.5 times as wide as high (halves round to the even neighbour).
TTamanho TamanhoPorAltura(int altura);
TTamanho TamanhoPorLargura(int largura);

}  // namespace fumetra::services
