#pragma once
// Window geometry of the station without widgets: portrait or landscape, the grid in which a
// panel lays out its visible children, and the centring of a window's central panel.
#include <optional>
#include <vector>

namespace fumetra::services {

struct TRetangulo {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TRetangulo&) const = default;
};

struct TTamanho {
  int largura = 0;
  int altura = 0;
  bool operator==(const TTamanho&) const = default;
};

struct TPonto {
  int x = 0;
  int y = 0;
  bool operator==(const TPonto&) const = default;
};

// Portrait when the width is less than the height; a square is landscape.
bool VerificaRetrato(int largura, int altura);

// The cells of a rows × columns grid over a panel, one per child in the panel's order: each
// visible child takes the next cell (row = k div columns, column = k mod columns), inset by the
// margin on every side; hidden children get none and keep their bounds. Children beyond
// rows × columns continue in rows below the panel. A grid without rows or columns places nothing.
std::vector<std::optional<TRetangulo>> CelulasOrganizaControles(int larguraPainel, int alturaPainel,
                                                                const std::vector<bool>& visiveis, int linhas,
                                                                int colunas, int margem);

// A row of buttons laid from the right end of a bar, in the given order (the first is the
// rightmost), `espaco` apart and `espaco` from the edge. Each keeps its preferred width while the
// row fits; otherwise every width shrinks in the same proportion, so that no button leaves the bar.
std::vector<TRetangulo> BotoesDaDireita(int larguraBarra, int topo, int altura, const std::vector<int>& larguras,
                                        int espaco);

// The top-left corner that centres a panel in a window: floor of half the difference on each
// axis (a panel larger than the window gets a negative position).
TPonto CentraPainel(int larguraJanela, int alturaJanela, int larguraPainel, int alturaPainel);

}  // namespace fumetra::services
