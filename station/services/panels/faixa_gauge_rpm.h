#pragma once
// The engine-speed gauge's scale (thousands of rpm, 0 to 7) for a speed window sent by the
// regulation: one thousand of margin each side, at least two divisions, and the window itself as
// the green band.
namespace fumetra::services {

struct FaixaGauge {
  int minimo = 0;
  int maximo = 0;
  int divisoes = 0;
  double inicioFaixa = 0;  // the green band, in thousands of rpm
  double fimFaixa = 0;
};

// lo := round(lower / 1000) − 1, at least 0; hi := round(upper / 1000) + 1, at most 7 (halves to
// even); a span of one is widened upwards, or downwards at the top of the scale. A window above
// the scale or reversed still gives a scale of at least two divisions within 0 to 7.
FaixaGauge FaixaGaugeRpm(double limiteInf, double limiteSup);

}  // namespace fumetra::services
