/*
 * Draws a banner with a stretching message at the left and a fixed-width counter at the right.
 * SetMsg is the single entry for new content and may be called often, so it writes a label only
 * when its text differs. Resizing changes the message font alone; the counter keeps its size.
 */
#include "progress/frm_msg_oficial.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <algorithm>

namespace fumetra::ui {

namespace {
// Without the automatic fill a child widget would not paint its own Window colour.
void Pinta(QWidget& w, const QColor& fundo, const QColor& texto) {
  QPalette paleta = w.palette();
  paleta.setColor(QPalette::Window, fundo);
  paleta.setColor(QPalette::WindowText, texto);
  w.setPalette(paleta);
  w.setAutoFillBackground(true);
}
}  // namespace

TfrmMsgOficial::TfrmMsgOficial(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmMsgOficial"));
  Pinta(*this, Qt::white, Qt::black);

  painel_ = new QWidget(this);
  painel_->setObjectName(QStringLiteral("Panel1"));
  lblMsg_ = new QLabel(painel_);
  lblMsg_->setObjectName(QStringLiteral("lblMsg"));
  lblMsg_->setAlignment(Qt::AlignCenter);
  lblMsg_->setWordWrap(true);
  auto* layoutPainel = new QHBoxLayout(painel_);
  layoutPainel->setContentsMargins(8, 4, 8, 4);
  layoutPainel->addWidget(lblMsg_);

  pnlContador_ = new QWidget(this);
  pnlContador_->setObjectName(QStringLiteral("pnlContador"));
  pnlContador_->setFixedWidth(kLarguraContador);
  Pinta(*pnlContador_, Qt::black, QColor(0, 255, 0));
  lblContador_ = new QLabel(QStringLiteral("000"), pnlContador_);
  lblContador_->setObjectName(QStringLiteral("lblContador"));
  lblContador_->setAlignment(Qt::AlignCenter);
  // A fixed-pitch font keeps the digits from shifting sideways as the count changes.
  QFont digitos = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  digitos.setBold(true);
  digitos.setPointSize(28);
  lblContador_->setFont(digitos);
  auto* layoutContador = new QHBoxLayout(pnlContador_);
  layoutContador->setContentsMargins(0, 0, 0, 0);
  layoutContador->addWidget(lblContador_);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(painel_, 1);
  layout->addWidget(pnlContador_);
}

void TfrmMsgOficial::SetMsg(const std::string& texto, int32_t /*cor*/, int32_t contadorMs) {
  if (contadorMs < 0) {
    pnlContador_->hide();
  } else {
    pnlContador_->show();
    // Integer division drops the fraction and nothing pads the result: 2999 ms shows "2" and 999
    // ms shows "0".
    const QString segundos = QString::number(contadorMs / 1000);
    if (lblContador_->text() != segundos) lblContador_->setText(segundos);
  }
  const QString mensagem = QString::fromStdString(texto);
  if (lblMsg_->text() != mensagem) lblMsg_->setText(mensagem);
  // Pending events run inside this call, so other handlers may execute before SetMsg returns.
  QCoreApplication::processEvents();
  if (!isVisible()) show();
}

void TfrmMsgOficial::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  QFont fonte = lblMsg_->font();
  // The point size follows the width, so 1024 pixels give 32; the floor of 1 covers widths under
  // 32, because Qt requires a size above zero.
  fonte.setPointSize(std::max(1, width() / 32));
  lblMsg_->setFont(fonte);
}

}  // namespace fumetra::ui
