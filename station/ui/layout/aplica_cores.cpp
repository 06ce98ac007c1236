/*
 * Converts the layout's Windows colour numbers through CorQt and pushes them into panels, buttons
 * and palettes. Nothing is remembered here, so a changed colour set or a new button needs another
 * call.
 */
#include "layout/aplica_cores.h"

#include <QPalette>

#include "layout/cor_windows.h"

namespace fumetra::ui {

QColor CorQt(int32_t corWindows) {
  const services::TCorRgb rgb = services::CorWindowsParaRgb(corWindows);
  return QColor(rgb.r, rgb.g, rgb.b);
}

void AplicaCorPainel(const services::TColorSmooth& cores, TSmoothPanel& painel) {
  TSmoothPanel::Cores qt;
  qt.fonte = CorQt(cores.FontColor);
  qt.fonteInicio = CorQt(cores.FontColorStart);
  qt.fonteFim = CorQt(cores.FontColorEnd);
  qt.fill = CorQt(cores.Color);
  qt.fillTo = CorQt(cores.ColorTo);
  qt.mirror = CorQt(cores.ColorMirror);
  qt.mirrorTo = CorQt(cores.ColorMirrorTo);
  painel.SetCores(qt);
}

void AplicaCorBotao(const services::TBotao& cores, TSmoothButton& botao) {
  botao.SetFontColor(CorQt(cores.FontColor));
  // isEnabled() would also be false under a disabled parent, and the button would then keep the
  // disabled colour after the parent is enabled again.
  botao.SetColor(CorQt(!botao.testAttribute(Qt::WA_ForceDisabled) ? cores.ColorEnabled : cores.ColorDisabled));
  botao.SetBevelColor(CorQt(cores.BevelColor));
  botao.SetGlowPercentage(cores.GlowPercentage);
}

void AplicaCorBotoes(QWidget& controle, const services::TBotao& cores) {
  // The search goes one level at a time so that it can stop at a smooth button; widgets inside
  // such a button are not visited.
  for (QWidget* filho : controle.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* botao = qobject_cast<TSmoothButton*>(filho)) {
      AplicaCorBotao(cores, *botao);
    } else {
      AplicaCorBotoes(*filho, cores);
    }
  }
}

void AplicaCorJanela(QWidget& janela, int32_t corWindows) {
  QPalette paleta = janela.palette();
  paleta.setColor(QPalette::Window, CorQt(corWindows));
  janela.setPalette(paleta);
  // A child widget paints its palette's Window colour only with auto fill on.
  janela.setAutoFillBackground(true);
}

void AplicaCorTexto(QWidget& controle, const QColor& cor) {
  QPalette paleta = controle.palette();
  paleta.setColor(QPalette::WindowText, cor);
  controle.setPalette(paleta);
}

}  // namespace fumetra::ui
