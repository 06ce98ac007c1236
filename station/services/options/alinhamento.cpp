/*
 * Places the children in three passes, as each kind needs the space left by the one before, and
 * writes each result at its child's own index so that the input order is kept.
 */
#include "options/alinhamento.h"

#include <algorithm>

namespace fumetra::services::opcoes {

std::vector<TGeometria> DispoeAlinhados(int largura, int altura, const std::vector<TFilhoAlinhado>& filhos) {
  std::vector<TGeometria> dispostos(filhos.size());
  int topo = 0, esquerda = 0;
  for (size_t i = 0; i < filhos.size(); ++i) {
    if (filhos[i].Alinhamento != TAlinhamento::Top) continue;
    const int h = std::max(0, filhos[i].Geometria.height);
    dispostos[i] = {topo, 0, largura, h};
    topo += h;
  }
  const int restante = std::max(0, altura - topo);
  for (size_t i = 0; i < filhos.size(); ++i) {
    if (filhos[i].Alinhamento != TAlinhamento::Left) continue;
    const int w = std::max(0, filhos[i].Geometria.width);
    dispostos[i] = {topo, esquerda, w, restante};
    esquerda += w;
  }
  for (size_t i = 0; i < filhos.size(); ++i) {
    if (filhos[i].Alinhamento == TAlinhamento::Client) {
      // In a parent 600 wide and 400 high, a top of 50 and a left of 200 leave {50, 200, 400,
      // 350}. Several clients would share that same rectangle.
      dispostos[i] = {topo, esquerda, std::max(0, largura - esquerda), restante};
    } else if (filhos[i].Alinhamento == TAlinhamento::Nenhum) {
      dispostos[i] = filhos[i].Geometria;
    }
  }
  return dispostos;
}

}  // namespace fumetra::services::opcoes
