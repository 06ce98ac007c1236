#pragma once
// The embedded preview: the report's pages one below the other on a grey desk, zoomed to the
// page width of the view.
#include <QScrollArea>

#include "report/pintor_relatorio.h"

namespace fumetra::ui::relatorio {

class TVisualizadorRelatorio : public QScrollArea {
 public:
  TVisualizadorRelatorio(TPintorRelatorio& pintor, QWidget* parent = nullptr);
  void Mostra(const TRelatorioPreparado* relatorio);  // null: empty
  const TRelatorioPreparado* Relatorio() const { return relatorio_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class TFolhas;
  void Ajusta();
  TPintorRelatorio& pintor_;
  const TRelatorioPreparado* relatorio_ = nullptr;
  TFolhas* folhas_;
};

}  // namespace fumetra::ui::relatorio
