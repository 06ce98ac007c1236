/*
 * Computes where the on-screen keyboard goes and how far the field's panel must move for it.
 * PosicionaTecladoSemCobrir builds four candidate places and takes the first that Livre accepts;
 * if none passes, it hands over to PosicionaTeclado, which looks only at the field and does not
 * check other areas. Both take the horizontal position from EsquerdaTeclado, so only the height
 * differs between candidates. All results are computed from the arguments; no window is moved
 * here.
 */
#include "keyboard/posicao_teclado.h"

#include <algorithm>

#include "numbers/number_format.h"

namespace fumetra::services {
namespace {

constexpr int kFolgaVertical = 20;
constexpr int kFolgaDireita = 10;

int EsquerdaTeclado(TTamanho tela, const TRetangulo& campo, TTamanho teclado) {
  // On a screen 800 wide with a keyboard of 400, a field at 300 leaves 500 > 410 and the keyboard
  // starts at 300; a field at 400 leaves only 400, so it starts at 800 - 400 - 10 = 390.
  return tela.largura - campo.left > teclado.largura + kFolgaDireita ? campo.left : tela.largura - teclado.largura - kFolgaDireita;
}

bool Cruzam(const TRetangulo& a, const TRetangulo& b) {
  // Strict comparisons: rectangles that merely share an edge do not cross.
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

// The keyboard at this height, with the panel moved by `deslocamento` (down when positive): whether
// every area stays in sight and the panel inside its limit.
bool Livre(TTamanho tela, const TRetangulo& teclado, const std::vector<TAreaVisivel>& areas,
           const std::optional<TPainelMovel>& painel, int deslocamento) {
  if (teclado.top < 0 || teclado.top + teclado.height > tela.altura) return false;
  if (deslocamento != 0) {
    // A candidate that needs a shift is refused when there is no panel to shift; the caller relies
    // on this when it dereferences painel.
    if (!painel) return false;
    const int topo = painel->painel.top + deslocamento;
    if (topo < painel->limite.top || topo + painel->painel.height > painel->limite.top + painel->limite.height) return false;
  }
  return std::none_of(areas.begin(), areas.end(), [&](const TAreaVisivel& a) {
    TRetangulo r = a.retangulo;
    // Only movable areas follow the panel; fixed ones are tested where they stand.
    if (a.movel) r.top += deslocamento;
    return Cruzam(r, teclado);
  });
}

}  // namespace

TPosicaoTeclado PosicionaTecladoSemCobrir(TTamanho tela, const TRetangulo& campo, const std::vector<TAreaVisivel>& areas,
                                          const std::optional<TPainelMovel>& painel, TTamanho teclado) {
  const int x = EsquerdaTeclado(tela, campo, teclado);
  const int h = teclado.altura;
  // The movable areas' extent: what must pass above a keyboard docked at the bottom, or below one
  // docked at the top.
  std::optional<int> baseMoveis, topoMoveis;
  for (const TAreaVisivel& a : areas) {
    if (!a.movel) continue;
    // value_or seeds the extent from the first movable area; with none, both optionals stay empty
    // and the docked candidates carry no shift.
    baseMoveis = std::max(baseMoveis.value_or(a.retangulo.top), a.retangulo.top + a.retangulo.height);
    topoMoveis = std::min(topoMoveis.value_or(a.retangulo.top), a.retangulo.top);
  }
  const int embaixo = tela.altura - h - kFolgaVertical;
  const int emcima = kFolgaVertical;
  // Listed in order of preference. For a screen 600 high and a keyboard of 200, the bottom dock is
  // at 380; movable areas ending at 450 need 380 - 20 - 450 = -90, which leaves them ending at
  // 360. The min and max with 0 keep the panel still when there is already room.
  const struct {
    int y;
    int deslocamento;
  } candidatos[] = {
      {campo.top + campo.height + kFolgaVertical, 0},
      {campo.top - h - kFolgaVertical, 0},
      {embaixo, baseMoveis ? std::min(0, embaixo - kFolgaVertical - *baseMoveis) : 0},
      {emcima, topoMoveis ? std::max(0, emcima + h + kFolgaVertical - *topoMoveis) : 0},
  };
  for (const auto& c : candidatos) {
    if (!Livre(tela, {x, c.y, teclado.largura, h}, areas, painel, c.deslocamento)) continue;
    TPosicaoTeclado posicao;
    posicao.teclado = {x, c.y};
    // A nonzero shift that passed Livre implies that painel has a value.
    if (c.deslocamento != 0) posicao.pai = TPonto{painel->painel.left, painel->painel.top + c.deslocamento};
    return posicao;
  }
  std::optional<TRetangulo> pai;
  if (painel) pai = painel->painel;
  return PosicionaTeclado(tela, campo, pai, teclado);
}

TPosicaoTeclado PosicionaTeclado(TTamanho tela, const TRetangulo& campo, const std::optional<TRetangulo>& pai,
                                 TTamanho teclado) {
  const int h = teclado.altura;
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
  posicao.teclado.x = EsquerdaTeclado(tela, campo, teclado);
  return posicao;
}

TTamanho TamanhoPorAltura(int altura) {
  // 201 high gives 502.5 and so 502 wide; 203 gives 507.5 and so 508.
  return TTamanho{static_cast<int>(numbers::RoundHalfEven(altura * 2.5)), altura};
}

TTamanho TamanhoPorLargura(int largura) {
  return TTamanho{largura, static_cast<int>(numbers::RoundHalfEven(largura / 2.5))};
}

}  // namespace fumetra::services
