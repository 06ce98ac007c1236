#pragma once
// The engine-temperature slider of the test window: a vertical thermometer scale (degrees every
// 10 °C written in the slider's font and font colour), a fill from the bottom up to the current
// temperature in the colour the test window gives it (green at or above the regulation's minimum,
// red below, silver while the temperature is not captured) and a thumb at the temperature.
#include <QColor>
#include <QSlider>

namespace fumetra::ui {

class TSliderTemperatura : public QSlider {
  Q_OBJECT
 public:
  explicit TSliderTemperatura(QWidget* parent = nullptr);

  const QColor& CorProgresso() const { return corProgresso_; }
  void SetCorProgresso(const QColor& cor);
  bool ProgressoVisivel() const { return progressoVisivel_; }
  void SetProgressoVisivel(bool visivel);
  const QColor& CorFonte() const { return corFonte_; }
  void SetCorFonte(const QColor& cor);
  // Where the thumb is drawn (its centre, in the slider's coordinates).
  int YPolegar() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect Trilho() const;                               // the rail, with room for a line of text above and below
  int Altura(int valor, const QRect& trilho) const;  // the y of a value on the rail

  QColor corProgresso_;
  QColor corFonte_{Qt::white};
  bool progressoVisivel_ = true;
};

}  // namespace fumetra::ui
