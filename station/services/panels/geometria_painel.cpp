/*
 * Lays out a parameter panel by plain arithmetic. The font sizes come first, the caller measures
 * its labels at them, and CalculaGeometria works from those measurements: it sizes the display to
 * the height left between the strips, centres the middle part, then hangs the title above it and
 * the limits below.
 */
#include "panels/geometria_painel.h"

#include <algorithm>
#include <cmath>

namespace fumetra::services {
namespace {

int Arredonda(double valor) { return static_cast<int>(std::lround(valor)); }

// The title strip is 10 pixels narrower than the window and centred in it.
constexpr int kMargem = 5;

}  // namespace

int TamanhoFonteTitulo(int larguraJanela) { return Arredonda(larguraJanela / 162.0 * 8.45); }

int TamanhoFonteLimites(int tamanhoTitulo) { return Arredonda(0.6 * tamanhoTitulo); }

GeometriaPainel CalculaGeometria(const EntradaGeometria& e) {
  GeometriaPainel g;
  g.alturaJanela = e.altura;
  const int alturaTitulo = e.tituloVisivel ? e.alturaLabelTitulo + 5 : 0;
  const int alturaFaixa = e.faixaVisivel ? e.alturaLabelLimite : 0;
  const int largura = std::max(0, e.largura - 2 * kMargem);

  g.titulo = {kMargem, 0, largura, e.alturaLabelTitulo + 5};
  g.esquerdaExtra = largura - e.larguraLabelExtra - 5;

  const int alturaArea = e.altura - alturaTitulo - alturaFaixa;
  const double proporcao = e.proporcaoDigital > 0 ? e.proporcaoDigital : kProporcaoDigital;
  int w = Arredonda(0.85 * largura);
  int h = Arredonda(w / proporcao);
  // With a strip 200 wide, w starts at 170 and h at 63; if only 50 pixels are left, w falls to
  // 136, where h is 50.
  while (h > alturaArea && w > 0) {
    --w;
    h = Arredonda(w / proporcao);
  }
  if (h > alturaArea) h = std::max(0, alturaArea);  // no room at all

  g.fundo = {kMargem, 0, largura, e.displayVisivel ? h : std::max(0, alturaArea)};
  g.fundo.topo = static_cast<int>(std::floor((e.altura - g.fundo.altura) / 2.0));
  g.display = {(largura - w) / 2 + 5, (g.fundo.altura - h) / 2, w, h};

  g.titulo.topo = g.fundo.topo - alturaTitulo;
  // Centring ignores the title, so a tall middle part can push it off the top: height 100, title
  // 20 and middle 63 give 18 - 20 = -2, and the title goes to 0 with the middle at 20.
  if (g.titulo.topo < 0) {
    g.titulo.topo = 0;
    g.fundo.topo = alturaTitulo;
  }
  g.faixa = {kMargem, g.fundo.topo + g.fundo.altura, largura, e.alturaLabelLimite};
  g.esquerdaMax = largura - e.larguraLabelMax - 5;

  if (e.automatico) {
    g.alturaJanela = g.fundo.altura + alturaFaixa + alturaTitulo;
    g.titulo.topo = 0;
    g.fundo.topo = alturaTitulo;
    g.faixa.topo = g.fundo.topo + g.fundo.altura;
  }
  return g;
}

}  // namespace fumetra::services
