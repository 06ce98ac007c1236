#pragma once
// The records of the results index as the search shows them: all records in the current order,
// and the view, those of them that pass the current filter. Loading keeps the order and the
// filter, so a reload after a deletion shows the same selection.
//
// Costs: a filter pass and a reload are linear in the records, a sort is n log n; fields are
// folded once per load, never per pass.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "busca/filtro_busca.h"
#include "busca/registro_indice.h"

namespace fumetra::services::busca {

// The current order: the index on `cod` at opening; after a click on a column title, the date
// column orders by code descending (newest first) and every other column by its field ascending.
// Equal values keep the file's order.
struct TOrdemBusca {
  TCampoBusca campo = TCampoBusca::cod;
  bool descendente = false;
};
TOrdemBusca OrdemDoTitulo(TCampoBusca titulo);

class TResultadosBusca {
 public:
  void Carrega(std::vector<TRegistroIndice> registros);
  void Limpa();

  void AplicaFiltro(std::string_view textoPesquisa);
  void Ordena(TOrdemBusca ordem);

  const TOrdemBusca& Ordem() const { return ordem_; }
  size_t Quantidade() const { return visao_.size(); }
  bool Vazia() const { return visao_.empty(); }
  // The record at a row of the view; rows are 0..Quantidade()-1.
  const TRegistroIndice& Registro(size_t linha) const { return registros_[visao_.at(linha)]; }
  // The view's records, for measuring columns.
  template <typename F>
  void ParaCada(F&& f) const {
    for (const size_t i : visao_) f(registros_[i]);
  }

 private:
  void RefazOrdem();
  void RefazVisao();

  std::vector<TRegistroIndice> registros_;  // file order
  std::vector<TCamposDobrados> dobrados_;   // same positions
  std::vector<size_t> ordenados_;           // every record, in the current order
  std::vector<size_t> visao_;               // the filtered ones, in the current order
  TOrdemBusca ordem_;
  TFiltroBusca filtro_;
};

}  // namespace fumetra::services::busca
