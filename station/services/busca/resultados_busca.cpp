/*
 * Keeps the records where they were loaded and sorts and filters lists of their positions instead.
 * Loading or a new order rebuilds ordenados_ and then visao_, while a new filter rebuilds only
 * visao_.
 */
#include "busca/resultados_busca.h"

#include <algorithm>
#include <numeric>

namespace fumetra::services::busca {

TOrdemBusca OrdemDoTitulo(TCampoBusca titulo) {
  // As text, dd/mm/yyyy would sort by day first: "01/02/2024" before "31/01/2024".
  if (titulo == TCampoBusca::data) return {TCampoBusca::cod, true};
  return {titulo, false};
}

void TResultadosBusca::Carrega(std::vector<TRegistroIndice> registros) {
  registros_ = std::move(registros);
  dobrados_.clear();
  dobrados_.reserve(registros_.size());
  for (const TRegistroIndice& r : registros_) dobrados_.push_back(DobraCampos(r));
  RefazOrdem();
}

void TResultadosBusca::Limpa() { Carrega({}); }

void TResultadosBusca::AplicaFiltro(std::string_view textoPesquisa) {
  filtro_ = MontaFiltro(textoPesquisa);
  RefazVisao();
}

void TResultadosBusca::Ordena(TOrdemBusca ordem) {
  ordem_ = ordem;
  RefazOrdem();
}

void TResultadosBusca::RefazOrdem() {
  ordenados_.resize(registros_.size());
  // Starting again from file order makes the stable sort leave ties in that order, whatever the
  // previous one was.
  std::iota(ordenados_.begin(), ordenados_.end(), size_t{0});
  const bool desc = ordem_.descendente;
  if (ordem_.campo == TCampoBusca::cod) {
    std::stable_sort(ordenados_.begin(), ordenados_.end(), [&](size_t a, size_t b) {
      return desc ? registros_[a].cod > registros_[b].cod : registros_[a].cod < registros_[b].cod;
    });
  } else {
    const size_t campo = static_cast<size_t>(ordem_.campo);
    std::stable_sort(ordenados_.begin(), ordenados_.end(), [&](size_t a, size_t b) {
      const std::string& x = dobrados_[a][campo];
      const std::string& y = dobrados_[b][campo];
      // Swapping the operands keeps equal values equal; negating x < y would break the strict
      // ordering the sort requires.
      return desc ? y < x : x < y;
    });
  }
  RefazVisao();
}

void TResultadosBusca::RefazVisao() {
  visao_.clear();
  for (const size_t i : ordenados_) {
    if (Aceita(filtro_, registros_[i].cod, dobrados_[i])) visao_.push_back(i);
  }
}

}  // namespace fumetra::services::busca
