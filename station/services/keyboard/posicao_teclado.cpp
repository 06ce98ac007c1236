#include "keyboard/posicao_teclado.h"

#include "numbers/number_format.h"

namespace fumetra::services {

TPosicaoTeclado PosicionaTeclado(TTamanho tela, const TRetangulo& campo, const std::optional<TRetangulo>& pai,
                                 TTamanho teclado) {
  constexpr int kFolgaVertical = 20;
  constexpr int kFolgaDireita = 10;
  const int h = teclado.altura;
  const int w = teclado.largura;
  const int fundoCampo = campo.top + campo.height;
  TPosicaoTeclado posicao;
  if (tela.altura - fundoCampo > h + kFolgaVertical) {
    posicao.teclado.y = fundoCampo + kFolgaVertical;
  } else if (campo.top - h - kFolgaVertical > 0) {
    posicao.teclado.y = campo.top - h - kFolgaVertical;
  } else {
    posicao.teclado.y = tela.altura - h - kFolgaVertical;
    if (pai) {
      posicao.pai = TPonto{pai->left, posicao.teclado.y - h - (campo.top - pai->top) - kFolgaVertical};
    }
  }
  posicao.teclado.x = tela.largura - campo.left > w + kFolgaDireita ? campo.left : tela.largura - w - kFolgaDireita;
  return posicao;
}

TTamanho TamanhoPorAltura(int altura) {
  return TTamanho{static_cast<int>(numbers::RoundHalfEven(altura * 2.5)), altura};
}

TTamanho TamanhoPorLargura(int largura) {
  return TTamanho{largura, static_cast<int>(numbers::RoundHalfEven(largura / 2.5))};
}

}  // namespace fumetra::services
