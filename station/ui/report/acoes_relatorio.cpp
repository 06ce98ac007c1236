#include "report/acoes_relatorio.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace fumetra::ui::relatorio {
namespace {

TAcoesRelatorio Padrao() {
  TAcoesRelatorio acoes;
  acoes.escolheImpressora = [](QPrinter& impressora, QWidget* dono) {
    QPrintDialog dialogo(&impressora, dono);
    return dialogo.exec() == QDialog::Accepted;
  };
  acoes.escolheArquivoPdf = [](QWidget* dono) {
    QFileDialog dialogo(dono, QStringLiteral("Exportar PDF"), QString(), QStringLiteral("PDF (*.pdf)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, false);
    return dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty() ? dialogo.selectedFiles().front()
                                                                                      : QString();
  };
  acoes.abreArquivo = [](const QString& arquivo) { QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); };
  return acoes;
}

}  // namespace

TAcoesRelatorio& AcoesRelatorio() {
  static TAcoesRelatorio acoes = Padrao();
  return acoes;
}

}  // namespace fumetra::ui::relatorio
