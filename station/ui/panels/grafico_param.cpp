/*
 * Keeps the full record in pontos_ and treats the chart's series as a copy that is fed only while
 * the widget is visible. Adiciona updates the record, the running extremes and the legend in
 * either case; showEvent then copies the whole record and refits the axes, so nothing added while
 * hidden is lost. Limpa empties both sides and restarts x at 0.
 */
#include "panels/grafico_param.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPen>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace fumetra::ui {

TGraficoParam::TGraficoParam(QWidget* parent)
    // Built with its own chart: a chart set later would leave the view's default one behind.
    : QChartView(new QChart, parent), serie_(new QLineSeries), eixoX_(new QValueAxis), eixoY_(new QValueAxis) {
  setObjectName(QStringLiteral("Chart1"));
  setRenderHint(QPainter::Antialiasing);
  setRubberBand(QChartView::NoRubberBand);
  setDragMode(QGraphicsView::NoDrag);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setCursor(Qt::PointingHandCursor);

  QChart* grafico = chart();
  grafico->setBackgroundBrush(Qt::black);
  grafico->setMargins(QMargins(2, 2, 2, 2));
  grafico->setAnimationOptions(QChart::NoAnimation);
  // The chart takes ownership of the series and axes, and the view owns the chart, so no
  // destructor is needed. Series and axes must be in the chart before attachAxis can join them.
  grafico->addSeries(serie_);
  grafico->addAxis(eixoX_, Qt::AlignBottom);
  grafico->addAxis(eixoY_, Qt::AlignLeft);
  serie_->attachAxis(eixoX_);
  serie_->attachAxis(eixoY_);
  for (QValueAxis* eixo : {eixoX_, eixoY_}) {
    eixo->setLabelsColor(Qt::lightGray);
    eixo->setGridLineColor(QColor(70, 70, 70));
  }
  eixoX_->setLabelFormat(QStringLiteral("%d"));
  grafico->legend()->setAlignment(Qt::AlignTop);
  grafico->legend()->setVisible(true);
  SetCor(Qt::yellow);
  // Comes last because it clears the series and sets the ranges of the axes created above.
  Limpa();
}

void TGraficoParam::Adiciona(double valor, const QString& textoValor) {
  // A value that is not finite is plotted as 0, since NaN or infinity would spoil the extremes and
  // the axis range.
  if (!std::isfinite(valor)) valor = 0;
  if (pontos_.isEmpty()) {
    minimo_ = maximo_ = valor;
  } else {
    minimo_ = std::min(minimo_, valor);
    maximo_ = std::max(maximo_, valor);
  }
  const QPointF ponto(proximoX_++, valor);
  pontos_.append(ponto);
  serie_->setName(textoValor);
  // Trimming waits for twice the limit, so the costly replace is rare: point 7201 drops the oldest
  // 3601 and leaves 3600, and the next trim comes 3601 points later.
  if (pontos_.size() > 2 * kPontosMantidos) {
    DescartaAntigos();
    if (isVisible()) serie_->replace(pontos_);
  } else if (isVisible()) {
    serie_->append(ponto);
  }
  if (isVisible()) AjustaEixos();
}

void TGraficoParam::DescartaAntigos() {
  pontos_.remove(0, pontos_.size() - kPontosMantidos);
  // The old extremes may have belonged to dropped points, so they are searched again. The list
  // cannot be empty here, as the caller trims only a list above twice the limit.
  const auto [menor, maior] = std::minmax_element(pontos_.cbegin(), pontos_.cend(),
                                                  [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
  minimo_ = menor->y();
  maximo_ = maior->y();
}

void TGraficoParam::Limpa() {
  pontos_.clear();
  proximoX_ = 0;
  serie_->clear();
  serie_->setName(QString());
  minimo_ = maximo_ = 0;
  AjustaEixos();
}

qsizetype TGraficoParam::Pontos() const { return pontos_.size(); }

qsizetype TGraficoParam::PontosNoGrafico() const { return serie_->count(); }

void TGraficoParam::showEvent(QShowEvent* event) {
  serie_->replace(pontos_);
  AjustaEixos();
  QChartView::showEvent(event);
}

void TGraficoParam::SetCor(const QColor& cor) {
  QPen caneta(cor);
  caneta.setWidth(2);
  serie_->setPen(caneta);
  chart()->legend()->setLabelColor(cor);
}

QColor TGraficoParam::Cor() const { return serie_->pen().color(); }

QString TGraficoParam::Legenda() const { return serie_->name(); }

void TGraficoParam::AjustaEixos() {
  const double inicio = pontos_.isEmpty() ? 0 : pontos_.front().x();
  // x keeps counting after a trim, so the axis starts at the oldest point kept. The width is at
  // least 1, which covers an empty graph (0 to 1) and a single point.
  eixoX_->setRange(inicio, std::max(inicio + 1, pontos_.isEmpty() ? 0 : pontos_.back().x()));
  // A tenth of the span is left free on each side: extremes of 10 and 30 give an axis from 8 to
  // 32. The floor keeps the range from collapsing when all values are equal.
  const double folga = std::max(1e-6, (maximo_ - minimo_) * 0.1);
  eixoY_->setRange(minimo_ - folga, maximo_ + folga);
}

void TGraficoParam::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicado();
  // Accepted for every button and not passed to the base class, so the press does not travel on to
  // the parent widget.
  event->accept();
}

// The axes do not scroll or zoom.
void TGraficoParam::wheelEvent(QWheelEvent* event) { event->accept(); }
void TGraficoParam::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

}  // namespace fumetra::ui
