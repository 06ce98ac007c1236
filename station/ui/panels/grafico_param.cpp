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
  Limpa();
}

void TGraficoParam::Adiciona(double valor, const QString& textoValor) {
  if (!std::isfinite(valor)) valor = 0;
  if (serie_->count() == 0) {
    minimo_ = maximo_ = valor;
  } else {
    minimo_ = std::min(minimo_, valor);
    maximo_ = std::max(maximo_, valor);
  }
  serie_->append(static_cast<double>(serie_->count()), valor);
  serie_->setName(textoValor);
  AjustaEixos();
}

void TGraficoParam::Limpa() {
  serie_->clear();
  serie_->setName(QString());
  minimo_ = maximo_ = 0;
  AjustaEixos();
}

qsizetype TGraficoParam::Pontos() const { return serie_->count(); }

void TGraficoParam::SetCor(const QColor& cor) {
  QPen caneta(cor);
  caneta.setWidth(2);
  serie_->setPen(caneta);
  chart()->legend()->setLabelColor(cor);
}

QColor TGraficoParam::Cor() const { return serie_->pen().color(); }

QString TGraficoParam::Legenda() const { return serie_->name(); }

void TGraficoParam::AjustaEixos() {
  eixoX_->setRange(0, std::max<double>(1, static_cast<double>(serie_->count() - 1)));
  const double folga = std::max(1e-6, (maximo_ - minimo_) * 0.1);
  eixoY_->setRange(minimo_ - folga, maximo_ + folga);
}

void TGraficoParam::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicado();
  event->accept();
}

// The axes do not scroll or zoom.
void TGraficoParam::wheelEvent(QWheelEvent* event) { event->accept(); }
void TGraficoParam::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

}  // namespace fumetra::ui
