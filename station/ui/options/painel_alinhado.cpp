/*
 * Docks the nested black panels of an option screen. Each panel keeps the alignment it was created
 * with, and on every resize it passes its child panels' alignments to DispoeAlinhados and gives
 * them the resulting rectangles. A child whose size changes then docks its own children the same
 * way, so a layout runs from the outer panel inwards.
 */
#include "options/painel_alinhado.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace fumetra::ui {

using services::opcoes::TFilhoAlinhado;
using services::opcoes::TGeometria;

TPainelAlinhado::TPainelAlinhado(QWidget* parent, const QString& objectName, TFilhoAlinhado alinhamento)
    : QWidget(parent), alinhamento_(alinhamento) {
  setObjectName(objectName);
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, Qt::black);
  setPalette(paleta);
  const TGeometria& g = alinhamento.Geometria;
  setGeometry(g.left, g.top, g.width, g.height);
}

void TPainelAlinhado::SetBordaDireita(bool borda) {
  bordaDireita_ = borda;
  update();
}

void TPainelAlinhado::SetTitulo(const QString& nomeLabel, const QString& titulo) {
  if (!titulo_) {
    titulo_ = new QLabel(this);
    titulo_->setAlignment(Qt::AlignCenter);
    titulo_->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    QPalette paleta = titulo_->palette();
    paleta.setColor(QPalette::WindowText, Qt::white);
    titulo_->setPalette(paleta);
  }
  titulo_->setObjectName(nomeLabel);
  titulo_->setText(titulo);
  titulo_->setGeometry(0, 4, width(), titulo_->sizeHint().height());
}

// The two vectors are filled side by side, so rectangle i belongs to panel i; the title label is
// no TPainelAlinhado and stays out of the docking. The input is each child's stored alignment, not
// its present geometry, so docking again does not build on the last result.
void TPainelAlinhado::Dispoe() {
  std::vector<TPainelAlinhado*> paineis;
  std::vector<TFilhoAlinhado> filhos;
  for (QObject* filho : children()) {
    if (auto* painel = qobject_cast<TPainelAlinhado*>(filho)) {
      paineis.push_back(painel);
      filhos.push_back(painel->Alinhamento());
    }
  }
  const std::vector<TGeometria> dispostos = services::opcoes::DispoeAlinhados(width(), height(), filhos);
  for (size_t i = 0; i < paineis.size(); ++i) {
    const TGeometria& g = dispostos[i];
    paineis[i]->setGeometry(g.left, g.top, g.width, g.height);
  }
  if (titulo_) titulo_->setGeometry(0, 4, width(), titulo_->sizeHint().height());
}

// Keeps 8 pixels free on each side of the text: a 200 pixel title in a 180 pixel panel needs 216,
// so 36 are missing.
int TPainelAlinhado::FaltaTitulo() const {
  if (!titulo_ || titulo_->text().isEmpty()) return 0;
  constexpr int kMargemTitulo = 8;
  const int necessaria = QFontMetrics(titulo_->font()).horizontalAdvance(titulo_->text()) + 2 * kMargemTitulo;
  return std::max(0, necessaria - width());
}

void TPainelAlinhado::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Dispoe();
}

void TPainelAlinhado::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!bordaDireita_) return;
  QPainter pintor(this);
  pintor.setPen(QColor(128, 128, 128));
  pintor.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

}  // namespace fumetra::ui
