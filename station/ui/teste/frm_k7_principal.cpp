/*
 * Runs an instrument test whose procedure lives in a plug-in. Showing the window starts a timer;
 * Iniciar then recognises the instrument, and ExecutaTeste loads the plug-in, creates the readings
 * object and calls IniciaTeste, which lasts until the test ends. Meanwhile readings reach the
 * panels through callbacks that also pump events, which keeps the buttons alive. Stopping is
 * cooperative: Parar interrupts the plug-in and the readings, and the window closes after
 * IniciaTeste has returned to Iniciar.
 */
#include "teste/frm_k7_principal.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <cmath>
#include <exception>
#include <vector>

#include "config/conf_geral.h"
#include "dialogs/custom_except.h"
#include "equipamento/frm_equipamento.h"
#include "equipamento/frm_equipamento_opa.h"
#include "k7/equipamento_k7.h"
#include "layout/aplica_cores.h"
#include "layout/estilo_estacao.h"
#include "layout/funcoes_wcontrol.h"
#include "layout/layout.h"
#include "log/log.h"
#include "messages/language_form.h"
#include "numbers/date_time.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "panels/frm_conf_params.h"
#include "panels/frm_param.h"
#include "panels/frm_set_fator_rpm.h"
#include "panels/gauge_rpm.h"
#include "panels/lista_params.h"
#include "panels/slider_temperatura.h"
#include "principal/calibracao_opa.h"
#include "paths/path_resolver.h"
#include "progress/frm_msg_oficial.h"
#include "progress/frm_on_count.h"
#include "reconhecimento/equip_geral.h"
#include "runtime/runtime.h"
#include "simulador/sessao_simulador.h"
#include "widgets/smooth_button.h"
#include "widgets/smooth_panel.h"

namespace fumetra::ui {

using domain::TEquipamento;
using domain::TResultado;
using domain::TTipoTeste;

namespace {

// A QPointer, so frmK7Principal() gives null once the window is destroyed; a newer window replaces
// the entry.
QPointer<TfrmK7Principal>& JanelaAberta() {
  static QPointer<TfrmK7Principal> janela;
  return janela;
}

constexpr int kAlturaBarraTeste = 66;
constexpr int kCorPrata = 12632256;
constexpr int kCorVerdeTeste = 32768;
constexpr int kCorVermelho = 255;
constexpr int kTeclaPausa = Qt::Key_Pause;

// A code other than EN and ES, an empty one included, gives the Portuguese text.
QString Legenda(const std::string& sigla, const char* pt, const char* en, const char* es) {
  if (sigla == "EN") return QString::fromUtf8(en);
  if (sigla == "ES") return QString::fromUtf8(es);
  return QString::fromUtf8(pt);
}

// Falls back to the key itself when no catalogue is loaded or the message is empty, so the
// operator would see "1402" and not a blank box.
std::string TextoCatalogo(const char* chave) {
  if (services::TfrmIdioma* idioma = services::TfrmIdioma::Atual()) {
    std::string texto = idioma->GetMsg(chave);
    if (!texto.empty()) return texto;
  }
  return chave;
}

}  // namespace

TServicosTeste TServicosTeste::DaEstacao() {
  TServicosTeste s;
  s.buscaEquipamento = [] { return services::reconhecimento::EquipGeral().BuscaEquipamento(); };
  s.mensagemResultado = [](TResultado r) { services::reconhecimento::EquipGeral().MensagemResultado(r); };
  s.mostraMsgTipo = [](const std::string& texto, domain::T_TipoMsg tipo) {
    return services::reconhecimento::EquipGeral().MostraMsgTipo(texto, tipo);
  };
  s.mostraExcecao = [](uint32_t codigo) { MostraExcecao(TextoCatalogo(std::to_string(codigo).c_str())); };
  s.debugAtivo = [] { return services::reconhecimento::EquipGeral().DebugAtivo; };
  s.instrumentos = services::leitura::InstrumentosDaEstacao();
  // The simulator window of simulator mode, shown without waiting, closed when the test ends.
  auto simulador = std::make_shared<TSessaoSimulador>();
  s.iniciaDebug = [simulador](QWidget* dono) { simulador->Inicia(dono); };
  s.finalizaDebug = [simulador] { simulador->Finaliza(); };
  return s;
}

TfrmK7Principal::TfrmK7Principal(QWidget* dono, TServicosTeste servicos)
    : QDialog(dono), servicos_(std::move(servicos)) {
  setObjectName("frmK7Principal");
  JanelaAberta() = this;
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // Read before CriaControles, which picks the button captions by it.
  sigla_ = config::TConfGeral::GI().Regional().SiglaIdioma();
  CriaControles();
  vEmTeste = false;
  CriaParametros(TTipoTeste::Continuo);
  tmrIniciaTeste_.setObjectName("tmrIniciaTeste");
  tmrIniciaTeste_.setSingleShot(true);
  // The short delay lets the window appear before Iniciar takes over the thread for the length of
  // the test.
  tmrIniciaTeste_.setInterval(100);
  connect(&tmrIniciaTeste_, &QTimer::timeout, this, [this] {
    if (!vEmTeste) Iniciar();
  });
  instrumentos_ = std::make_unique<services::hospedeiro::TManipuladoresInstrumento>([this] {
    services::hospedeiro::TAmbienteInstrumento a;
    // Looked up at each use: vLeituras is null until ExecutaTeste creates it, and a stored pointer
    // would go stale when it is replaced.
    a.leitura = [this] { return vLeituras.get(); };
    a.instrumentos = servicos_.instrumentos;
    a.mensagemResultado = servicos_.mensagemResultado;
    a.rpmHabilitado = [this] { return RpmHabilitado(); };
    a.tempHabilitado = [this] { return TempHabilitado(); };
    a.noxHabilitado = [this] { return NOxHabilitado(); };
    a.atualizaPaineis = [this] { AtualizaPaineis(); };
    a.atualizaRpm = [this](uint32_t rpm) { AtualizaRpm(rpm); };
    a.atualizaTemp = [this](uint16_t t) { AtualizaTemp(t); };
    a.estadoBomba = [this](const std::string& s) { pnlBomba_->setText(QString::fromStdString(s)); };
    a.processaMensagens = [this] { Processa(); };
    return a;
  }());
  handlers_ = Manipuladores();
}

TfrmK7Principal::~TfrmK7Principal() {
  Log("start", "FormDestroy(frmK7Principal)");
  try {
    Log("frmK7Principal.Destroy", "1");
    if (fParams) {
      // The parameter list and the readings hold lambdas that capture this window, so they are
      // emptied before anything else is taken down.
      fParams->SetOnRefresh({});
      fParams->SetOnFull({});
    }
    if (vLeituras) {
      vLeituras->OnLeitura = nullptr;
      vLeituras->OnStatus = nullptr;
      vLeituras->OnInterrompido = nullptr;
      vLeituras->OnCustomException = nullptr;
      vLeituras.reset();
    }
    Log("frmK7Principal.Destroy", "2");
    delete frmMsgOficial_.data();
    delete frmConfParams_.data();
    Log("frmK7Principal.Destroy", "3");
    // No hook may point at this window once it is gone.
    auto& ganchos = services::reconhecimento::EquipGeral().Ganchos;
    ganchos.OnGetRect = nullptr;
    ganchos.OnProcessMessages = nullptr;
    ganchos.OnErroEquip = nullptr;
    // Covers a window that goes away without Iniciar having unloaded the plug-in.
    plugin_.Unload();
  } catch (const std::exception&) {
    Log("except", "FormDestroy(frmK7Principal)");
  }
  Log("frmK7Principal.Destroy", "4");
}

void TfrmK7Principal::Log(const std::string& nome, const std::string& valor) {
  services::TLog::GetInstance().AdicionaLog({nome}, {valor});
}

// IniciaTeste occupies the thread, so clicks and repaints are handled during a test when this
// runs; the update methods therefore end with it.
void TfrmK7Principal::Processa() { runtime::Current().Pump(); }

void TfrmK7Principal::CriaControles() {
  const std::string dir = config::TConfGeral::GI().DirInstalacao();
  pnlFundo_ = new QWidget(this);
  pnlFundo_->setObjectName("pnlFundo");
  imgFundo_ = new QLabel(pnlFundo_);
  imgFundo_->setObjectName("imgFundo");
  imgFundo_->setScaledContents(true);
  imgFundo_->setPixmap(QPixmap(QString::fromStdString(paths::ResolveIn(dir, "\\imgs\\background.jpg"))));

  pnlAnalogico_ = new QWidget(pnlFundo_);
  pnlAnalogico_->setObjectName("pnlAnalogico");
  pnlAnalogico_->hide();
  // Created before the gauge, so as an earlier sibling the picture lies behind it.
  imgRpm_ = new QLabel(pnlAnalogico_);
  imgRpm_->setObjectName("imgRpm");
  imgRpm_->setScaledContents(true);
  agRpm_ = new TGaugeRpm(pnlAnalogico_);
  agRpm_->SetEscala(2, 5);
  agRpm_->SetDivisoes(3);
  trTemp_ = new TSliderTemperatura(pnlAnalogico_);
  trTemp_->setObjectName("trTemp");
  trTemp_->setRange(40, 120);
  trTemp_->setValue(40);
  // The temperature AtualizaTemp compares readings with; at 0 each captured reading counts as
  // reached and is shown in green.
  trTemp_->setProperty("tag", 0);
  fpnPosTemp_ = new QLabel(QString::fromUtf8("0 ºC"), pnlAnalogico_);
  fpnPosTemp_->setObjectName("fpnPosTemp");
  // Opaque, so that it reads over the slider's degrees.
  fpnPosTemp_->setAutoFillBackground(true);
  AplicaCorJanela(*fpnPosTemp_, 0);
  btnTempEnabled_ = new TSmoothButton("T", pnlAnalogico_, "btnTempEnabled");
  btnRpmEnabled_ = new TSmoothButton("RPM", pnlAnalogico_, "btnRpmEnabled");
  pnlDebug_ = new QWidget(pnlAnalogico_);
  pnlDebug_->setObjectName("pnlDebug");
  auto* injAr = new TSmoothButton("Inj.Ar", pnlDebug_, "Button1");
  auto* medicao = new TSmoothButton(QString::fromUtf8("Medição"), pnlDebug_, "Button2");
  pnlBomba_ = new QLabel("Bomba", pnlDebug_);
  pnlBomba_->setObjectName("pnlBomba");
  injAr->setGeometry(0, 0, 80, 30);
  medicao->setGeometry(0, 34, 80, 30);
  pnlBomba_->setGeometry(0, 68, 80, 20);
  pnlDebug_->setGeometry(5, 5, 84, 90);
  // The small service panel appears only in an installation that has this file; its content is not
  // read.
  pnlDebug_->setVisible(QFile::exists(QString::fromStdString(paths::ResolveIn(dir, "\\bin\\painel.txt"))));

  pnlParams_ = new QWidget(pnlFundo_);
  pnlParams_->setObjectName("pnlParams");
  pnlParams_->hide();
  pnlParams_->installEventFilter(this);

  pnlControle_ = new TSmoothPanel(pnlFundo_, "pnlControle");
  const auto botao = [this](const char* nome, const QString& legenda) {
    return new TSmoothButton(legenda, pnlControle_, nome);
  };
  btnParametros_ = botao("btnParametros", Legenda(sigla_, "&Configurar Parâmetros", "&Parameters Config",
                                                 "Configurar &Parámetros"));
  btnFechar_ = botao("AdvSmoothButton2", Legenda(sigla_, "&Fechar", "&Close", "&Cerrar"));
  btnFuncoesEquip_ = botao("btnFuncoesEquip", Legenda(sigla_, "Funções &Equipamento", "&Equipment Functions",
                                                     "Funciones del &Equipo"));
  btnPausa_ = botao("btnPausa", "||");
  btnPlay_ = botao("btnPlay", QString::fromUtf8("▶"));
  btnGeraRel_ = botao("btnGeraRel", Legenda(sigla_, "&Gera Relatório", "C&reate Report", "&Genera Informe"));
  btnInterrompeOficial_ =
      botao("btnInterrompeOficial", Legenda(sigla_, "&Interrompe Teste", "&Stop Test", "P&arar Prueba"));
  // These start hidden. The close button is left out of the list, so there is a way out from the
  // start.
  for (QWidget* b : {static_cast<QWidget*>(btnParametros_), static_cast<QWidget*>(btnFuncoesEquip_),
                     static_cast<QWidget*>(btnPausa_), static_cast<QWidget*>(btnPlay_),
                     static_cast<QWidget*>(btnGeraRel_), static_cast<QWidget*>(btnInterrompeOficial_)}) {
    b->hide();
  }
  btnPlay_->setEnabled(false);

  connect(btnPausa_, &QPushButton::clicked, this, [this] { btnPausaClick(); });
  connect(btnPlay_, &QPushButton::clicked, this, [this] { btnPlayClick(); });
  connect(btnGeraRel_, &QPushButton::clicked, this, [this] { btnGeraRelClick(); });
  connect(btnInterrompeOficial_, &QPushButton::clicked, this, [this] { btnInterrompeOficialClick(); });
  connect(btnFechar_, &QPushButton::clicked, this, [this] { btnFecharClick(); });
  connect(btnParametros_, &QPushButton::clicked, this, [this] { btnParametrosClick(); });
  connect(btnFuncoesEquip_, &QPushButton::clicked, this, [this] { btnFuncoesEquipClick(); });
  connect(btnRpmEnabled_, &QPushButton::clicked, this, [this] { btnRpmEnabledClick(); });
  connect(btnTempEnabled_, &QPushButton::clicked, this, [this] { btnTempEnabledClick(); });
  // instrumentos_ is created after the controls; the lambda reads it at the click, when it exists.
  connect(injAr, &QPushButton::clicked, this,
          [this] { instrumentos_->SolicitaBomba(true, domain::TFuncaoEquipamento::fePurga); });
  connect(medicao, &QPushButton::clicked, this,
          [this] { instrumentos_->SolicitaBomba(true, domain::TFuncaoEquipamento::feNil); });
  connect(trTemp_, &QSlider::valueChanged, this, [this](int) { PosicionaRotuloTemp(); });

  const auto& layout = TLayout::GI();
  AplicaCorPainel(layout.BarraGeral(), *pnlControle_);
  AplicaCorBotoes(*pnlControle_, layout.BotoesControlePrincipal());
  AplicaCorJanela(*this, 0);
  AplicaCorJanela(*pnlFundo_, 0);
  AplicaCorJanela(*pnlParams_, 0);
  AplicaCorJanela(*pnlAnalogico_, 0);
  // The capture switches: on at the start of every test (the plug-in is told so before it runs).
  for (TSmoothButton* captacao : {btnRpmEnabled_, btnTempEnabled_}) {
    captacao->SetAlternancia(true);
    captacao->SetLigado(true);
    AplicaCorBotao(layout.BotoesAtivacao(), *captacao);
  }
}

// Builds the parameter panels for a test type and, on the first call, the RPM panel. With no
// regulation folder fParams is left as it was, which is null on the first call, so its users have
// to check it.
void TfrmK7Principal::CriaParametros(TTipoTeste tipo) {
  const auto& norma = config::TConfGeral::GI().Regional().NormaAtual;
  if (!norma.Diretorio.empty()) {
    // The old list goes first, otherwise old and new panels would share pnlParams_ for a moment.
    fParams.reset();
    fParams = std::make_unique<TListaParams>(tipo, pnlParams_);
    fParams->SetOnRefresh([this] { OrganizaGrade(); });
    fParams->SetOnFull([this](TfrmParam& p) { OnFull(p); });
    OrganizaGrade();
  }
  // The RPM panel does not depend on the regulation and is kept when the list is rebuilt.
  if (!vRpm_) {
    vRpm_ = new TfrmParam("vRpm", pnlAnalogico_);
    vRpm_->SetParam("RPM", "0000", 0, 0);
    vRpm_->SetAuto(true);
    vRpm_->SetOnClickExtra([this](TfrmParam&) { AbreFatorRpm(); });
    vRpm_->show();
  }
}

void TfrmK7Principal::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  auto& ganchos = services::reconhecimento::EquipGeral().Ganchos;
  ganchos.OnGetRect = [](services::TRetangulo& r) {
    const QRect q = RetanguloTrabalho();
    r = services::TRetangulo{q.left(), q.top(), q.width(), q.height()};
  };
  ganchos.OnProcessMessages = [] { QApplication::processEvents(); };
  if (!vEmTeste) {
    // Set with the timer and not in Iniciar, so that the window cannot be dismissed in the delay
    // before the test starts.
    emExecucao_ = true;
    tmrIniciaTeste_.start();
  }
}

void TfrmK7Principal::reject() {
  // QDialog sends both Esc and close() through reject(), so while the flag is set neither can
  // remove the window under a running plug-in call.
  if (emExecucao_) return;
  QDialog::reject();
}

// Carries the window from recognition to its closing. The test runs inside this call, and whether
// it ends, is stopped or cannot start, control comes back here to end the simulation, unload the
// plug-in and close.
void TfrmK7Principal::Iniciar() {
  try {
    if (servicos_.debugAtivo && servicos_.debugAtivo() && servicos_.iniciaDebug) servicos_.iniciaDebug(this);
    // A missing recognition service counts as success; a failed recognition skips the test and
    // goes straight to the closing steps.
    if (!servicos_.buscaEquipamento || servicos_.buscaEquipamento() == TResultado::tErrNone) ExecutaTeste();
    vEmTeste = false;
    Log("start", "FinalizaDebug");
    FinalizaDebug();
    Log("end", "FinalizaDebug");
    if (frmOpcoes()) {
      Log("start", "FreeAndNil (frmOpcoes)");
      delete frmOpcoes();
      Log("end", "FreeAndNil (frmOpcoes)");
    }
    // Unloaded here and not in Parar, because Parar can run while the plug-in's own code is still
    // on the stack.
    plugin_.Unload();
    Log("end", "FreeLibrary(vHandleDll)");
    Log("end", "Close");
    // Cleared before close(), which reject() would otherwise refuse.
    emExecucao_ = false;
    close();
  } catch (const std::exception& e) {
    Log("except", "TfrmK7Principal.Iniciar");
    vEmTeste = false;
    plugin_.Unload();
    // Needed on this path too: left set, it would keep the window open with no test behind it.
    emExecucao_ = false;
    close();
  }
}

void TfrmK7Principal::FinalizaDebug() {
  Log("start", "Assigned(frmDebug)");
  if (servicos_.finalizaDebug) servicos_.finalizaDebug();
}

void TfrmK7Principal::ExecutaTeste() {
  auto& conf = config::TConfGeral::GI();
  const auto& norma = conf.Regional().NormaAtual;
  const TEquipamento equip = Equipamento();
  // The regulation must admit the connected instrument: a gas analyser under a regulation for
  // opacimeters alone gets the message and no plug-in is loaded.
  if ((equip == TEquipamento::eqK7 && !norma.eqK7) || (equip == TEquipamento::eqOpacimetro && !norma.eqOpacimetro) ||
      equip == TEquipamento::eqNil) {
    OnDllMsg(TextoCatalogo("msgDllNotEquip"), domain::T_TipoMsg::tMsgAviso);
    return;
  }
  vEmTeste = true;
  // The settings are read again, so the plug-in path below comes from the fresh configuration and
  // not from the one the window was built with.
  conf.ReadConf();
  const auto& atual = conf.Regional().NormaAtual;
  if (!CarregaDll(atual.Dll)) {
    // With no regulation folder the message is 1401; with a folder whose plug-in did not load it
    // is 1402.
    OnDllMsg(TextoCatalogo(atual.Diretorio.empty() ? "1401" : "1402"), domain::T_TipoMsg::tMsgAviso);
    vEmTeste = false;
    return;
  }
  // On failure that method has already cleared vEmTeste and ended the simulation.
  if (!VerificaEstanqueidade()) return;
  if (fParams) fParams->ClearValues();
  pnlControle_->setEnabled(true);
  // The previous readings object is destroyed before the new one is made, so two never work on the
  // same instruments.
  vLeituras.reset();
  vLeituras = std::make_unique<services::leitura::TLeitura>(servicos_.instrumentos);
  vLeituras->OnStatus = [](const domain::TStatusWord&) {};
  vLeituras->OnCustomException = [this](uint32_t codigo) { OnCustomException(codigo); };
  vLeituras->OnInterrompido = [this] { OnInterrompido(); };
  vLeituras->OnLeitura = [this] { AtualizaPaineis(); };
  vLeituras->AtualizaEventos();
  // The factor and the text beside the RPM value are set together, here and in AbreFatorRpm;
  // changing one alone would show a wrong factor.
  vLeituras->SetFatorRpm(1);
  vRpm_->SetExtra("x1");
  const auto& e = plugin_.Exports();
  e.SetRpmEnabled(1);
  e.SetTempEnabled(1);
  // Returns when the test is over. Until then the plug-in works through the callbacks bound in
  // CarregaDll, and its return is what lets Iniciar unload it and close the window.
  ultimoResultado_ = static_cast<TResultado>(e.IniciaTeste());
  if (servicos_.mensagemResultado) servicos_.mensagemResultado(ultimoResultado_);
}

// Loads the plug-in, tells it the installation folder and binds the callbacks. False for an empty
// path, or for a failed load, which is also logged with the plug-in host's error.
bool TfrmK7Principal::CarregaDll(const std::string& caminho) {
  if (caminho.empty() || !plugin_.Load(caminho)) {
    if (!caminho.empty()) Log("except", "CarregaDll: " + plugin_.Error());
    return false;
  }
  const auto& e = plugin_.Exports();
  const std::string dir = config::TConfGeral::GI().DirInstalacao();
  e.SetDirInstalacao(dir.c_str());
  // Set before the binding, so that an exception in a callback is written to the log under the
  // event's name from the first call on.
  handlers_.OnHandlerException = [this](std::string_view evento, std::string_view erro) {
    Log("except", "OnDll" + std::string(evento) + ": " + std::string(erro));
  };
  pluginhost::BindCallbacks(e, handlers_);
  return true;
}

// Allows the test when the instrument has passed its Estanqueidade check today. The simulator and
// the opacimeter skip the check; otherwise the stored date decides: a pass this morning covers the
// afternoon, while tomorrow's date no longer matches and the check runs again.
bool TfrmK7Principal::VerificaEstanqueidade() {
  auto& conf = config::TConfGeral::GI();
  const TEquipamento equip = Equipamento();
  if ((servicos_.debugAtivo && servicos_.debugAtivo()) || equip == TEquipamento::eqOpacimetro) return true;
  const std::string hoje = numbers::FormatDate(runtime::Current().Now());
  const auto opcoes = config::TConfGeral::Arquivo(conf.IniConfOpcoes());
  if (opcoes.ReadString("Estanqueidade", "Ultima", "") == hoje) return true;
  const TResultado r = servicos_.instrumentos.k7().Estanqueidade();
  if (servicos_.mensagemResultado) servicos_.mensagemResultado(r);
  if (r == TResultado::tEstanqAprovado) {
    // A failed write does not hold up this test; the date is simply not stored, so the next test
    // repeats the check.
    if (!opcoes.WriteString("Estanqueidade", "Ultima", hoje)) Log("except", "Estanqueidade.Ultima");
    return true;
  }
  vEmTeste = false;
  FinalizaDebug();
  close();
  return false;
}

// Asks for the end of the test without unloading the plug-in or closing the window. Each part is
// told in turn: the plug-in, the readings, then the dialogs that could hold the call open.
void TfrmK7Principal::Parar() {
  try {
    Log("in", "TfrmK7Principal.Parar");
    // Cleared first: should InterromperLeitura raise OnInterrompido, that handler finds no test
    // running and does not call Parar again.
    vEmTeste = false;
    if (plugin_.Loaded()) {
      Log("in", "TfrmK7Principal.InterrompeTeste");
      // Caught separately, so a failing plug-in does not prevent the readings from being
      // interrupted below.
      try {
        plugin_.Exports().Interrompe();
      } catch (const std::exception&) {
        Log("except", "InterrompeTeste");
      }
    }
    if (vLeituras) {
      Log("in", "TfrmK7Principal.vLeituras.InterromperLeitura");
      vLeituras->OnStatus = nullptr;
      vLeituras->InterromperLeitura();
    }
    // This class keeps no pointer to a countdown window, so it is searched for among the
    // application's top-level windows.
    for (QWidget* janela : QApplication::topLevelWidgets()) {
      auto* contagem = qobject_cast<TfrmOnCount*>(janela);
      if (contagem && contagem->isVisible()) {
        Log("in", "TfrmK7Principal.frmOnCount.Close");
        contagem->Fecha();
      }
    }
    // An open functions dialog runs its own event loop above the test call; closing it lets that
    // loop return.
    if (frmFuncoes_ && frmFuncoes_->isVisible()) frmFuncoes_->close();
  } catch (const std::exception&) {
    Log("except", "TfrmK7Principal.Parar");
  }
}

void TfrmK7Principal::OnInterrompido() {
  // Only an official test ends when its readings are interrupted; a continuous one goes on.
  if (vEmTeste && Oficial()) Parar();
}

void TfrmK7Principal::OnCustomException(uint32_t codigo) {
  // Stopped before the message, so the test does not run on while the operator reads it. If
  // Iniciar is still active, reject() refuses the close() below and Iniciar closes the window
  // later.
  if (plugin_.Loaded()) Parar();
  if (servicos_.mostraExcecao) servicos_.mostraExcecao(codigo);
  close();
}

TEquipamento TfrmK7Principal::Equipamento() const {
  // The supplied service takes precedence; the configuration answers only when none was given.
  return servicos_.instrumentos.equipamento ? servicos_.instrumentos.equipamento()
                                            : config::TConfGeral::GI().Equipamento();
}

// The plug-in holds the state of the RPM and temperature switches, so without one both count as
// off. NOx depends on its parameter panel instead.
bool TfrmK7Principal::RpmHabilitado() const { return plugin_.Loaded() && plugin_.Exports().GetRpmEnabled(); }
bool TfrmK7Principal::TempHabilitado() const { return plugin_.Loaded() && plugin_.Exports().GetTempEnabled(); }
bool TfrmK7Principal::NOxHabilitado() const {
  TParam* nox = fParams ? fParams->ParamOf("vNOx") : nullptr;
  return nox && nox->Habilitado();
}

void TfrmK7Principal::AtualizaPaineis() {
  if (fParams && vLeituras) {
    const auto mostra = [this](const char* nome, double valor) {
      // A regulation's list need not contain each gas; a reading without a panel is dropped.
      if (TParam* p = fParams->ParamOf(nome)) p->SetValue(valor);
    };
    if (Equipamento() == TEquipamento::eqOpacimetro) {
      mostra("vOpac_Inst", vLeituras->Opac_Inst());
      mostra("vOpac_Porc", vLeituras->Opac_Porc());
    } else {
      mostra("vCO", vLeituras->CO());
      mostra("vCO2", vLeituras->CO2());
      mostra("vO2", vLeituras->O2());
      mostra("vHC", vLeituras->HC());
      if (NOxHabilitado()) mostra("vNOx", vLeituras->NOx());
    }
  }
  Processa();
}

void TfrmK7Principal::AtualizaRpm(uint32_t rpm) {
  vRpm_->SetValue(rpm);
  // The gauge is scaled in thousands: 2500 rpm sets the needle to 2.5, while the panel shows the
  // full number.
  agRpm_->SetValor(rpm / 1000.0);
  Processa();
}

void TfrmK7Principal::AtualizaTemp(uint16_t temp) {
  fpnPosTemp_->setText(QString::number(temp) + QString::fromUtf8(" ºC"));
  // The label keeps the true reading while the thumb stays in the slider's range: 35 shows "35 ºC"
  // with the thumb at 40.
  trTemp_->setValue(std::clamp<int>(temp, trTemp_->minimum(), trTemp_->maximum()));
  PosicionaRotuloTemp();
  const int cor =
      !TempHabilitado() ? kCorPrata : (temp >= trTemp_->property("tag").toInt() ? kCorVerdeTeste : kCorVermelho);
  const QString estilo = QString("color: %1;").arg(CorQt(cor).name());
  fpnPosTemp_->setStyleSheet(estilo);
  trTemp_->SetCorProgresso(CorQt(cor));
  Processa();
}

void TfrmK7Principal::PosicionaRotuloTemp() {
  // Centred on the slider, just above its thumb, and never outside the gauge area.
  fpnPosTemp_->adjustSize();
  const int acima = trTemp_->y() + trTemp_->YPolegar() - fpnPosTemp_->height() - 4;
  fpnPosTemp_->move(trTemp_->x() + (trTemp_->width() - fpnPosTemp_->width()) / 2,
                    std::clamp(acima, 0, std::max(0, pnlAnalogico_->height() - fpnPosTemp_->height())));
  fpnPosTemp_->raise();
}

void TfrmK7Principal::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Reorganiza();
}

// Splits the window between bar, gauges and parameters. At 1024 x 768 the bar starts at 702, the
// gauges get 410 pixels of width and the parameters 614. An upright 768 x 1024 splits the height
// instead: 383 above, 575 below.
void TfrmK7Principal::Reorganiza() {
  const int w = width(), h = height();
  pnlFundo_->setGeometry(0, 0, w, h);
  imgFundo_->setGeometry(0, 0, w, h);
  pnlControle_->setGeometry(0, h - kAlturaBarraTeste, w, kAlturaBarraTeste);
  // In screen coordinates and without the bar, so dialogs fitted to this rectangle leave the bar's
  // buttons uncovered.
  SetRetanguloTrabalho(QRect(mapToGlobal(QPoint(0, 0)), QSize(w, h - kAlturaBarraTeste)));
  const int topoBarra = h - kAlturaBarraTeste;
  if (w < h) {
    const int alt = static_cast<int>(std::lround((h - kAlturaBarraTeste) * 0.4));
    pnlAnalogico_->setGeometry(0, 0, w - 10, alt);
    pnlParams_->setGeometry(0, alt, w - 10, topoBarra - alt);
  } else {
    const int larg = static_cast<int>(std::lround(w * 0.4));
    pnlAnalogico_->setGeometry(0, 0, larg, topoBarra);
    pnlParams_->setGeometry(larg, 0, w - larg, topoBarra);
  }
  // Taken at full height, before a banner shortens the area below.
  vHeightPnlParams = pnlParams_->height();
  // A banner showing keeps its place above the bar and the parameter area its shortened height.
  if (frmMsgOficial_ && !frmMsgOficial_->isHidden()) PosicionaBanner();
  // The bar's buttons from the right, in a row that always fits the bar.
  std::vector<std::pair<QWidget*, int>> botoes;
  for (TSmoothButton* b : {btnFechar_, btnInterrompeOficial_, btnGeraRel_, btnPlay_, btnPausa_, btnFuncoesEquip_,
                           btnParametros_}) {
    // isHidden() tells a button hidden on purpose from one whose window is not on the screen yet,
    // so the row is also right before the first show.
    if (!b->isHidden()) botoes.emplace_back(b, (b == btnPlay_ || b == btnPausa_) ? 60 : 170);
  }
  OrganizaBotoesDaDireita(*pnlControle_, botoes, 6, kAlturaBarraTeste - 12, 6);
  OrganizaAnalogico();
  OrganizaGrade();
}

// Lays out the slider at the right, the RPM panel at the bottom and the gauge as the largest
// centred square in what remains. In an area of 410 x 702 the slider leaves 360; an RPM panel
// twice as wide as high becomes 342 x 171, leaving 521 of height, so the gauge is 360 square at y
// 80.
void TfrmK7Principal::OrganizaAnalogico() {
  const int aw = pnlAnalogico_->width(), ah = pnlAnalogico_->height();
  const int sliderW = 40;
  const int W = aw - sliderW - 10;
  int H = ah;
  if (vRpm_ && vRpm_->height() > 0) {
    // The shape comes from the panel's present size and is kept from one layout to the next; the
    // lower limit avoids a division by almost nothing.
    const double a = std::max(0.1, static_cast<double>(std::max(1, vRpm_->width())) / std::max(1, vRpm_->height()));
    int rw = static_cast<int>(std::lround(0.95 * W));
    int rh = static_cast<int>(std::lround(rw / a));
    const int teto = static_cast<int>(std::lround(0.3 * ah));
    // At most 30% of the height goes to the RPM panel; beyond that the width is derived from the
    // capped height, so the shape survives.
    if (rh >= teto) {
      rh = teto;
      rw = static_cast<int>(std::lround(a * rh));
    }
    vRpm_->setGeometry((W - rw) / 2, ah - rh - 5, rw, rh);
    H = ah - rh - 10;
  }
  const int lado = std::max(0, std::min(W, H));
  agRpm_->setGeometry((W - lado) / 2, (H - lado) / 2, lado, lado);
  agRpm_->SetTamanhoFonteValor(std::max(1, lado / 20));
  trTemp_->setGeometry(aw - sliderW - 10, 5, sliderW, std::max(0, ah - 10));
  QFont fonteTemp = trTemp_->font();
  fonteTemp.setPointSize(std::max(1, trTemp_->height() / 66));
  trTemp_->setFont(fonteTemp);
  fpnPosTemp_->setFont(fonteTemp);
  PosicionaRotuloTemp();
  imgRpm_->setGeometry(agRpm_->geometry());
  const QString gauge = QString::fromStdString(
      paths::ResolveIn(config::TConfGeral::GI().DirInstalacao(), "\\imgs\\rpm_gauge.png"));
  if (QFile::exists(gauge)) imgRpm_->setPixmap(QPixmap(gauge));
  // The capture switches are touched: a finger's height, in the gauge's lower right corner.
  constexpr int kLarguraTemp = 44, kLarguraRpm = 64;
  btnTempEnabled_->setGeometry(agRpm_->x() + lado - 10 - kLarguraTemp, agRpm_->y() + lado - 10 - kAlturaToque,
                               kLarguraTemp, kAlturaToque);
  btnRpmEnabled_->setGeometry(btnTempEnabled_->x() - 4 - kLarguraRpm, btnTempEnabled_->y(), kLarguraRpm, kAlturaToque);
}

// Fits the visible panels into a grid chosen by their number: two are stacked, three or four make
// 2 x 2, five give three rows of two, seven give 3 x 3, and from ten on it is four rows of three,
// which is room for twelve.
void TfrmK7Principal::OrganizaGrade() {
  if (!fParams || organizandoGrade_) return;
  const int n = fParams->VisibleCount();
  if (n == 0) return;
  const int linhas = n == 1 ? 1 : n <= 4 ? 2 : n <= 9 ? 3 : 4;
  const int colunas = n <= 2 ? 1 : n <= 6 ? 2 : 3;
  // Arranging can bring on a resize or refresh that calls this method again; the flag turns such a
  // nested call away.
  organizandoGrade_ = true;
  // The area is hidden while its panels move and then put back as it was, so one that was hidden
  // on purpose stays hidden.
  const bool visivel = !pnlParams_->isHidden();
  pnlParams_->hide();
  OrganizaControles(*pnlParams_, linhas, colunas, 5);
  pnlParams_->setVisible(visivel);
  organizandoGrade_ = false;
}

bool TfrmK7Principal::eventFilter(QObject* objeto, QEvent* evento) {
  // Whatever changes the parameter area's size (a banner, a relayout, a turned screen) refits the
  // grid, so that no panel is cut.
  if (objeto == pnlParams_ && evento->type() == QEvent::Resize) OrganizaGrade();
  return QDialog::eventFilter(objeto, evento);
}

void TfrmK7Principal::OnFull(TfrmParam& painel) {
  // A panel at x 0 is taken as already enlarged, since enlarging places it there; a second click
  // therefore brings the grid back.
  if (painel.x() == 0) {
    for (QObject* filho : pnlParams_->children()) {
      if (auto* w = qobject_cast<QWidget*>(filho)) {
        w->show();
        Processa();
      }
    }
    OrganizaGrade();
    return;
  }
  for (QObject* filho : pnlParams_->children()) {
    if (auto* w = qobject_cast<QWidget*>(filho); w && w->objectName() != painel.objectName()) w->hide();
  }
  painel.setGeometry(0, 0, pnlParams_->width(), pnlParams_->height());
}

// The one place that changes the pause, so the plug-in and the two buttons agree: of play and
// pause just one is enabled. Without a plug-in nothing happens.
void TfrmK7Principal::SetPausa(bool pausa) {
  if (!plugin_.Loaded()) return;
  plugin_.Exports().SetPausa(pausa ? 1 : 0);
  btnPlay_->setEnabled(pausa);
  btnPausa_->setEnabled(!pausa);
}

void TfrmK7Principal::keyPressEvent(QKeyEvent* event) {
  if (event->key() == kTeclaPausa) {
    // The plug-in is asked for the present state, so the key toggles correctly whichever control
    // paused the test.
    if (plugin_.Loaded()) SetPausa(!plugin_.Exports().GetPausa());
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmK7Principal::btnPausaClick() {
  // The bar is off during the action, so a click handled by a nested event loop cannot start a
  // second one; the other bar actions do the same.
  pnlControle_->setEnabled(false);
  SetPausa(true);
  pnlControle_->setEnabled(true);
}

void TfrmK7Principal::btnPlayClick() {
  pnlControle_->setEnabled(false);
  SetPausa(false);
  pnlControle_->setEnabled(true);
}

void TfrmK7Principal::btnGeraRelClick() {
  // Paused before saving and left paused, so the operator resumes with play.
  SetPausa(true);
  if (plugin_.Loaded()) plugin_.Exports().SalvaContinuo();
}

void TfrmK7Principal::btnInterrompeOficialClick() {
  pnlControle_->setEnabled(false);
  Parar();
  // Possible after Parar because that leaves the plug-in loaded.
  if (plugin_.Loaded()) plugin_.Exports().SalvaContinuo();
  pnlControle_->setEnabled(true);
}

void TfrmK7Principal::btnFecharClick() {
  pnlControle_->setEnabled(false);
  try {
    Parar();
  } catch (const std::exception&) {
    Log("except", "btnParar");
  }
  // Without a running test there is nothing to return from: the window closes now.
  if (!plugin_.Loaded()) close();
}

void TfrmK7Principal::btnParametrosClick() {
  // The choice of parameters belongs to the continuous test; in an official one the button does
  // nothing.
  if (vTipoTeste != TTipoTeste::Continuo || !fParams) return;
  pnlControle_->setEnabled(false);
  for (int i = 0; i < fParams->Count(); ++i) fParams->SetVisibled(i, true);
  // One dialog for the window's life: it keeps the operator's ticks between openings.
  if (!frmConfParams_) frmConfParams_ = new TfrmConfParams(this, fParams);
  AjustaAoRetanguloTrabalho(*frmConfParams_);
  frmConfParams_->exec();
  OrganizaGrade();
  pnlControle_->setEnabled(true);
}

void TfrmK7Principal::btnFuncoesEquipClick() {
  pnlControle_->setEnabled(false);
  // The instrument is looked for again, as it may have been unplugged since the test began; if it
  // does not answer, no functions dialog opens.
  if (servicos_.buscaEquipamento && servicos_.buscaEquipamento() != TResultado::tErrNone) {
    pnlControle_->setEnabled(true);
    return;
  }
  // While the functions are in use an instrument error ends the test like one from the readings.
  // The hook stays until the destructor clears it.
  services::reconhecimento::EquipGeral().Ganchos.OnErroEquip = [this](uint32_t codigo) { OnCustomException(codigo); };
  const auto executa = [this](QDialog& funcoes) {
    // Noted so that Parar can close the dialog while exec() below is still waiting.
    frmFuncoes_ = &funcoes;
    AjustaAoRetanguloTrabalho(funcoes);
    SetPausa(true);  // the test stays paused until the operator presses play
    funcoes.exec();
  };
  if (Equipamento() == TEquipamento::eqK7) {
    TfrmEquipamento funcoes(this, &servicos_.instrumentos.k7());
    executa(funcoes);
  } else if (Equipamento() == TEquipamento::eqOpacimetro) {
    TfrmEquipamentoOpa funcoes(this, &servicos_.instrumentos.opacimetro());
    funcoes.SetOnCalibracao([this] { return ValorCalibracaoOpa(this); });
    funcoes.SetPodeFinalizar(false);  // the connection stays for the test
    executa(funcoes);
  }
  pnlControle_->setEnabled(true);
}

void TfrmK7Principal::btnRpmEnabledClick() {
  if (!plugin_.Loaded()) return;
  const auto& e = plugin_.Exports();
  // An official test that captures the RPM refuses to have the capture switched off.
  if (Oficial() && e.GetCaptacaoRPM()) {
    OnDllMsg(TextoCatalogo("msgNotDigitarRPM"), domain::T_TipoMsg::tMsgAviso);
    return;
  }
  const bool antes = e.GetRpmEnabled();
  const auto& ativacao = TLayout::GI().BotoesAtivacao();
  if (antes) {
    imgRpm_->hide();
    agRpm_->SetCorPonteiro(CorQt(0));
    agRpm_->SetCorFaixa(CorQt(128));
    btnRpmEnabled_->setEnabled(false);
    AplicaCorBotao(ativacao, *btnRpmEnabled_);
    if (Oficial()) {
      // In an official test switching off is final: the button stays disabled and the flag turns
      // away a later attempt to switch on.
      rpmDesligadoDeVez_ = true;
    } else {
      btnRpmEnabled_->setEnabled(true);
    }
    vRpm_->SetValue(0);
    agRpm_->SetValor(0);
  } else {
    if (rpmDesligadoDeVez_) return;
    imgRpm_->show();
    agRpm_->SetCorPonteiro(CorQt(27865));
    agRpm_->SetCorFaixa(CorQt(65280));
    AplicaCorBotao(ativacao, *btnRpmEnabled_);
  }
  btnRpmEnabled_->SetLigado(!antes);
  // Told last; from here RpmHabilitado() gives the new state to the instrument callbacks.
  e.SetRpmEnabled(antes ? 0 : 1);
}

void TfrmK7Principal::btnTempEnabledClick() {
  if (!plugin_.Loaded()) return;
  const auto& e = plugin_.Exports();
  const bool antes = e.GetTempEnabled();
  // Checked before the look changes, so a refused click leaves slider and button as they were.
  if (!antes && tempDesligadoDeVez_) return;
  const auto& ativacao = TLayout::GI().BotoesAtivacao();
  // Captured: the coloured fill and white degrees; typed: no fill and silver degrees.
  trTemp_->SetProgressoVisivel(!antes);
  trTemp_->SetCorFonte(antes ? CorQt(kCorPrata) : QColor(Qt::white));
  if (antes) {
    trTemp_->setValue(trTemp_->minimum());
    btnTempEnabled_->setEnabled(false);
    AplicaCorBotao(ativacao, *btnTempEnabled_);
    if (Oficial()) {
      tempDesligadoDeVez_ = true;
    } else {
      btnTempEnabled_->setEnabled(true);
    }
    // Written directly, because the slider's range begins at 40 and cannot show 0.
    fpnPosTemp_->setText(QString::fromUtf8("0 ºC"));
    PosicionaRotuloTemp();
  } else {
    AplicaCorBotao(ativacao, *btnTempEnabled_);
  }
  btnTempEnabled_->SetLigado(!antes);
  e.SetTempEnabled(antes ? 0 : 1);
}

void TfrmK7Principal::AbreFatorRpm() {
  if (!vLeituras) return;
  TfrmSetFatorRpm dialogo(this);
  AjustaAoRetanguloTrabalho(dialogo);
  double fator = vLeituras->FatorRPM();
  // The dialog works on the local copy; whatever it holds afterwards is applied and shown, 0.5 as
  // "x0.5".
  dialogo.ShowForm(fator);
  vLeituras->SetFatorRpm(fator);
  vRpm_->SetExtra("x" + QString::number(fator));
}

TfrmK7Principal* frmK7Principal() { return JanelaAberta().data(); }

void TfrmK7Principal::ExcecaoAplicacao(const std::string& mensagem) {
  MostraExcecao(mensagem);
  Log("TfrmK7Principal.Except", mensagem);
  Parar();
  // An exception that left a button's handler halfway would have skipped its last line and kept
  // the bar disabled.
  pnlControle_->setEnabled(true);
}

// Runs a whole test modally and returns when the window has closed. The geometry is set before
// exec(), so the first layout already uses the final size, and the window is freed here and not by
// its owner.
void AbreTeste(QWidget* dono, const QRect& limites, TServicosTeste servicos) {
  auto* janela = new TfrmK7Principal(dono, std::move(servicos));
  janela->setGeometry(limites);
  janela->exec();
  delete janela;
}

}  // namespace fumetra::ui
