#pragma once
// Where the parts of a parameter panel go for a given window size: the title strip on top, the
// display (or the graph) in the middle, the limits strip below it. Pure arithmetic: the widget
// measures its labels at the font sizes given here and places its parts with the result.
namespace fumetra::services {

struct Retangulo {
  int esquerda = 0, topo = 0, largura = 0, altura = 0;
};

inline constexpr double kProporcaoDigital = 2.7027;

// Title font in points for a window width: nearest integer to width / 162 × 8.45.
int TamanhoFonteTitulo(int larguraJanela);
// Limit labels' font: nearest integer to 0.6 × the title's.
int TamanhoFonteLimites(int tamanhoTitulo);

struct EntradaGeometria {
  int largura = 0, altura = 0;   // the window
  bool tituloVisivel = false;    // only with a title
  int alturaLabelTitulo = 0;     // measured at TamanhoFonteTitulo
  int larguraLabelExtra = 0;
  bool faixaVisivel = false;     // the limits strip
  int alturaLabelLimite = 0;     // measured at TamanhoFonteLimites
  int larguraLabelMax = 0;
  bool displayVisivel = true;    // false while the graph shows
  bool automatico = false;       // the window fits its height to its content
  double proporcaoDigital = kProporcaoDigital;
};

struct GeometriaPainel {
  Retangulo titulo;     // pnlTitulo, in the window
  int esquerdaExtra = 0;  // lblExtra in the title strip (title label at 5, 0)
  Retangulo fundo;      // pnlFundo, in the window
  Retangulo display;    // the seven-segment display, in pnlFundo
  Retangulo faixa;      // pnlFaixa, in the window
  int esquerdaMax = 0;  // lblMax in the limits strip (lblMin at 5, 0)
  int alturaJanela = 0; // the window's height (changed only when automatic)
};

// The display is as wide as 0.85 of the strip and as high as that width over the display's
// proportion, narrowed one pixel at a time until it fits the height left for it.
GeometriaPainel CalculaGeometria(const EntradaGeometria& e);

}  // namespace fumetra::services
