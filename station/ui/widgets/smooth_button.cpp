/*
 * Paints a push button by hand instead of leaving it to the style. The setters store a colour or a
 * state and ask Qt for a repaint, and paintEvent reads those fields when the redraw comes, so
 * several changes in a row need not cost several drawings. The layers go from back to front: body
 * gradient, edge, lamp of a switch, icon and caption.
 */
#include "widgets/smooth_button.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "layout/contraste.h"

namespace fumetra::ui {

TSmoothButton::TSmoothButton(const QString& caption, QWidget* parent, const QString& objectName)
    : QPushButton(caption, parent) {
  setObjectName(objectName);
  QFont fonte = font();
  fonte.setBold(true);
  setFont(fonte);
}

void TSmoothButton::SetColor(const QColor& color) {
  color_ = color;
  update();
}
void TSmoothButton::SetFontColor(const QColor& color) {
  fontColor_ = color;
  update();
}
void TSmoothButton::SetBevelColor(const QColor& color) {
  bevelColor_ = color;
  update();
}
void TSmoothButton::SetGlowPercentage(int percent) {
  // Values out of range are brought to the nearest end: 150 becomes 100 and -5 becomes 0.
  glowPercentage_ = std::clamp(percent, 0, 100);
  update();
}

void TSmoothButton::SetAlternancia(bool alternancia) {
  alternancia_ = alternancia;
  update();
}
void TSmoothButton::SetLigado(bool ligado) {
  ligado_ = ligado;
  update();
}

namespace {

services::TCorRgb Rgb(const QColor& cor) {
  return {static_cast<uint8_t>(cor.red()), static_cast<uint8_t>(cor.green()), static_cast<uint8_t>(cor.blue())};
}

}  // namespace

QColor TSmoothButton::CorCorpo() const {
  // A pressed button is highlighted wherever the pointer is, but the pointer alone counts only
  // while the button is enabled.
  if (!isDown() && !(underMouse() && isEnabled())) return color_;
  const services::TCorRgb realce = services::CorRealcada(Rgb(color_), Rgb(fontColor_), glowPercentage_);
  return QColor(realce.r, realce.g, realce.b);
}

void TSmoothButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The edge pen is up to 2 pixels wide and centred on the outline, so half of it falls outside;
  // the inset of 1 keeps it within the widget.
  const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
  // The corner radius is a quarter of the height up to 10: a height of 24 gives 6, one of 60 gives
  // 10.
  const qreal raio = std::min<qreal>(10.0, area.height() / 4);
  QPainterPath forma;
  forma.addRoundedRect(area, raio, raio);

  const QColor corpo = CorCorpo();
  // Pressed in (touched, or a switch that is on): lit from below.
  const bool afundado = isDown() || (alternancia_ && ligado_);
  QLinearGradient brilho(area.topLeft(), area.bottomLeft());
  brilho.setColorAt(0, afundado ? corpo.darker(130) : corpo.lighter(130));
  brilho.setColorAt(0.5, corpo);
  brilho.setColorAt(1, afundado ? corpo.lighter(115) : corpo.darker(120));
  painter.fillPath(forma, brilho);
  if (alternancia_) {
    painter.setPen(QPen(fontColor_, 2));
    painter.drawPath(forma);
    // The lamp in the upper right corner: lit while the switch is on.
    const qreal r = 3.5;
    const QPointF centro(area.right() - 10, area.top() + 10);
    painter.setPen(QPen(fontColor_, 1.5));
    painter.setBrush(ligado_ ? QBrush(fontColor_) : Qt::NoBrush);
    painter.drawEllipse(centro, r, r);
    painter.setBrush(Qt::NoBrush);
  } else {
    painter.setPen(QPen(bevelColor_, 1.5));
    painter.drawPath(forma);
  }

  if (!icon().isNull()) {
    const QSize lado = iconSize();
    const QRect alvo(QPoint(0, 0), lado);
    // The icon's rectangle is moved so that its centre meets the button's. The caption is centred
    // too and is drawn over it.
    icon().paint(&painter, alvo.translated(rect().center() - alvo.center()),
                 Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  }
  painter.setPen(isEnabled() ? fontColor_ : fontColor_.darker(160));
  painter.setFont(font());
  // With TextShowMnemonic an ampersand in the caption underlines the next letter and is not itself
  // drawn.
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap, text());
}

}  // namespace fumetra::ui
