/*
 * Pins down the rules by which a panel shows a value: its decimals, its colour against the limits,
 * the limit labels, the scale of the gauge and the place of each part. The functions called here
 * take plain numbers and return plain results, so no window is needed. The two limits run through
 * most of it under one convention: both zero means no range, and a lower limit above the upper one
 * means there is no upper limit. The gauge differs, since it must give a usable scale for any
 * pair.
 */
#include "panels/regras_painel.h"

#include <gtest/gtest.h>

#include "panels/faixa_gauge_rpm.h"
#include "panels/geometria_painel.h"

namespace {

using namespace fumetra::services;

TEST(RegrasPainel, DecimalsFromTheFormat) {
  // Every character after the first dot counts, another dot included: "#.0.0" leaves "0.0" and
  // gives 3.
  const std::pair<const char*, int> casos[] = {{"0.00", 2}, {"0000", 0}, {"", 0}, {"0.000", 3}, {"0.", 0}, {"#.0.0", 3}};
  for (const auto& [formato, casas] : casos) EXPECT_EQ(CasasDecimais(formato), casas) << formato;
}

TEST(RegrasPainel, ColourOfAValueAgainstItsLimits) {
  // A value on a limit is still within it. With 10 and 5 only the lower limit holds, so 9.99 is
  // red while 1e9 is green.
  struct Caso {
    double valor, inf, sup;
    uint32_t cor;
  } casos[] = {
      {5, 0, 0, kCorBranca},     {-5, 0, 0, kCorBranca},     // no range
      {5, 0, 10, kCorVerde},     {0, 0, 10, kCorVerde},      {10, 0, 10, kCorVerde},  // on a limit
      {10.01, 0, 10, kCorVermelha}, {-0.01, 0, 10, kCorVermelha},
      {9.99, 10, 5, kCorVermelha}, {10, 10, 5, kCorVerde},   {1e9, 10, 5, kCorVerde},  // no upper limit
  };
  for (const Caso& c : casos) EXPECT_EQ(CorDoValor(c.valor, c.inf, c.sup), c.cor) << c.valor << " " << c.inf << " " << c.sup;
}

TEST(RegrasPainel, LimitLabels) {
  const TextosLimites semFaixa = TextosDosLimites(0, 0);
  EXPECT_FALSE(semFaixa.visiveis);
  const TextosLimites faixa = TextosDosLimites(0.5, 14);
  EXPECT_TRUE(faixa.visiveis);
  // Labels use a decimal comma and drop needless zeros, so 14 has no decimals.
  EXPECT_EQ(faixa.minimo, "0,5");
  EXPECT_EQ(faixa.maximo, "14");
  const TextosLimites invertida = TextosDosLimites(10, 5);
  EXPECT_TRUE(invertida.visiveis);
  EXPECT_EQ(invertida.minimo, "10");
  EXPECT_EQ(invertida.maximo, "---");
}

TEST(GaugeRpm, ScaleAroundTheSpeedWindow) {
  // Limits are divided by 1000, rounded with halves going to the even number, and given one unit
  // of margin on each side within 0 to 7. For 2500 and 3000 that is 2 − 1 = 1 and 3 + 1 = 4, so
  // three divisions. A scale narrower than two units is widened to two.
  struct Caso {
    double inf, sup;
    int minimo, maximo, divisoes;
  } casos[] = {
      {0, 7000, 0, 7, 7},     {2500, 3000, 1, 4, 3},   // 2.5 rounds to 2
      {6000, 6500, 5, 7, 2},  // 6.5 rounds to 6
      {7000, 7000, 5, 7, 2},  // 6 to 7 widened downwards
      {500, 1500, 0, 3, 3},   {0, 0, 0, 2, 2},          // 0 to 1 widened upwards
      {1e12, 1e12, 5, 7, 2},  // absurd limits stay within the scale
      {5000, 1000, 4, 6, 2},  // a reversed window still gives a scale
  };
  for (const Caso& c : casos) {
    const FaixaGauge f = FaixaGaugeRpm(c.inf, c.sup);
    EXPECT_EQ(f.minimo, c.minimo) << c.inf << " " << c.sup;
    EXPECT_EQ(f.maximo, c.maximo) << c.inf << " " << c.sup;
    EXPECT_EQ(f.divisoes, c.divisoes) << c.inf << " " << c.sup;
  }
  const FaixaGauge f = FaixaGaugeRpm(2500, 3000);
  // The marked range keeps the exact limits in thousands; only the ends of the scale are rounded.
  EXPECT_DOUBLE_EQ(f.inicioFaixa, 2.5);
  EXPECT_DOUBLE_EQ(f.fimFaixa, 3.0);
}

TEST(GeometriaPainel, FontSizes) {
  // Sizes go to the nearest whole number, so 16.9 becomes 17 where cutting off would give 16.
  EXPECT_EQ(TamanhoFonteTitulo(162), 8);   // 8.45
  EXPECT_EQ(TamanhoFonteTitulo(324), 17);  // 16.9
  EXPECT_EQ(TamanhoFonteTitulo(0), 0);
  EXPECT_EQ(TamanhoFonteLimites(17), 10);  // 10.2
}

TEST(GeometriaPainel, DisplayFitsWidthOrHeight) {
  EntradaGeometria e;
  e.largura = 310;
  e.altura = 200;
  e.tituloVisivel = true;
  e.alturaLabelTitulo = 20;
  e.faixaVisivel = true;
  e.alturaLabelLimite = 12;
  e.larguraLabelMax = 30;
  e.larguraLabelExtra = 16;
  // Wide enough: 0.85 × 300 = 255 wide, 94 high.
  GeometriaPainel g = CalculaGeometria(e);
  // A margin of 5 on each side leaves 300 of the 310, and the title adds 5 to its label's height
  // of 20.
  EXPECT_EQ(g.titulo.largura, 300);
  EXPECT_EQ(g.titulo.altura, 25);
  EXPECT_EQ(g.display.largura, 255);
  EXPECT_EQ(g.display.altura, 94);
  EXPECT_EQ(g.fundo.altura, 94);
  EXPECT_EQ(g.fundo.topo, 53);  // (200 − 94) / 2
  // The title sits right above the background, 53 − 25 = 28, and the limits right below it, 53 +
  // 94 = 147.
  EXPECT_EQ(g.titulo.topo, 28);
  EXPECT_EQ(g.faixa.topo, 147);
  EXPECT_EQ(g.display.esquerda, (300 - 255) / 2 + 5);
  EXPECT_EQ(g.esquerdaMax, 300 - 30 - 5);
  EXPECT_EQ(g.esquerdaExtra, 300 - 16 - 5);
  EXPECT_EQ(g.alturaJanela, 200);

  // Too low: the display narrows until its height fits 100 − 25 − 12 = 63.
  e.altura = 100;
  g = CalculaGeometria(e);
  EXPECT_EQ(g.display.altura, 63);
  // Keeping the proportion of 255 to 94, a height of 63 asks for a width of about 171; the span of
  // three values allows for rounding on the way.
  EXPECT_LE(g.display.largura, 171);
  EXPECT_GE(g.display.largura, 169);
  // Centred, the background would start at 18 and the title at −7. With the title held at 0 the
  // stack fills the height exactly: 25 + 63 + 12 = 100.
  EXPECT_EQ(g.titulo.topo, 0);  // pushed down from above the top
  EXPECT_EQ(g.fundo.topo, 25);

  // Automatic height: title, display and limits stacked.
  e.automatico = true;
  // The given height no longer matters: the window takes the 131 its parts need.
  e.altura = 500;
  g = CalculaGeometria(e);
  EXPECT_EQ(g.alturaJanela, 25 + 94 + 12);
  EXPECT_EQ(g.fundo.topo, 25);
  EXPECT_EQ(g.faixa.topo, 25 + 94);
}

TEST(GeometriaPainel, GraphTakesTheWholeAreaAndDegenerateSizesEnd) {
  EntradaGeometria e;
  e.largura = 310;
  e.altura = 200;
  e.displayVisivel = false;
  const GeometriaPainel g = CalculaGeometria(e);
  EXPECT_EQ(g.fundo.altura, 200);
  EXPECT_EQ(g.fundo.topo, 0);
  // These sizes leave no room for a display. Narrowing it until it fits has to stop at zero, or
  // this loop would never finish.
  for (auto [largura, altura] : {std::pair{0, 0}, {5, 5}, {300, -40}, {-20, 100}}) {
    EntradaGeometria d;
    d.largura = largura;
    d.altura = altura;
    d.tituloVisivel = true;
    d.alturaLabelTitulo = 20;
    const GeometriaPainel h = CalculaGeometria(d);
    EXPECT_GE(h.display.largura, 0);
    EXPECT_GE(h.display.altura, 0);
  }
}

}  // namespace
