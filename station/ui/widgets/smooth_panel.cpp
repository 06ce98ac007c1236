/*
 * Paints a rounded background from two stacked gradients and, when there is a caption, a title
 * strip over them. The setters only store values and request a repaint; paintEvent does the
 * drawing from the stored caption and colours.
 */
#include "widgets/smooth_panel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace fumetra::ui {

namespace {
constexpr qreal kRaio = 6.0;
// Height in pixels of the title strip; the line under the text takes its last two rows, 26 and 27.
constexpr int kAlturaLegendaPainel = 28;
}  // namespace

TSmoothPanel::TSmoothPanel(QWidget* parent, const QString& objectName) : QWidget(parent) {
  setObjectName(objectName);
}

void TSmoothPanel::SetCaption(const QString& caption) {
  // Setting the same caption again costs no repaint.
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

void TSmoothPanel::SetCores(const Cores& cores) {
  cores_ = cores;
  update();
}

void TSmoothPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath contorno;
  contorno.addRoundedRect(area, kRaio, kRaio);
  // The fills below are plain rectangles, and this clip is what gives them rounded corners.
  painter.setClipPath(contorno);

  // Both halves share this edge, so they meet without a gap: a widget 101 high has an area from
  // 0.5 to 100.5 and its middle at 50.5.
  const qreal meio = area.top() + area.height() / 2;
  QLinearGradient superior(area.topLeft(), QPointF(area.left(), meio));
  superior.setColorAt(0, cores_.fill);
  superior.setColorAt(1, cores_.fillTo);
  painter.fillRect(QRectF(area.left(), area.top(), area.width(), meio - area.top()), superior);
  QLinearGradient inferior(QPointF(area.left(), meio), area.bottomLeft());
  inferior.setColorAt(0, cores_.mirror);
  inferior.setColorAt(1, cores_.mirrorTo);
  painter.fillRect(QRectF(area.left(), meio, area.width(), area.bottom() - meio), inferior);

  if (!caption_.isEmpty()) {
    const QRect faixa(0, 0, width(), kAlturaLegendaPainel);
    QFont fonte = font();
    fonte.setBold(true);
    painter.setFont(fonte);
    painter.setPen(cores_.fonte);
    painter.drawText(faixa, Qt::AlignCenter, caption_);
    QLinearGradient linha(QPointF(0, 0), QPointF(width(), 0));
    linha.setColorAt(0, cores_.fonteInicio);
    linha.setColorAt(1, cores_.fonteFim);
    // The line stops 8 pixels short of each side.
    painter.fillRect(QRect(8, kAlturaLegendaPainel - 2, width() - 16, 2), linha);
  }
}

}  // namespace fumetra::ui
