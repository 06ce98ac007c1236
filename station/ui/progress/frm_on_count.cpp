/*
 * Presents instrument routines in one reusable window. The drivers' callbacks are pointed at its
 * handlers: a start event sets the title and shows the window, count events refresh the field, and
 * the end event closes it. A start handler called with false does not close anything; that is left
 * to OnEndCount. Cancel goes the other way, to the driver of the configured instrument. The window
 * keeps plain pointers to the drivers, so its handlers must be taken off before either side goes
 * away.
 */
#include "progress/frm_on_count.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "config/conf_geral.h"
#include "dialogs/mostra_mensagem.h"
#include "k7/equipamento_k7.h"
#include "layout/aplica_cores.h"
#include "layout/layout.h"
#include "opacimetro/opacimetro.h"
#include "progress/catalogo_atual.h"
#include "progress/controles_aguarde.h"
#include "progress/texto_contagem.h"

namespace fumetra::ui {

namespace {

// Before the language form exists there is no translator to pass, hence the null.
void MensagemInformacao(std::string_view chave) {
  const services::TfrmIdioma* idioma = services::TfrmIdioma::Atual();
  MostraMensagem(chave, "", kMsgInfo, idioma ? &idioma->silTradutor() : nullptr, 0);
}

}  // namespace

TfrmOnCount::TfrmOnCount(QWidget* parent)
    : TJanelaProgresso(parent, QStringLiteral("frmOnCount"), Opcoes{}), silTradutor_(CatalogoAguarde()) {
  pnlControle().resize(460, 220);
  lblAguarde_ = CriaRotuloAguarde(pnlControle(), QRect(20, 40, 420, 40));
  edtCount_ = CriaCampoAguarde(pnlControle(), QStringLiteral("00:00:00"), QRect(80, 100, 300, 80), 32);

  btnCancel_ = new TSmoothButton({}, pnlBarra(), QStringLiteral("btnCancel"));
  btnCancel_->setGeometry(12, 8, 186, 56);
  connect(btnCancel_, &QPushButton::clicked, this, [this] { Cancelar(); });

  AplicaLayout();
  const TLayout& layout = TLayout::GI();
  PintaCampo(*edtCount_, CorQt(layout.Janelas().Color), CorQt(layout.Janelas().FontColor));
  PintaCampo(*lblAguarde_, CorQt(layout.Janelas().Color), CorQt(layout.Janelas().FontColor));

  silTradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
  // Fills the captions now instead of waiting for a language change.
  Traduz();
}

void TfrmOnCount::Traduz() {
  lblAguarde_->setText(QString::fromStdString(services::TraduzTexto(&silTradutor_, "lblAguarde")));
  btnCancel_->setText(QString::fromStdString(services::TraduzTexto(&silTradutor_, "btnCancel")));
}

// The installed lambdas capture this window, so a driver that fired one after its destruction
// would use a dead object.
TfrmOnCount::~TfrmOnCount() {
  InstalaEventosK7(nullptr);
  if (opacimetro_) {
    opacimetro_->OnAquecimento = {};
    opacimetro_->OnAutoZero = {};
    opacimetro_->OnStatusCalibracao = {};
    opacimetro_->OnEndCount = {};
    opacimetro_->OnProcessaMensagens = {};
    opacimetro_->OnCount = {};
  }
}

void TfrmOnCount::InstalaEventos(services::k7::TEquipamentoK7& k7, services::opacimetro::TOpacimetro& opacimetro) {
  InstalaEventosK7(&k7);
  InstalaEventosOpacimetro(opacimetro);
}

// A different driver, or null, first clears the callbacks of the old one; passing the same driver
// again just reinstalls them. The old driver must therefore still be alive during this call, so
// null has to be passed before it is freed.
void TfrmOnCount::InstalaEventosK7(services::k7::TEquipamentoK7* k7) {
  if (k7_ && k7_ != k7) {
    k7_->OnAquecimento = {};
    k7_->OnCalibracao = {};
    k7_->OnAutoZero = {};
    k7_->OnNovoO2 = {};
    k7_->OnPurga = {};
    k7_->OnEstanqueidade = {};
    k7_->OnCount = {};
    k7_->OnEndCount = {};
  }
  k7_ = k7;
  if (!k7) return;
  k7->OnAquecimento = [this](bool on) { OnAquecimento(on); };
  k7->OnCalibracao = [this](bool on) { OnCalibracao(on); };
  k7->OnAutoZero = [this](bool on) { OnAutoZero(on); };
  k7->OnNovoO2 = [this](bool on) { OnNovoO2(on); };
  k7->OnPurga = [this](bool on) { OnPurga(on); };
  k7->OnEstanqueidade = [this](uint32_t t) { return OnEstanqueidade(t); };
  k7->OnCount = [this](uint32_t c, domain::TModoCount m) { OnCount(c, m); };
  k7->OnEndCount = [this] { OnEndCount(); };
}

void TfrmOnCount::InstalaEventosOpacimetro(services::opacimetro::TOpacimetro& opacimetro) {
  opacimetro_ = &opacimetro;
  opacimetro.OnAquecimento = [this](bool on) { OnAquecimento(on); };
  opacimetro.OnAutoZero = [this](bool on) { OnAutoZero(on); };
  opacimetro.OnStatusCalibracao = [this](bool on) { OnStatusCalibracao(on); };
  opacimetro.OnEndCount = [this] { OnEndCount(); };
  opacimetro.OnProcessaMensagens = [this] { OnProcessaMensagens(); };
  opacimetro.OnCount = [this](uint32_t c, domain::TModoCount m) { OnCount(c, m); };
}

void TfrmOnCount::SetTitulo(const QString& titulo) { pnlControle().SetCaption(titulo); }

// Running pending events lets the field repaint and a click on Cancel arrive while the routine is
// counting. Cancelar can therefore run inside the driver's own OnCount call.
void TfrmOnCount::SetTime(uint32_t valor, domain::TModoCount modo) {
  edtCount_->setText(QString::fromStdString(services::TextoContagem(valor, modo)));
  QCoreApplication::processEvents();
}

// For a real opacimeter, on = true hides the button and on = false shows it again. For the gas
// analyser, or with Debug() true, it is visible either way.
void TfrmOnCount::AjustaCancelar(bool on) {
  const bool k7 = config::TConfGeral::GI().Equipamento() == domain::TEquipamento::eqK7;
  // The simulated opacimeter's waits are the station's own and can always be cancelled.
  const bool simulado = opacimetro_ && opacimetro_->Debug();
  btnCancel_->setVisible(k7 || !on || simulado);
}

void TfrmOnCount::MostraComTitulo(const char* chaveTitulo) {
  SetTitulo(QString::fromStdString(GetMsgAtual(chaveTitulo)));
  MostraSobreJanelaModal(*this);
}

void TfrmOnCount::OnAquecimento(bool on) {
  AjustaCancelar(on);
  if (!on) return;
  MostraComTitulo("titAquecimento");
  raise();
}

// Hides Cancel on both start and end, even for the gas analyser; the button returns when a later
// event calls AjustaCancelar.
void TfrmOnCount::OnCalibracao(bool on) {
  btnCancel_->setVisible(false);
  if (!on) return;
  MostraComTitulo("titCalibracao");
  raise();
}

void TfrmOnCount::OnAutoZero(bool on) {
  AjustaCancelar(on);
  if (!on) return;
  SetTitulo(QString::fromStdString(GetMsgAtual("titAutoZero")));
  // The message is requested before the window is shown, the reverse of OnEstanqueidade.
  MensagemInformacao("msgRetireSonda");
  MostraSobreJanelaModal(*this);
  QCoreApplication::processEvents();
  raise();
}

void TfrmOnCount::OnStatusCalibracao(bool on) {
  AjustaCancelar(on);
  if (!on) return;
  MostraComTitulo("titCalibracao");
  QCoreApplication::processEvents();
  raise();
}

void TfrmOnCount::OnNovoO2(bool on) {
  if (!on) return;
  MostraComTitulo("titNovoO2");
  raise();
}

void TfrmOnCount::OnPurga(bool on) {
  if (!on) return;
  MostraComTitulo("titPurga");
  raise();
}

// The result tells the driver whether there was time left: 0 returns false and leaves the window
// untouched, while a value such as 5000 shows the window, gives the message and returns true.
bool TfrmOnCount::OnEstanqueidade(uint32_t tempoRestanteMs) {
  if (tempoRestanteMs == 0) return false;
  SetTitulo(QString::fromStdString(GetMsgAtual("titEstanqueidade")));
  if (!isVisible()) MostraSobreJanelaModal(*this);
  raise();
  MensagemInformacao("msgEstanqueidade");
  return true;
}

void TfrmOnCount::OnCount(uint32_t contagem, domain::TModoCount modo) {
  SetTime(contagem, modo);
  raise();
}

void TfrmOnCount::OnEndCount() { Fecha(); }

void TfrmOnCount::OnProcessaMensagens() { QCoreApplication::processEvents(); }

// The configured instrument decides which driver is cancelled, not the routine that opened the
// window. Nothing closes here; the window stays until the end event arrives. Without a driver the
// click has no effect.
void TfrmOnCount::Cancelar() {
  switch (config::TConfGeral::GI().Equipamento()) {
    case domain::TEquipamento::eqK7:
      if (k7_) k7_->Cancela();
      break;
    case domain::TEquipamento::eqOpacimetro:
      if (opacimetro_) opacimetro_->Cancela();
      break;
    default:
      break;
  }
}

void TfrmOnCount::closeEvent(QCloseEvent* event) {
  TJanelaProgresso::closeEvent(event);
  // The base class decides first, so a refused close keeps the current count on screen and an
  // accepted one leaves no old count for the next routine.
  if (event->isAccepted()) edtCount_->clear();
}

}  // namespace fumetra::ui
