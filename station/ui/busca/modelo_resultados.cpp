/*
 * Presents the search results to Qt's views as a table whose cells are read from resultados_ when
 * a view asks for them. A load, a filter or a sort runs inside a full model reset. Such a reset
 * makes attached views drop their current index and selection, so the caller has to place the
 * cursor again afterwards.
 */
#include "busca/modelo_resultados.h"

namespace fumetra::ui::busca {

using services::busca::kQtdCampos;
using services::busca::TCampoBusca;

TModeloResultados::TModeloResultados(QObject* parent) : QAbstractTableModel(parent) {}

int TModeloResultados::rowCount(const QModelIndex& parent) const {
  // Cells of a table have no children, so a valid parent gets 0 here and in columnCount().
  return parent.isValid() ? 0 : static_cast<int>(resultados_.Quantidade());
}

int TModeloResultados::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kQtdCampos);
}

QVariant TModeloResultados::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const auto& registro = resultados_.Registro(static_cast<size_t>(index.row()));
  const auto campo = static_cast<TCampoBusca>(index.column());
  // Passed on as a number, which leaves its formatting to the view's delegate.
  if (campo == TCampoBusca::cod) return QVariant::fromValue<qlonglong>(registro.cod);
  return QString::fromStdString(services::busca::TextoCampo(registro, campo));
}

QVariant TModeloResultados::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= int(kQtdCampos)) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  return QString::fromStdString(titulos_[static_cast<size_t>(section)]);
}

void TModeloResultados::Carrega(std::vector<services::busca::TRegistroIndice> registros) {
  beginResetModel();
  resultados_.Carrega(std::move(registros));
  endResetModel();
}

void TModeloResultados::AplicaFiltro(const std::string& textoPesquisa) {
  beginResetModel();
  resultados_.AplicaFiltro(textoPesquisa);
  endResetModel();
}

void TModeloResultados::Ordena(services::busca::TOrdemBusca ordem) {
  beginResetModel();
  resultados_.Ordena(ordem);
  endResetModel();
}

void TModeloResultados::SetTitulos(const std::array<std::string, kQtdCampos>& titulos) {
  titulos_ = titulos;
  // The records are untouched, so only the header is told to refresh; the last section is
  // inclusive, hence the - 1.
  emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(kQtdCampos) - 1);
}

}  // namespace fumetra::ui::busca
