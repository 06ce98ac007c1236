/*
 * Finds fuels by position or by a linear search on the code, and reorders them in one pass over
 * the list.
 */
#include "config/combustivel.h"

#include <utility>

namespace fumetra::config {

const TCombustivel* TCombustiveis::Comb(int posicao) const {
  // Checked while still signed, since a negative position would turn into a huge index in the
  // cast.
  if (posicao < 0 || posicao >= Count()) return nullptr;
  return &items_[static_cast<size_t>(posicao)];
}

const TCombustivel* TCombustiveis::CodeToCombustivel(uint16_t codigo) const {
  for (const TCombustivel& c : items_) {
    if (c.Codigo == codigo) return &c;
  }
  return nullptr;
}

std::string TCombustiveis::CodeToDescricao(uint16_t codigo) const {
  const TCombustivel* c = CodeToCombustivel(codigo);
  return c ? c->Descricao : std::string();
}

void TCombustiveis::Ordena() {
  // Written as i + 1 because size() - 1 would wrap round on an empty list.
  for (size_t i = 0; i + 1 < items_.size(); ++i) {
    if (items_[i].Prioridade > items_[i + 1].Prioridade) std::swap(items_[i], items_[i + 1]);
  }
}

}  // namespace fumetra::config
