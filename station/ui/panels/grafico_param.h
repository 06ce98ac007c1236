#pragma once
// The line graph of a parameter panel: the values shown since the panel was last cleared (the
// latest kPontosMantidos at least, older ones dropped in batches), as one yellow line 2 pixels
// wide, with the last value in the legend at the top. The value axis follows the values kept; the
// graph cannot be zoomed or scrolled.
//
// A chart recomputes every point whenever one is added, so the points reach the chart only while
// it shows: a hidden graph only keeps them, and takes them all at once when it shows.
#include <QChartView>
#include <QColor>
#include <QList>
#include <QPointF>

class QLineSeries;
class QValueAxis;

namespace fumetra::ui {

class TGraficoParam : public QChartView {
  Q_OBJECT
 public:
  static constexpr qsizetype kPontosMantidos = 3600;

  explicit TGraficoParam(QWidget* parent = nullptr);

  void Adiciona(double valor, const QString& textoValor);
  void Limpa();
  // The values kept, and those the chart holds now (all of them while it shows, else none new).
  qsizetype Pontos() const;
  qsizetype PontosNoGrafico() const;
  // The line's (and the legend text's) colour.
  void SetCor(const QColor& cor);
  QColor Cor() const;
  QString Legenda() const;

 signals:
  void clicado();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void AjustaEixos();
  void DescartaAntigos();

  QLineSeries* serie_;
  QValueAxis* eixoX_;
  QValueAxis* eixoY_;
  QList<QPointF> pontos_;
  double proximoX_ = 0;
  double minimo_ = 0;
  double maximo_ = 0;
};

}  // namespace fumetra::ui
