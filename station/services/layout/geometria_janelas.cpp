/*
 * Computes positions and sizes in whole pixels from plain numbers, with no widget or shared state,
 * so each function can be called alone and in any order.
 */
#include "layout/geometria_janelas.h"

#include <algorithm>

namespace fumetra::services {

namespace {

// Half of a difference rounded towards minus infinity, as floor((a - b) / 2).
int MetadeParaBaixo(int diferenca) { return diferenca >= 0 ? diferenca / 2 : -((-diferenca + 1) / 2); }

}  // namespace

bool VerificaRetrato(int largura, int altura) { return largura < altura; }

// The result has one entry per child, so its indexes match visiveis. With a 300 x 200 panel, 2
// rows, 3 columns and margin 5, the fifth visible child (k = 4) gets left 105, top 105, width 90,
// height 90.
std::vector<std::optional<TRetangulo>> CelulasOrganizaControles(int larguraPainel, int alturaPainel,
                                                                const std::vector<bool>& visiveis, int linhas,
                                                                int colunas, int margem) {
  std::vector<std::optional<TRetangulo>> celulas(visiveis.size());
  if (linhas <= 0 || colunas <= 0) return celulas;
  const int h = alturaPainel / linhas;
  const int w = larguraPainel / colunas;
  int k = 0;
  for (size_t i = 0; i < visiveis.size(); ++i) {
    if (!visiveis[i]) continue;
    const int linha = k / colunas;
    const int coluna = k % colunas;
    celulas[i] = TRetangulo{margem + w * coluna, margem + h * linha, w - 2 * margem, h - 2 * margem};
    // Advances for visible children only, so a hidden one leaves no gap in the grid.
    ++k;
  }
  return celulas;
}

std::vector<TRetangulo> BotoesDaDireita(int larguraBarra, int topo, int altura, const std::vector<int>& larguras,
                                        int espaco) {
  long long soma = 0;
  for (int largura : larguras) soma += largura;
  const long long disponivel = larguraBarra - static_cast<long long>(espaco) * static_cast<long long>(larguras.size());
  std::vector<TRetangulo> botoes;
  botoes.reserve(larguras.size());
  int x = larguraBarra;
  for (int preferida : larguras) {
    // Multiplies before dividing to keep the proportion in integers: two widths of 100 in a bar of
    // 200 with espaco 10 have 180 to share, so each becomes 90. When the gaps alone exceed the
    // bar, the widths become 0.
    const int largura =
        soma > disponivel && soma > 0 ? static_cast<int>(preferida * std::max(0LL, disponivel) / soma) : preferida;
    x -= largura + espaco;
    botoes.push_back(TRetangulo{x, topo, largura, altura});
  }
  return botoes;
}

TPonto CentraPainel(int larguraJanela, int alturaJanela, int larguraPainel, int alturaPainel) {
  // Plain integer division would round a negative half towards zero; here a difference of -3 gives
  // -2, not -1.
  return TPonto{MetadeParaBaixo(larguraJanela - larguraPainel), MetadeParaBaixo(alturaJanela - alturaPainel)};
}

}  // namespace fumetra::services
