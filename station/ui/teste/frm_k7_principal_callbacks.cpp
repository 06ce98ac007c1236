// The screen callbacks of the plug-in: messages, panels, banner, gauge ranges, option screens,
// checklists and the report. The instrument callbacks are TManipuladoresInstrumento's.
#include <QApplication>
#include <QSlider>
#include <cmath>

#include "config/conf_geral.h"
#include "hospedeiro/calculados.h"
#include "ini/ini_file.h"
#include "k7/equipamento_k7.h"
#include "checklist/frm_pre_insp.h"
#include "layout/layout.h"
#include "options/abre_opcoes.h"
#include "panels/faixa_gauge_rpm.h"
#include "panels/frm_conf_params.h"
#include "panels/frm_param.h"
#include "panels/gauge_rpm.h"
#include "panels/lista_params.h"
#include "panels/slider_temperatura.h"
#include "paths/path_resolver.h"
#include "progress/frm_msg_oficial.h"
#include "reconhecimento/equip_geral.h"
#include "report/frm_relatorio.h"
#include "teste/frm_k7_principal.h"
#include "widgets/smooth_button.h"
#include "widgets/smooth_panel.h"

namespace fumetra::ui {

using domain::TEquipamento;
using domain::TResultado;
using domain::TTipoTeste;

// Each lambda captures this form, so the returned handlers must not be called once the form is
// gone. The plug-in's request to process messages goes straight to Processa; the other screen
// events go to the method of the same name.
pluginhost::PluginHandlers TfrmK7Principal::Manipuladores() {
  pluginhost::PluginHandlers h;
  instrumentos_->Associa(h);
  h.OnDllMsg = [this](const std::string& t, domain::T_TipoMsg tipo) { return OnDllMsg(t, tipo); };
  h.OnDllCarregaParams = [this](TTipoTeste t) { OnDllCarregaParams(t); };
  h.OnDllMsgOficial = [this](const std::string& t, int32_t c, int32_t n) { return OnDllMsgOficial(t, c, n); };
  h.OnDllClearMsg = [this] { OnDllClearMsg(); };
  h.OnDllSetFaixaParam = [this](const std::string& n, domain::TCategoriaParam c, double i, double s) {
    return OnDllSetFaixaParam(n, c, i, s);
  };
  h.OnDllPiscaParam = [this](const std::string& n, bool p) { OnDllPiscaParam(n, p); };
  h.OnDllAtualizaCalculados = [this](std::span<const std::string> n, std::span<const double> v) {
    return OnDllAtualizaCalculados(n, v);
  };
  h.OnDllFinalizaLeitura = [this] { OnDllFinalizaLeitura(); };
  h.OnDllSolicitaPreInspecao = [this](const std::string& x, const std::string& i) {
    return OnDllSolicitaPreInspecao(x, i);
  };
  h.OnDllMostraPaineis = [this](bool a, bool p) { OnDllMostraPaineis(a, p); };
  h.OnDllShowResultado = [this](uint32_t c) { OnDllShowResultado(c); };
  h.OnDllProcessaMensagens = [this] { Processa(); };
  h.OnDllClearParams = [this] { OnDllClearParams(); };
  h.OnDllSolicitaSelecionador = [this](const std::string& d, const std::string& n) {
    return OnDllSolicitaSelecionador(d, n);
  };
  h.OnDllSolicitaForm = [this](const std::string& n, bool l, const std::string& i) {
    return OnDllSolicitaForm(n, l, i);
  };
  return h;
}

TfrmMsgOficial* TfrmK7Principal::frmMsgOficial() const { return frmMsgOficial_.data(); }
TfrmConfParams* TfrmK7Principal::frmConfParams() const { return frmConfParams_.data(); }

// The answer is the number of the button chosen. When no mostraMsgTipo service is set, nothing is
// shown and the answer is 1.
uint32_t TfrmK7Principal::OnDllMsg(const std::string& texto, domain::T_TipoMsg tipo) {
  // An error of the plug-in (a test that cannot go on) stays in the log with the words shown.
  if (tipo == domain::T_TipoMsg::tMsgErro) Log("TfrmK7Principal.OnDllMsg", texto);
  const uint32_t botao = servicos_.mostraMsgTipo ? servicos_.mostraMsgTipo(texto, tipo) : 1;
  Processa();
  return botao;
}

// The kind of test reaches this method by two ways: the Tipo value of SelVeic.ini sets vTipoTeste
// and with it the buttons shown, while the argument goes only to CriaParametros.
void TfrmK7Principal::OnDllCarregaParams(TTipoTeste tipo) {
  auto& conf = config::TConfGeral::GI();
  const int64_t lido = ini::IniFile(paths::ResolveIn(conf.DirInstalacao(), "\\data\\personal\\SelVeic.ini"))
                           .ReadInteger("Teste", "Tipo", 0);
  // 1 gives Oficial and 2 gives Simples; any other number gives Continuo, including the 0 read
  // when the key is missing.
  vTipoTeste = (lido == 1) ? TTipoTeste::Oficial : (lido == 2) ? TTipoTeste::Simples : TTipoTeste::Continuo;
  const TEquipamento equip = Equipamento();
  btnParametros_->setVisible(vTipoTeste == TTipoTeste::Continuo && equip == TEquipamento::eqK7);
  // An official test may only be interrupted: the functions, pause, play and report buttons
  // disappear and btnInterrompeOficial_ takes their place. In the other kinds it is the reverse.
  const bool livre = vTipoTeste != TTipoTeste::Oficial;
  btnFuncoesEquip_->setVisible(livre);
  btnPausa_->setVisible(livre);
  btnPlay_->setVisible(livre);
  btnGeraRel_->setVisible(livre);
  btnInterrompeOficial_->setVisible(!livre);
  CriaParametros(tipo);
  if (equip == TEquipamento::eqK7 && fParams) {
    // The list may have no vNOx parameter, so the pointer is tested before its state follows the
    // configuration.
    if (TParam* nox = fParams->ParamOf("vNOx")) nox->SetHabilitado(conf.NOxEnabled());
  }
  Reorganiza();
}

// The banner is built at the first message and reused by the later ones. It is placed again at
// each message, so it follows changes in the size of the form or panels.
bool TfrmK7Principal::OnDllMsgOficial(const std::string& texto, int32_t cor, int32_t contador) {
  if (!frmMsgOficial_) {
    frmMsgOficial_ = new TfrmMsgOficial(pnlFundo_);
    frmMsgOficial_->setObjectName("frmMsgOficial");
  }
  PosicionaBanner();
  frmMsgOficial_->SetMsg(texto, cor, contador);
  return true;
}

void TfrmK7Principal::PosicionaBanner() {
  // The banner takes a quarter of vHeightPnlParams and the parameter panel gives up the same
  // amount: 400 leaves 300 for the panel and 100 for the banner. Both are worked out from the
  // stored full height and not from the current one, otherwise each new message would shrink the
  // panel again. The lower bounds keep the banner at 1 pixel or more and the panel from going
  // negative.
  const int altura = std::max(1, vHeightPnlParams / 4);
  // The top is counted from the bottom of the form, so that the banner ends where the control
  // panel's height begins: a form of 768, a control panel of 68 and a banner of 100 give 600.
  frmMsgOficial_->setGeometry(pnlParams_->x(), height() - altura - pnlControle_->height(), pnlParams_->width(),
                              altura);
  pnlParams_->resize(pnlParams_->width(), std::max(0, vHeightPnlParams - altura));
  // The grid is arranged after the resize because the panel has just lost height.
  OrganizaGrade();
  frmMsgOficial_->raise();
}

// The banner is emptied, not deleted, and this method gives no height back to the parameter panel;
// OnDllFinalizaLeitura does that.
void TfrmK7Principal::OnDllClearMsg() {
  if (frmMsgOficial_ && !frmMsgOficial_->isHidden()) frmMsgOficial_->SetMsg("", 0, -1);
}

void TfrmK7Principal::OnDllFinalizaLeitura() {
  // Outside an official test the end of the reading changes nothing here.
  if (!Oficial()) return;
  if (vEmTeste) Parar();
  if (frmMsgOficial_ && !frmMsgOficial_->isHidden()) {
    // Deleting the widget also clears the guarded pointer, so the next OnDllMsgOficial builds a
    // new banner. The panel then returns to its full height, and the grid is arranged for it.
    delete frmMsgOficial_.data();
    pnlParams_->resize(pnlParams_->width(), vHeightPnlParams);
    OrganizaGrade();
  }
}

// Analogue names go to the temperature slider or the rpm gauge, and the other categories to the
// parameter list. An unknown name is ignored and the answer is still true.
bool TfrmK7Principal::OnDllSetFaixaParam(const std::string& nome, domain::TCategoriaParam categoria, double inf,
                                         double sup) {
  if (categoria == domain::TCategoriaParam::Analogico) {
    if (nome == "vTemp") {
      // Only the lower limit reaches the slider, as a whole number in its tag property: 69.7
      // becomes 70.
      trTemp_->setProperty("tag", static_cast<int>(std::nearbyint(inf)));
    } else if (nome == "vRpm") {
      // The dial gets the range that FaixaGaugeRpm derives from the limits, while vRpm_ gets the
      // limits as they came.
      agRpm_->AplicaFaixa(services::FaixaGaugeRpm(inf, sup));
      vRpm_->SetFaixa(inf, sup);
    }
  } else if (fParams) {
    if (TParam* p = fParams->ParamOf(QString::fromStdString(nome))) p->SetFaixa(inf, sup);
  }
  return true;
}

void TfrmK7Principal::OnDllPiscaParam(const std::string& nome, bool pisca) {
  if (!fParams) return;
  if (TParam* p = fParams->ParamOf(QString::fromStdString(nome))) p->SetPisca(pisca);
}

bool TfrmK7Principal::OnDllAtualizaCalculados(std::span<const std::string> nomes, std::span<const double> valores) {
  services::hospedeiro::TDestinosCalculados destinos;
  destinos.rpm = [this](uint32_t rpm) { AtualizaRpm(rpm); };
  destinos.temp = [this](uint16_t t) { AtualizaTemp(t); };
  destinos.painel = [this](const std::string& nome, double valor) {
    if (!fParams) return;
    // The lookup goes through the index, not ParamOf, because CalculaParam needs the position in
    // the list.
    const int i = fParams->IndexOf(QString::fromStdString(nome));
    TParam* p = fParams->Lista(i);
    if (!p) return;
    // A parameter with a formula is calculated by the list, and the value sent by the plug-in is
    // not used for it.
    if (!p->Formula().isEmpty()) {
      fParams->CalculaParam(i);
    } else {
      p->SetValue(valor);
    }
  };
  services::hospedeiro::DistribuiCalculados(nomes, valores, destinos);
  return true;
}

uint32_t TfrmK7Principal::OnDllSolicitaPreInspecao(const std::string& xml, const std::string& ini) {
  const uint32_t r = ExecutaChecklist(this, xml, ini);
  // The answer 2 also stops the test, before it is passed back to the plug-in.
  if (r == 2) Parar();
  return r;
}

void TfrmK7Principal::OnDllMostraPaineis(bool analogico, bool parametros) {
  if (pnlAnalogico_->isVisible() != analogico) pnlAnalogico_->setVisible(analogico);
  if (pnlParams_->isVisible() != parametros) pnlParams_->setVisible(parametros);
  // Hiding both panels leaves nothing to arrange, so the layout is redone only when at least one
  // is wanted.
  if (analogico || parametros) Reorganiza();
}

void TfrmK7Principal::OnDllShowResultado(uint32_t codigo) {
  {
    // The inner block destroys the report window before the purge and its message begin.
    relatorio::TfrmRelatorio relatorio(this);
    AjustaAoRetanguloTrabalho(relatorio);
    relatorio.ShowResultado("", codigo);
  }
  const TEquipamento equip = Equipamento();
  // The purge belongs to an official test on the K7 with vLeituras set; its result is shown only
  // if that service exists.
  if (Oficial() && equip == TEquipamento::eqK7 && vLeituras) {
    const TResultado r = servicos_.instrumentos.k7().Purga();
    if (servicos_.mensagemResultado) servicos_.mensagemResultado(r);
  }
  OnDllMostraPaineis(true, true);
}

void TfrmK7Principal::OnDllClearParams() {
  if (!fParams) return;
  for (int i = 0; i < fParams->Count(); ++i) {
    if (TParam* p = fParams->Lista(i)) p->Clear();
  }
}

int32_t TfrmK7Principal::OnDllSolicitaSelecionador(const std::string& dirNorma, const std::string& node) {
  const TEquipamento equip = Equipamento();
  return AbreSelecionador(this, dirNorma, node, equip == TEquipamento::eqK7);
}

int32_t TfrmK7Principal::OnDllSolicitaForm(const std::string& node, bool libraryNorma, const std::string& ini) {
  auto& equipGeral = services::reconhecimento::EquipGeral();
  // An opener already installed in the shared object is kept. One must be in place before the
  // request below, which relies on that object.
  if (!equipGeral.AbreFormOpcoes) equipGeral.AbreFormOpcoes = AbreFormOpcoes;
  return equipGeral.SolicitaFormOpcoes(node, libraryNorma, ini);
}

}  // namespace fumetra::ui
