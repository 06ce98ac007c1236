/*
 * Shows the progress of recognition in a bar from 0 to 100 that the caller moves through
 * SetProgress, under a translated caption.
 */
#include "progress/frm_buscando_equip.h"

#include "progress/controles_aguarde.h"
#include "runtime/runtime.h"

namespace fumetra::ui {

TfrmBuscandoEquip::TfrmBuscandoEquip(QWidget* parent)
    : TJanelaProgresso(parent, QStringLiteral("frmBuscandoEquip"), Opcoes{.barra = false}), silTradutor_(CatalogoAguarde()) {
  pnlControle().resize(520, 140);
  const auto traduz = [this] {
    pnlControle().SetCaption(QString::fromStdString(services::TraduzTexto(&silTradutor_, "frmBuscandoEquip")));
  };
  silTradutor_.SetOnIdiomaAlterado(traduz);
  traduz();
  pgbBusca_ = new QProgressBar(&pnlControle());
  pgbBusca_->setObjectName(QStringLiteral("pgbBusca"));
  pgbBusca_->setRange(0, kMaximo);
  pgbBusca_->setValue(10);
  pgbBusca_->setTextVisible(false);
  pgbBusca_->setGeometry(20, 60, 480, 40);
}

void TfrmBuscandoEquip::SetProgress(int valor) {
  if (!isVisible()) MostraSobreJanelaModal(*this);
  pgbBusca_->setValue(valor);
  // Paints at once, because the caller may keep the thread busy without returning to the event
  // loop.
  pgbBusca_->repaint();
  // Only a value of exactly 100 pauses, after the full bar is painted.
  if (valor == kMaximo) runtime::Current().Sleep(kPausaCheioMs);
}

}  // namespace fumetra::ui
