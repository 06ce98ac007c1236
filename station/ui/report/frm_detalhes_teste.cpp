/*
 * Builds a modal dialog around one read-only text box and refills that box from a test's details
 * each time it is shown.
 */
#include "report/frm_detalhes_teste.h"

#include <QTextEdit>
#include <QVBoxLayout>

#include "report/detalhes_teste.h"

namespace fumetra::ui::relatorio {

TfrmDetalhesTeste::TfrmDetalhesTeste(QWidget* parent) : QDialog(parent), rceDetalhes(new QTextEdit(this)) {
  setObjectName(QStringLiteral("frmDetalhesTeste"));
  setWindowTitle(QStringLiteral("Detalhes"));
  rceDetalhes->setObjectName(QStringLiteral("rceDetalhes"));
  rceDetalhes->setReadOnly(true);
  QFont fonte(QStringLiteral("Tahoma"));
  fonte.setPointSize(8);
  rceDetalhes->setFont(fonte);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(rceDetalhes);
  resize(520, 360);
}

int TfrmDetalhesTeste::CarregaDatalhes(const domain::TDetalhesTeste& detalhes) {
  rceDetalhes->clear();
  // Set as plain text, so a "<" or "&" in the stored details appears as typed and is not read as
  // rich text.
  rceDetalhes->setPlainText(QString::fromStdString(services::relatorio::TextoDetalhes(detalhes)));
  return exec();
}

}  // namespace fumetra::ui::relatorio
