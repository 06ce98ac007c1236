#pragma once
// The seven-segment display of a parameter panel: the value with the panel's decimals, lit
// segments in the value's colour, unlit segments not drawn, over the panel's dark background. It
// starts with four digit places and takes more when a value needs them, so no digit is cut.
#include <QColor>
#include <QLCDNumber>

namespace fumetra::ui {

class TDisplayDigital : public QLCDNumber {
  Q_OBJECT
 public:
  explicit TDisplayDigital(QWidget* parent = nullptr);

  void SetCasasDecimais(int casas);
  int CasasDecimais() const { return casas_; }
  void SetValor(double valor);
  double Valor() const { return valor_; }
  // The text on the display ("12.34"); the point is the display's own decimal point.
  const QString& Texto() const { return texto_; }
  void SetCorSegmentos(const QColor& cor);
  QColor CorSegmentos() const;

 private:
  double valor_ = 0;
  int casas_ = 0;
  QString texto_;
};

}  // namespace fumetra::ui
