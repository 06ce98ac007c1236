#pragma once
// Helpers over windows and panels: portrait or landscape, a grid of a panel's children, and a
// row of buttons from the right end of a bar.
#include <QWidget>
#include <utility>
#include <vector>

namespace fumetra::ui {

// True when the window is narrower than it is high.
bool VerificaRetrato(const QWidget& janela);

// Lays the panel's visible child widgets out in a rows × columns grid, in the panel's child
// order, each inset by the margin; hidden children keep their bounds, and children beyond the
// grid's cells continue in rows below the panel.
void OrganizaControles(QWidget& painel, int linhas, int colunas, int margem);

// Places buttons (each with its preferred width) in a row from the right end of their bar, the
// first rightmost, `espaco` apart; when they do not fit the bar's width they shrink alike.
void OrganizaBotoesDaDireita(const QWidget& barra, const std::vector<std::pair<QWidget*, int>>& botoes, int topo,
                             int altura, int espaco);

}  // namespace fumetra::ui
