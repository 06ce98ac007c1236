#pragma once
// Where the parts of a message dialog go, from the sizes of its picture (or icon), its text and
// its buttons. Pure: the window code measures, this places.
#include <optional>
#include <vector>

#include "layout/geometria_janelas.h"

namespace fumetra::services {

// A rectangle of the dialog's client area, with its right and bottom edges.
struct TRetanguloMsg {
  int esquerda = 0, topo = 0, largura = 0, altura = 0;
  int Direita() const { return esquerda + largura; }
  int Base() const { return topo + altura; }
  bool operator==(const TRetanguloMsg&) const = default;
};

struct TMedidasMsg {
  std::optional<TTamanho> imagem;  // the picture's size, or 32 x 32 for a system icon
  TTamanho texto;                  // the text label's size
  int alturaNaturalBotao = 25;     // a button's height before it is given the fixed size
  TTamanho botao{186, 56};
  int numeroBotoes = 1;
};

struct TGeometriaMsg {
  std::optional<TRetanguloMsg> imagem;
  TRetanguloMsg texto;
  std::vector<TRetanguloMsg> botoes;
  TTamanho cliente;
  TRetanguloMsg moldura;  // the lowered bevel, 3 pixels inside the client area
};

TGeometriaMsg CalculaGeometriaMsg(const TMedidasMsg& medidas);

}  // namespace fumetra::services
