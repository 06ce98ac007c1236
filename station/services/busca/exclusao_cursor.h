#pragma once
// Where the cursor goes after a deletion, from its row (0-based) and the number of rows shown
// before: with more than one row, the first row when the deleted one was the first, else the row
// before it; nothing when the only row went.
#include <cstddef>
#include <optional>

namespace fumetra::services::busca {

inline std::optional<size_t> LinhaAposExclusao(size_t linhaExcluida, size_t qtdAntes) {
  if (qtdAntes <= 1) return std::nullopt;
  return linhaExcluida == 0 ? 0 : linhaExcluida - 1;
}

}  // namespace fumetra::services::busca
