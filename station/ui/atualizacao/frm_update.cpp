/*
 * Lays out a two-row panel and turns download notices into bar positions: the announced count
 * resets the overall bar, each progress notice sets the current file's name and bar, and each
 * finished file moves the overall bar on.
 */
#include "atualizacao/frm_update.h"

#include <QGridLayout>

namespace fumetra::ui {

TfrmUpdate::TfrmUpdate(QWidget* parent)
    : QWidget(parent), lblArquivo_(new QLabel(this)), pgbArquivo_(new QProgressBar(this)), pgbGeral_(new QProgressBar(this)) {
  setObjectName("frmUpdate");
  setAutoFillBackground(true);
  lblArquivo_->setObjectName("lblArquivo");
  pgbArquivo_->setObjectName("pgbArquivo");
  pgbGeral_->setObjectName("pgbGeral");
  auto* total = new QLabel("Progresso Total", this);
  total->setObjectName("lblTotal");
  for (QProgressBar* barra : {pgbArquivo_, pgbGeral_}) {
    barra->setRange(0, 100);
    barra->setValue(0);
  }
  auto* grade = new QGridLayout(this);
  grade->setContentsMargins(8, 4, 8, 4);
  grade->addWidget(lblArquivo_, 0, 0);
  grade->addWidget(pgbArquivo_, 0, 1);
  grade->addWidget(total, 1, 0);
  grade->addWidget(pgbGeral_, 1, 1);
  grade->setColumnStretch(1, 1);
}

void TfrmUpdate::SetQtdFiles(int quantidade) {
  fQtdTotal_ = quantidade;
  // A new count starts the tally again, so finished files of an earlier run do not enter the
  // share.
  fArquivosBaixados_ = 0;
  pgbGeral_->setValue(0);
}

void TfrmUpdate::DownloadOf(const QString& arquivo, int porcento) {
  if (!isVisible()) show();
  lblArquivo_->setText("Fazendo download de " + arquivo);
  pgbArquivo_->setValue(porcento);
}

void TfrmUpdate::IncGeral() {
  // The division truncates: with 3 files the bar goes 33, 66, 100. With no count announced, the
  // first finished file already fills it.
  ++fArquivosBaixados_;
  // A list that announced fewer files than arrive keeps the bar full rather than past its end.
  pgbGeral_->setValue(fQtdTotal_ > 0 ? std::min(100, fArquivosBaixados_ * 100 / fQtdTotal_) : 100);
}

}  // namespace fumetra::ui
