#pragma once
// Applying the layout's colour sets to the smooth panels and buttons of a window.
#include <QColor>
#include <QWidget>
#include <cstdint>

#include "layout/layout_cores.h"
#include "widgets/smooth_button.h"
#include "widgets/smooth_panel.h"

namespace fumetra::ui {

// A Windows colour value (0x00BBGGRR) as a Qt colour.
QColor CorQt(int32_t corWindows);

// Caption font colour, caption gradient, fill and mirror fill of the panel.
void AplicaCorPainel(const services::TColorSmooth& cores, TSmoothPanel& painel);
// Font, bevel and glow of the button, and its body in the enabled or disabled colour as the
// button itself is now (its own switch, not its parents'); a later change of its enabled state does not recolour it.
void AplicaCorBotao(const services::TBotao& cores, TSmoothButton& botao);
// Every smooth button inside the control, searched through its child widgets at any depth.
void AplicaCorBotoes(QWidget& controle, const services::TBotao& cores);
// The window's own background colour.
void AplicaCorJanela(QWidget& janela, int32_t corWindows);
// The text colour of a plain control (a label standing on a panel), which otherwise keeps the
// platform's black whatever the panel under it.
void AplicaCorTexto(QWidget& controle, const QColor& cor);

}  // namespace fumetra::ui
