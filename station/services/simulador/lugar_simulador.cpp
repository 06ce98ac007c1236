/*
 * Finds the nearest free place for a window by testing a finite grid of corners instead of every
 * pixel. Inicios gives the candidate starts of one axis; LugarLivre crosses the two lists and
 * keeps the closest corner that CobreAlgum finds clear. Nothing is kept between calls.
 */
#include "simulador/lugar_simulador.h"

#include <algorithm>
#include <cstdint>

namespace fumetra::services::simulador {
namespace {

bool Sobrepoe(const TRetangulo& a, const TRetangulo& b) {
  // Strict comparisons let rectangles touch: one ending at 100 and one starting at 100 do not
  // overlap. An area without width or height overlaps nothing.
  return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.left < b.left + b.width &&
         b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

// The positions along one axis where a window of `tamanho` may start: against either end of the
// area and against either side of every occupied area, and the preferred one; only those that
// keep the window inside the area.
std::vector<int> Inicios(int inicioArea, int tamanhoArea, int tamanho, int preferido,
                         const std::vector<std::pair<int, int>>& ocupados) {
  const int fimArea = inicioArea + tamanhoArea;
  std::vector<int> inicios{inicioArea, fimArea - tamanho, preferido};
  for (const auto& [inicio, fim] : ocupados) {
    inicios.push_back(fim);
    inicios.push_back(inicio - tamanho);
  }
  // A window larger than the area loses all its starts here, so LugarLivre finds no place. Area 0
  // to 100, window 30, preferred 40, occupied 40 to 60: the starts 0, 10, 40, 60 and 70 remain.
  std::erase_if(inicios, [&](int p) { return p < inicioArea || p + tamanho > fimArea; });
  std::sort(inicios.begin(), inicios.end());
  inicios.erase(std::unique(inicios.begin(), inicios.end()), inicios.end());
  return inicios;
}

}  // namespace

bool CobreAlgum(const TRetangulo& janela, const std::vector<TRetangulo>& ocupadas) {
  return std::any_of(ocupadas.begin(), ocupadas.end(), [&](const TRetangulo& o) { return Sobrepoe(janela, o); });
}

std::optional<TPonto> LugarLivre(const TRetangulo& area, const TTamanho& tamanho,
                                 const std::vector<TRetangulo>& ocupadas, const TPonto& preferido) {
  std::vector<std::pair<int, int>> horizontais, verticais;
  for (const TRetangulo& o : ocupadas) {
    horizontais.emplace_back(o.left, o.left + o.width);
    verticais.emplace_back(o.top, o.top + o.height);
  }
  const std::vector<int> xs = Inicios(area.left, area.width, tamanho.largura, preferido.x, horizontais);
  const std::vector<int> ys = Inicios(area.top, area.height, tamanho.altura, preferido.y, verticais);
  std::optional<TPonto> melhor;
  int64_t menor = INT64_MAX;
  for (int x : xs) {
    for (int y : ys) {
      const int64_t dx = x - preferido.x, dy = y - preferido.y;
      const int64_t distancia = dx * dx + dy * dy;
      // The distance test comes first and spares the overlap scan. On a tie the corner found first
      // stays, the one with the smaller x, then the smaller y.
      if (distancia >= menor || CobreAlgum({x, y, tamanho.largura, tamanho.altura}, ocupadas)) continue;
      menor = distancia;
      melhor = TPonto{x, y};
    }
  }
  return melhor;
}

}  // namespace fumetra::services::simulador
