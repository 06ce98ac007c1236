#pragma once
// The result search's grid model: the view of TResultadosBusca as a table of six columns (code,
// plate, owner, result, date, test) with translated titles. Every change of the records, the
// filter or the order resets the model once.
#include <QAbstractTableModel>
#include <array>
#include <string>
#include <vector>

#include "busca/resultados_busca.h"

namespace fumetra::ui::busca {

class TModeloResultados : public QAbstractTableModel {
 public:
  explicit TModeloResultados(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void Carrega(std::vector<services::busca::TRegistroIndice> registros);
  void AplicaFiltro(const std::string& textoPesquisa);
  void Ordena(services::busca::TOrdemBusca ordem);
  void SetTitulos(const std::array<std::string, services::busca::kQtdCampos>& titulos);

  const services::busca::TResultadosBusca& Resultados() const { return resultados_; }
  const std::array<std::string, services::busca::kQtdCampos>& Titulos() const { return titulos_; }

 private:
  services::busca::TResultadosBusca resultados_;
  std::array<std::string, services::busca::kQtdCampos> titulos_;
};

}  // namespace fumetra::ui::busca
