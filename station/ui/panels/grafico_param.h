#pragma once
// The line graph of a parameter panel: every value shown since the panel was last cleared, as one
// yellow line 2 pixels wide, with the last value in the legend at the top. The value axis follows
// the values seen; the graph cannot be zoomed or scrolled.
#include <QChartView>
#include <QColor>

class QLineSeries;
class QValueAxis;

namespace fumetra::ui {

class TGraficoParam : public QChartView {
  Q_OBJECT
 public:
  explicit TGraficoParam(QWidget* parent = nullptr);

  void Adiciona(double valor, const QString& textoValor);
  void Limpa();
  qsizetype Pontos() const;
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

 private:
  void AjustaEixos();

  QLineSeries* serie_;
  QValueAxis* eixoX_;
  QValueAxis* eixoY_;
  double minimo_ = 0;
  double maximo_ = 0;
};

}  // namespace fumetra::ui
