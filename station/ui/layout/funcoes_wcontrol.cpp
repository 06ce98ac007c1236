/*
 * Reads sizes and visibility from live widgets, lets the services functions compute the
 * rectangles, and applies the results. Inputs and results are matched by index, so their order
 * must not change in between.
 */
#include "layout/funcoes_wcontrol.h"

#include <vector>

#include "layout/geometria_janelas.h"

namespace fumetra::ui {

bool VerificaRetrato(const QWidget& janela) { return services::VerificaRetrato(janela.width(), janela.height()); }

void OrganizaControles(QWidget& painel, int linhas, int colunas, int margem) {
  const QList<QWidget*> filhos = painel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  std::vector<bool> visiveis;
  visiveis.reserve(filhos.size());
  // isVisibleTo ignores whether the panel itself is shown yet; isVisible would be false for all
  // children before the first show.
  for (const QWidget* filho : filhos) visiveis.push_back(filho->isVisibleTo(&painel) && !filho->isWindow());
  const auto celulas =
      services::CelulasOrganizaControles(painel.width(), painel.height(), visiveis, linhas, colunas, margem);
  for (qsizetype i = 0; i < filhos.size(); ++i) {
    // A child without a cell keeps its geometry.
    if (const auto& celula = celulas[static_cast<size_t>(i)]) {
      filhos[i]->setGeometry(celula->left, celula->top, celula->width, celula->height);
    }
  }
}

void OrganizaBotoesDaDireita(const QWidget& barra, const std::vector<std::pair<QWidget*, int>>& botoes, int topo,
                             int altura, int espaco) {
  std::vector<int> larguras;
  larguras.reserve(botoes.size());
  for (const auto& botao : botoes) larguras.push_back(botao.second);
  const auto lugares = services::BotoesDaDireita(barra.width(), topo, altura, larguras, espaco);
  for (size_t i = 0; i < botoes.size(); ++i) {
    // The places are relative to the bar, so the buttons must be its children, and none may be
    // null.
    botoes[i].first->setGeometry(lugares[i].left, lugares[i].top, lugares[i].width, lugares[i].height);
  }
}

}  // namespace fumetra::ui
