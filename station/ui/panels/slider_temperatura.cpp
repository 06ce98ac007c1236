/*
 * Draws the whole slider itself in place of the style's look: rail, fill, numbers and thumb.
 * Altura turns a value into a y on the rail that Trilho lays out, and everything drawn at a value
 * goes through it, as does YPolegar, so the reported thumb position matches the painted one.
 */
#include "panels/slider_temperatura.h"

#include <QPainter>
#include <algorithm>

#include "layout/aplica_cores.h"

namespace fumetra::ui {
namespace {

constexpr int32_t kCorVerdeSlider = 32768;
constexpr int kPassoEscala = 10;
constexpr int kLarguraTrilho = 8;

}  // namespace

TSliderTemperatura::TSliderTemperatura(QWidget* parent)
    : QSlider(Qt::Vertical, parent), corProgresso_(CorQt(kCorVerdeSlider)) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TSliderTemperatura::SetCorProgresso(const QColor& cor) {
  corProgresso_ = cor;
  update();
}

void TSliderTemperatura::SetProgressoVisivel(bool visivel) {
  progressoVisivel_ = visivel;
  update();
}

void TSliderTemperatura::SetCorFonte(const QColor& cor) {
  corFonte_ = cor;
  update();
}

QRect TSliderTemperatura::Trilho() const {
  // Half a line is kept free at each end so the outermost numbers are not cut off. With a font
  // height of 14 this is 8, and a widget 200 high gets a rail of 184.
  const int meiaLinha = QFontMetrics(font()).height() / 2 + 1;
  return QRect(width() - kLarguraTrilho - 2, meiaLinha, kLarguraTrilho, std::max(1, height() - 2 * meiaLinha));
}

int TSliderTemperatura::YPolegar() const { return Altura(value(), Trilho()); }

int TSliderTemperatura::Altura(int valor, const QRect& trilho) const {
  // At least 1, so a slider whose minimum equals its maximum does not divide by zero.
  const int faixa = std::max(1, maximum() - minimum());
  const int acima = std::clamp(valor, minimum(), maximum()) - minimum();
  // Multiplied before dividing to keep integer precision. With that rail, ending at 191, and a
  // range of 0 to 100, the value 50 lies at 191 - 50 * 184 / 100 = 99.
  return trilho.bottom() - acima * trilho.height() / faixa;
}

void TSliderTemperatura::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font());
  const int meiaLinha = p.fontMetrics().height() / 2 + 1;
  // The rail on the right, the scale's numbers on its left.
  const QRect trilho = Trilho();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(48, 48, 48));
  p.drawRoundedRect(trilho, 3, 3);
  const int topoValor = Altura(value(), trilho);
  if (progressoVisivel_) {
    p.setBrush(corProgresso_);
    // QRect's bottom is its last row, hence the + 1 to make the fill reach it.
    p.drawRoundedRect(QRect(trilho.left(), topoValor, trilho.width(), trilho.bottom() - topoValor + 1), 3, 3);
  }
  p.setPen(corFonte_);
  const int larguraTexto = trilho.left() - 4;
  // The first multiple of ten not below the minimum: 35 gives 44 / 10 * 10 = 40, and 40 stays 40.
  const int primeiro = (minimum() + kPassoEscala - 1) / kPassoEscala * kPassoEscala;
  for (int grau = primeiro; grau <= maximum(); grau += kPassoEscala) {
    const int y = Altura(grau, trilho);
    p.drawText(QRect(0, y - meiaLinha, larguraTexto, 2 * meiaLinha), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(grau));
  }
  // The thumb across the rail.
  p.setBrush(corFonte_);
  p.drawRect(QRect(trilho.left() - 3, topoValor - 2, trilho.width() + 6, 4));
}

}  // namespace fumetra::ui
