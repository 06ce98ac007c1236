/*
 * Paints a round dial from a handful of numbers: scale, divisions, band and value. The setters
 * clean their input, store it and ask for a repaint, so paintEvent can divide by the scale's span
 * and the tick count without checking them again. Angulo is the one mapping from a value to a
 * direction, shared by band, ticks and needle, which keeps them aligned. Later items are drawn
 * over earlier ones: face, band, ticks with numbers, value text, needle.
 */
#include "panels/gauge_rpm.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "layout/aplica_cores.h"
#include "numbers/number_format.h"

namespace fumetra::ui {
namespace {

// The dial sweeps 270 degrees clockwise from the lower left.
constexpr double kAnguloInicial = 225;
// Subtracted from the start angle: 225 - 270 = -45 degrees, the lower right, which leaves a gap of
// 90 degrees at the bottom.
constexpr double kVarredura = 270;
constexpr int kSubdivisoes = 5;
constexpr int32_t kCorPonteiroLigado = 27865;

}  // namespace

TGaugeRpm::TGaugeRpm(QWidget* parent) : QWidget(parent), corPonteiro_(CorQt(kCorPonteiroLigado)) {
  setObjectName(QStringLiteral("agRpm"));
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool TGaugeRpm::SetEscala(double minimo, double maximo) {
  // The finite test is needed besides the comparison, because a comparison with NaN is false and
  // would let it through. Angulo relies on maximo_ being above minimo_ for its division.
  if (!std::isfinite(minimo) || !std::isfinite(maximo) || maximo <= minimo) return false;
  minimo_ = minimo;
  maximo_ = maximo;
  update();
  return true;
}

void TGaugeRpm::SetDivisoes(int divisoes) {
  // At least one division, since paintEvent divides by a tick count derived from it.
  divisoes_ = std::max(1, divisoes);
  update();
}

void TGaugeRpm::AplicaFaixa(const services::FaixaGauge& faixa) {
  SetEscala(faixa.minimo, faixa.maximo);
  SetDivisoes(faixa.divisoes);
  SetFaixa(faixa.inicioFaixa, faixa.fimFaixa);
}

void TGaugeRpm::SetFaixa(double inicio, double fim) {
  // The ends may come in either order or lie off the scale; paintEvent sorts and clamps them. With
  // a scale of 2 to 5, a band of 0 to 0 clamps to 2 and 2 and is not drawn.
  inicioFaixa_ = std::isfinite(inicio) ? inicio : 0;
  fimFaixa_ = std::isfinite(fim) ? fim : 0;
  update();
}

void TGaugeRpm::SetValor(double valor) {
  valor_ = std::isfinite(valor) ? valor : 0;
  update();
}

QString TGaugeRpm::TextoValor() const {
  // Uses the stored value, not the clamped one: with a scale ending at 5, a value of 6 is written
  // as 6 while the needle rests at the end.
  std::string texto = numbers::FormatFixed(valor_, 3);
  return QString::fromStdString(texto);
}

void TGaugeRpm::SetCorFaixa(const QColor& cor) {
  corFaixa_ = cor;
  update();
}

void TGaugeRpm::SetCorPonteiro(const QColor& cor) {
  corPonteiro_ = cor;
  update();
}

void TGaugeRpm::SetTamanhoFonteValor(int pontos) {
  // In points, so unlike the scale numbers this text does not grow with the dial. Qt requires a
  // point size above zero.
  fonteValor_ = std::max(1, pontos);
  update();
}

double TGaugeRpm::Angulo(double valor) const {
  // Degrees run counterclockwise from three o'clock, so a rising value lowers the angle. On a
  // scale of 2 to 5, the value 3.5 gives the fraction 0.5 and 225 - 135 = 90, straight up; values
  // off the scale stop at its ends.
  const double fracao = std::clamp((valor - minimo_) / (maximo_ - minimo_), 0.0, 1.0);
  return kAnguloInicial - fracao * kVarredura;
}

void TGaugeRpm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double lado = std::min(width(), height());
  // Below this size the radius, half the side less 2, would become tiny or negative.
  if (lado < 10) return;
  p.translate(width() / 2.0, height() / 2.0);
  const double raio = lado / 2.0 - 2;

  p.setPen(QPen(QColor(90, 90, 90), std::max(1.0, raio * 0.02)));
  p.setBrush(QColor(20, 20, 20));
  p.drawEllipse(QPointF(0, 0), raio, raio);

  // The band, inside the tick ring.
  const double inicio = std::clamp(std::min(inicioFaixa_, fimFaixa_), minimo_, maximo_);
  const double fim = std::clamp(std::max(inicioFaixa_, fimFaixa_), minimo_, maximo_);
  if (fim > inicio) {
    const double raioFaixa = raio * 0.78;
    const QRectF arco(-raioFaixa, -raioFaixa, 2 * raioFaixa, 2 * raioFaixa);
    QPen caneta(corFaixa_, raio * 0.08, Qt::SolidLine, Qt::FlatCap);
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    const double a0 = Angulo(inicio);
    const double a1 = Angulo(fim);
    // Qt takes arc angles in sixteenths of a degree, and a negative span runs clockwise. A band
    // over the whole scale starts at 3600 and spans -4320.
    p.drawArc(arco, static_cast<int>(a0 * 16), static_cast<int>((a1 - a0) * 16));
  }

  // Ticks and numbers.
  QFont fonteNumeros = font();
  fonteNumeros.setPixelSize(std::max(6, static_cast<int>(raio * 0.13)));
  p.setFont(fonteNumeros);
  // With 3 divisions there are 15 steps and 16 ticks, the last one closing the scale. On a scale
  // of 2 to 5 they stand 0.2 apart, and ticks 0, 5, 10 and 15 carry the numbers 2, 3, 4 and 5.
  const int marcas = divisoes_ * kSubdivisoes;
  for (int i = 0; i <= marcas; ++i) {
    const double valor = minimo_ + (maximo_ - minimo_) * i / marcas;
    const double rad = Angulo(valor) * M_PI / 180.0;
    const bool principal = i % kSubdivisoes == 0;
    const double r0 = raio * (principal ? 0.84 : 0.88);
    const double r1 = raio * 0.94;
    p.setPen(QPen(Qt::white, principal ? std::max(1.0, raio * 0.025) : 1.0));
    // The sine is negated because the painter's y axis points down.
    p.drawLine(QPointF(r0 * std::cos(rad), -r0 * std::sin(rad)), QPointF(r1 * std::cos(rad), -r1 * std::sin(rad)));
    if (principal) {
      const double rt = raio * 0.68;
      const QPointF centro(rt * std::cos(rad), -rt * std::sin(rad));
      const QString texto = QString::fromStdString(numbers::FormatGeneral(valor));
      p.drawText(QRectF(centro.x() - raio * 0.2, centro.y() - raio * 0.1, raio * 0.4, raio * 0.2), Qt::AlignCenter,
                 texto);
    }
  }

  QFont fonteValor = font();
  fonteValor.setPointSize(fonteValor_);
  p.setFont(fonteValor);
  p.setPen(Qt::white);
  p.drawText(QRectF(-raio, raio * 0.35, 2 * raio, raio * 0.3), Qt::AlignCenter, TextoValor());

  // The needle.
  const double rad = Angulo(valor_) * M_PI / 180.0;
  const QPointF ponta(raio * 0.86 * std::cos(rad), -raio * 0.86 * std::sin(rad));
  p.setPen(QPen(corPonteiro_, std::max(2.0, raio * 0.03), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, 0), ponta);
  p.setPen(Qt::NoPen);
  p.setBrush(corPonteiro_);
  p.drawEllipse(QPointF(0, 0), raio * 0.06, raio * 0.06);
}

}  // namespace fumetra::ui
