#pragma once
// Docking of the option screens' panels inside their parent: "top" panels stack downwards with
// their own height, "left" panels stack rightwards in what is left with their own width, "client"
// panels fill the rest, and unaligned panels keep their own bounds.
#include <vector>

#include "options/tela_opcoes_tipos.h"

namespace fumetra::services::opcoes {

struct TFilhoAlinhado {
  TAlinhamento Alinhamento = TAlinhamento::Nenhum;
  TGeometria Geometria;  // own bounds; only the height of a "top" and the width of a "left" count
};

// The bounds of each child (in the order given) inside a parent of that size.
std::vector<TGeometria> DispoeAlinhados(int largura, int altura, const std::vector<TFilhoAlinhado>& filhos);

}  // namespace fumetra::services::opcoes
