/*
 * Turns each text event of the gas analyser into the state of one window. InstalaEventos routes
 * the event to OnMsgAguarde, which tries the text as a catalogue key and then closes the window or
 * updates and raises it. A language change renews the label only; the progress text waits for the
 * next event.
 */
#include "progress/frm_msg_aguarde.h"

#include "k7/equipamento_k7.h"
#include "layout/aplica_cores.h"
#include "progress/catalogo_atual.h"
#include "progress/controles_aguarde.h"

namespace fumetra::ui {

TfrmMsgAguarde::TfrmMsgAguarde(QWidget* parent)
    : TJanelaProgresso(parent, QStringLiteral("frmMsgAguarde"), Opcoes{.barra = false}), silTradutor_(CatalogoAguarde()) {
  AplicaCorJanela(*this, kCor);
  pnlControle().resize(560, 200);
  TSmoothPanel::Cores cores;
  cores.fill = cores.fillTo = cores.mirror = cores.mirrorTo = CorQt(kCor);
  cores.fonte = Qt::white;
  pnlControle().SetCores(cores);

  lblAguarde_ = CriaRotuloAguarde(pnlControle(), QRect(20, 20, 520, 40));
  PintaCampo(*lblAguarde_, CorQt(kCor), Qt::white);
  edtCount_ = CriaTextoAguarde(pnlControle(), QStringLiteral("-- -- --"), QRect(20, 80, 520, 100), 18);
  PintaCampo(*edtCount_, Qt::black, Qt::white);

  silTradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
  Traduz();
}

void TfrmMsgAguarde::Traduz() {
  lblAguarde_->setText(QString::fromStdString(services::TraduzTexto(&silTradutor_, "lblAguarde")));
}

void TfrmMsgAguarde::InstalaEventos(services::k7::TEquipamentoK7& k7) {
  k7.OnMsgAguarde = [this](const std::string& texto) { OnMsgAguarde(texto); };
}

void TfrmMsgAguarde::OnMsgAguarde(const std::string& texto) {
  std::string t = GetMsgAtual(texto);
  if (t.empty()) t = texto;
  // Still empty here means the event's own text was empty, since a key without a message was
  // replaced by itself.
  if (t.empty()) {
    if (isVisible()) Fecha();
    return;
  }
  // CRLF is replaced first, or it would become two breaks: "a\r\nb\rc" ends as three lines.
  edtCount_->setText(QString::fromStdString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  if (!isVisible()) MostraSobreJanelaModal(*this);
  raise();
}

}  // namespace fumetra::ui
