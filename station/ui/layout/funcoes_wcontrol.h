#pragma once
// Helpers over windows and panels: portrait or landscape, and a grid of a panel's children.
#include <QWidget>

namespace fumetra::ui {

// True when the window is narrower than it is high.
bool VerificaRetrato(const QWidget& janela);

// Lays the panel's visible child widgets out in a rows × columns grid, in the panel's child
// order, each inset by the margin; hidden children keep their bounds, and children beyond the
// grid's cells continue in rows below the panel.
void OrganizaControles(QWidget& painel, int linhas, int colunas, int margem);

}  // namespace fumetra::ui
