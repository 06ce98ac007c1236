#include "widgets/smooth_button.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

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
  glowPercentage_ = std::clamp(percent, 0, 100);
  update();
}

void TSmoothButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
  const qreal raio = std::min<qreal>(10.0, area.height() / 4);
  QPainterPath forma;
  forma.addRoundedRect(area, raio, raio);

  QColor corpo = color_;
  if (isDown() || (underMouse() && isEnabled())) {
    // The glow lightens the body by up to half of the way to white.
    const qreal forca = glowPercentage_ / 200.0;
    corpo = QColor::fromRgbF(corpo.redF() + (1 - corpo.redF()) * forca, corpo.greenF() + (1 - corpo.greenF()) * forca,
                             corpo.blueF() + (1 - corpo.blueF()) * forca);
  }
  QLinearGradient brilho(area.topLeft(), area.bottomLeft());
  brilho.setColorAt(0, corpo.lighter(130));
  brilho.setColorAt(0.5, corpo);
  brilho.setColorAt(1, corpo.darker(120));
  painter.fillPath(forma, brilho);
  painter.setPen(QPen(bevelColor_, 1.5));
  painter.drawPath(forma);

  if (!icon().isNull()) {
    const QSize lado = iconSize();
    const QRect alvo(QPoint(0, 0), lado);
    icon().paint(&painter, alvo.translated(rect().center() - alvo.center()),
                 Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  }
  painter.setPen(isEnabled() ? fontColor_ : fontColor_.darker(160));
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap, text());
}

}  // namespace fumetra::ui
