/*
 * Builds the frame of a secondary window and keeps its parts in place. The constructor creates
 * picture, panel and optional bar; a show fits the window to the work rectangle and registers it,
 * and show, resize and bar height changes all go through Reorganiza, which ends in the derived
 * window's DispoeConteudo.
 */
#include "layout/janela_secundaria.h"

#include <QApplication>
#include <QPixmap>
#include <QWindow>

#include "config/conf_geral.h"
#include "layout/aplica_cores.h"
#include "layout/geometria_janelas.h"
#include "layout/layout.h"
#include "paths/path_resolver.h"

namespace fumetra::ui {

const QPixmap& ImagemFundo() {
  // The first call loads the picture and needs a running QApplication. A failed load is kept as
  // well, so a file added later is not seen.
  static const QPixmap imagem = [] {
    const std::string caminho = paths::Resolve(config::TConfGeral::GI().DirInstalacao() + "\\imgs\\background.jpg");
    return QPixmap(QString::fromStdString(caminho));
  }();
  return imagem;
}

void MostraSobreJanelaModal(QWidget& janela) {
  QWidget* modal = QApplication::activeModalWidget();
  // A window cannot be its own transient parent.
  if (modal && modal->window() != &janela) {
    janela.winId();  // creates the native window, so it can be given its transient parent
    modal->window()->winId();
    janela.windowHandle()->setTransientParent(modal->window()->windowHandle());
  }
  janela.show();
}

TJanelaSecundaria::TJanelaSecundaria(QWidget* parent, const QString& objectName, Opcoes opcoes)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), alturaBarra_(opcoes.alturaBarra) {
  setObjectName(objectName);
  // Created before the panels, the picture lies lowest in the stacking order and does not cover
  // them.
  imgFundo_ = new QLabel(this);
  imgFundo_->setObjectName(QStringLiteral("imgFundo"));
  imgFundo_->setScaledContents(true);
  imgFundo_->setPixmap(ImagemFundo());
  pnlControle_ = new TSmoothPanel(this, QStringLiteral("pnlControle"));
  if (opcoes.barra) pnlBarra_ = new TSmoothPanel(this, QStringLiteral("pnlBarra"));
}

void TJanelaSecundaria::AplicaLayout() {
  const TLayout& layout = TLayout::GI();
  AplicaCorJanela(*this, layout.Janelas().Color);
  AplicaCorPainel(layout.Janelas(), *pnlControle_);
  AplicaCorBotoes(*pnlControle_, layout.BotoesJanela());
  if (pnlBarra_) {
    AplicaCorPainel(layout.BarraJanelas(), *pnlBarra_);
    AplicaCorBotoes(*pnlBarra_, layout.BotoesBarra());
  }
}

// This ends in DispoeConteudo, so an unconditional call from there would recurse without end.
void TJanelaSecundaria::SetAlturaBarra(int altura) {
  alturaBarra_ = altura;
  Reorganiza();
}

void TJanelaSecundaria::showEvent(QShowEvent* event) {
  AjustaAoRetanguloTrabalho(*this);
  TLayout::GI().AddForm(this);
  // A window that already has the work rectangle's size gets no resize event, so the layout is
  // done explicitly.
  Reorganiza();
  QDialog::showEvent(event);
}

void TJanelaSecundaria::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Reorganiza();
}

void TJanelaSecundaria::Reorganiza() {
  const int barra = pnlBarra_ ? alturaBarra_ : 0;
  if (pnlBarra_) pnlBarra_->setGeometry(0, height() - barra, width(), barra);
  // In a window 768 high with a bar of 72, the picture is 696 high and the bar starts at y 696;
  // without a bar it fills the window.
  imgFundo_->setGeometry(0, 0, width(), height() - barra);
  const services::TPonto canto = services::CentraPainel(width(), height(), pnlControle_->width(), pnlControle_->height());
  pnlControle_->move(canto.x, canto.y);
  DispoeConteudo();
}

}  // namespace fumetra::ui
