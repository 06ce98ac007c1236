#pragma once
// Where the simulator window may lie: a place of its size inside the work area that overlaps none
// of the areas an operator reads or touches on the screens under it, as near as possible to where
// it is now, so that it moves only as far as it must. Qt-free.
#include <optional>
#include <vector>

#include "layout/geometria_janelas.h"

namespace fumetra::services::simulador {

// Whether a window at `janela` overlaps any of the occupied areas.
bool CobreAlgum(const TRetangulo& janela, const std::vector<TRetangulo>& ocupadas);

// The top-left corner of a free place of `tamanho` inside `area` nearest to `preferido`, or none
// when every place inside the area overlaps an occupied one. The places tried are the area's
// edges and the edges of every occupied area, each side, on both axes.
std::optional<TPonto> LugarLivre(const TRetangulo& area, const TTamanho& tamanho,
                                 const std::vector<TRetangulo>& ocupadas, const TPonto& preferido);

}  // namespace fumetra::services::simulador
