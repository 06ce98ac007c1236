#pragma once
// The engine-speed gauge: a dial in thousands of rpm with one coloured band (the speed window the
// regulation asks for), a needle and the value written under the hub ("0.000").
#include <QColor>
#include <QWidget>

#include "panels/faixa_gauge_rpm.h"

namespace fumetra::ui {

class TGaugeRpm : public QWidget {
  Q_OBJECT
 public:
  explicit TGaugeRpm(QWidget* parent = nullptr);

  double Minimo() const { return minimo_; }
  double Maximo() const { return maximo_; }
  int Divisoes() const { return divisoes_; }
  double Valor() const { return valor_; }
  double InicioFaixa() const { return inicioFaixa_; }
  double FimFaixa() const { return fimFaixa_; }

  // The scale; a maximum not above the minimum is refused (the scale stays as it was).
  bool SetEscala(double minimo, double maximo);
  void SetDivisoes(int divisoes);
  // The scale, divisions and band of a speed window.
  void AplicaFaixa(const services::FaixaGauge& faixa);
  void SetFaixa(double inicio, double fim);
  void SetValor(double valor);
  QString TextoValor() const;

  void SetCorFaixa(const QColor& cor);
  QColor CorFaixa() const { return corFaixa_; }
  void SetCorPonteiro(const QColor& cor);
  QColor CorPonteiro() const { return corPonteiro_; }
  void SetTamanhoFonteValor(int pontos);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double Angulo(double valor) const;

  double minimo_ = 2;
  double maximo_ = 5;
  int divisoes_ = 3;
  double valor_ = 0;
  double inicioFaixa_ = 2;
  double fimFaixa_ = 5;
  QColor corFaixa_{0, 255, 0};
  QColor corPonteiro_;
  int fonteValor_ = 10;
};

}  // namespace fumetra::ui
