#pragma once
// The details window: the software version and the diagnostic block of a stored test.
#include <QDialog>

#include "domain/records.h"

class QTextEdit;

namespace fumetra::ui::relatorio {

class TfrmDetalhesTeste : public QDialog {
 public:
  explicit TfrmDetalhesTeste(QWidget* parent = nullptr);
  // Shows the details modally; returns the modal result.
  int CarregaDatalhes(const domain::TDetalhesTeste& detalhes);

 private:
  QTextEdit* rceDetalhes;
};

}  // namespace fumetra::ui::relatorio
