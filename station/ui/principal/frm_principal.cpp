/*
 * Builds the station's main window and runs its start-up in three stages: the constructor reads
 * the configuration and makes folders and colours, the first show installs the recognition hooks
 * and the lasting windows, and a queued sequence then searches for the instrument and checks the
 * settings. The member tag_ stays 0 until that sequence has passed its checks, so a failed attempt
 * can run again. Work outside the window goes through the function members of servicos_, and an
 * empty one is skipped. The hooks live in a global object and capture this window, so the
 * destructor clears them.
 */
#include "principal/frm_principal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPixmap>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "config/conf_geral.h"
#include "dialogs/custom_except.h"
#include "dialogs/mostra_mensagem.h"
#include "keyboard/frm_teclado.h"
#include "k7/equipamento_k7.h"
#include "layout/aplica_cores.h"
#include "layout/funcoes_wcontrol.h"
#include "layout/layout.h"
#include "log/log.h"
#include "messages/language_form.h"
#include "messages/message_box_flags.h"
#include "numbers/date_time.h"
#include "opacimetro/opacimetro.h"
#include "options/abre_opcoes.h"
#include "paths/path_resolver.h"
#include "principal/calibracao_opa.h"
#include "progress/frm_buscando_equip.h"
#include "progress/frm_msg_aguarde.h"
#include "progress/frm_on_count.h"
#include "reconhecimento/equip_geral.h"
#include "runtime/runtime.h"
#include "widgets/smooth_button.h"
#include "widgets/smooth_panel.h"

namespace fumetra::ui {

namespace {

using domain::TEquipamento;
using domain::TResultado;
namespace reconhecimento = services::reconhecimento;

// Captions in Portuguese, English and Spanish, in that order. The btn keys must equal the object
// names of the buttons, because Traduz looks each caption up by object name, and OnSetEquip builds
// its key from "str" and the instrument name.
const services::TCatalogo& CatalogoPrincipal() {
  static const services::TCatalogo catalogo{
      {"btnIniciaTeste", {"&Iniciar Teste", "Test &Start", "&Iniciar Prueba"}},
      {"btnFuncoesEquip", {"Funções &Equipamento", "&Equipment Functions", "Funciones del &Equipo"}},
      {"btnBuscaResultado", {"Buscar &Resultado", "Find &Result", "Encontrar &Resultado"}},
      {"btnConfiguracoes", {"&Configurações", "Se&ttings", "Con&figuraciones"}},
      {"btnSair", {"&Sair", "E&xit", "&Terminar"}},
      {"strVersaoSoftware", {"Versão Software", "Software Version", "Versión del Software"}},
      {"strNorma", {"Norma", "Standard", "Norma"}},
      {"strK7", {"Analisador de Gases", "Gas Analyzer", "Analizador de Gases"}},
      {"strOpa", {"Analisador de Opacidade", "Opacity Analyzer", "Analizador de Opacidad"}},
      {"strNConfigurado", {"Equipamento\nnão configurado", "Equipment\nnot configured", "Equipo\nno configurado"}},
  };
  return catalogo;
}

// The window's dark grey (red, green and blue 47 each).
constexpr int32_t kCorFundo = 3092271;
// Buttons are 56 pixels high: the first row ends at 6 + 56 = 62, inside the landscape bar of 66,
// and the second at 66 + 56 = 122, inside the portrait bar of 128.
constexpr int kTopoBotoes = 6;
constexpr int kSegundaLinha = 66;
constexpr int kEspacoBotoes = 4;

QLabel* CriaImagem(QWidget* pai, const char* nome) {
  auto* imagem = new QLabel(pai);
  imagem->setObjectName(QString::fromLatin1(nome));
  imagem->setAlignment(Qt::AlignCenter);
  return imagem;
}

// The name is also the catalogue key of the caption. The button starts without text and gets it
// from Traduz.
TSmoothButton* CriaBotao(QWidget* pai, const char* nome) {
  auto* botao = new TSmoothButton({}, pai, QString::fromLatin1(nome));
  botao->resize(186, 56);
  return botao;
}

// A file that is missing or unreadable gives a null pixmap, not an exception.
QPixmap Imagem(const std::string& dirInstalacao, std::string_view arquivo) {
  return QPixmap(QString::fromStdString(paths::ResolveIn(paths::Resolve(dirInstalacao), arquivo)));
}

}  // namespace

// The order matters: the services factory receives a window whose controls exist, FormCreate needs
// both the services and the controls it colours, and the closing Traduz fills the captions once
// the configuration has been read.
TfrmPrincipal::TfrmPrincipal(FabricaServicos fabrica)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), silTradutor_(CatalogoPrincipal()) {
  setObjectName(QStringLiteral("frmPrincipal"));
  CriaControles();
  servicos_ = fabrica ? fabrica(*this) : ServicosDaEstacao(*this);
  silTradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
  FormCreate();
  Traduz();
}

TfrmPrincipal::~TfrmPrincipal() {
  reconhecimento::TGanchosEquip& ganchos = reconhecimento::EquipGeral().Ganchos;
  // The hooks are lambdas holding this window inside a global object; left in place, the next
  // recognition would call into a destroyed window.
  ganchos = {};
  // The driver-change callback uses frmOnCount_ and frmMsgAguarde_, which are destroyed after this
  // body, so it is removed first. Without those windows this object never installed one.
  if (frmOnCount_) services::k7::TEquipamentoK7::SetAoTrocarGI({});
}

void TfrmPrincipal::CriaControles() {
  // Siblings stack in creation order, so the background is made first and stays beneath the title
  // strip and the bar.
  imgFundo_ = CriaImagem(this, "imgFundo");
  imgFundo_->setScaledContents(true);  // fills the client area in both orientations
  imgLogoCentral_ = CriaImagem(this, "imgLogoCentral");
  imgLogoCentral_->resize(512, 512);

  pnlTitulo_ = new TSmoothPanel(this, QStringLiteral("pnlTitulo"));
  lblTitulo_ = new QLabel(pnlTitulo_);
  lblTitulo_->setObjectName(QStringLiteral("lblTitulo"));
  lblTitulo_->setAlignment(Qt::AlignCenter);
  QFont fonteTitulo = lblTitulo_->font();
  fonteTitulo.setBold(true);
  fonteTitulo.setItalic(true);
  lblTitulo_->setFont(fonteTitulo);
  imgLogo_ = CriaImagem(pnlTitulo_, "imgLogo");
  imgLogo_->setScaledContents(true);
  lblVersaoNorma_ = new QLabel(pnlTitulo_);
  lblVersaoNorma_->setObjectName(QStringLiteral("lblVersaoNorma"));
  lblVersaoNorma_->setAlignment(Qt::AlignCenter);

  pnlEquipamento_ = new TSmoothPanel(pnlTitulo_, QStringLiteral("pnlEquipamento"));
  // The panel's clicks are taken in eventFilter. Both labels inside it are transparent to the
  // mouse, so a click on the clock or the instrument name reaches the panel too.
  pnlEquipamento_->installEventFilter(this);
  lblTimer_ = new QLabel(pnlEquipamento_);
  lblTimer_->setObjectName(QStringLiteral("lblTimer"));
  lblTimer_->setAlignment(Qt::AlignCenter);
  lblTimer_->setGeometry(0, 4, kLarguraEquipamento, 24);
  lblTimer_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The connected instrument, at the bottom of the panel under the clock.
  lblEquipamento_ = new QLabel(pnlEquipamento_);
  lblEquipamento_->setObjectName(QStringLiteral("lblEquipamento"));
  lblEquipamento_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  lblEquipamento_->setWordWrap(true);  // a long instrument name takes two lines
  // Runs from 28 to 64 in a strip of 66: the clock above it ends at 4 + 24 = 28.
  lblEquipamento_->setGeometry(0, 28, kLarguraEquipamento, kAlturaTitulo - 30);
  QFont fonteEquipamento = lblEquipamento_->font();
  fonteEquipamento.setBold(true);
  lblEquipamento_->setFont(fonteEquipamento);
  lblEquipamento_->setAttribute(Qt::WA_TransparentForMouseEvents);

  pnlBarra_ = new TSmoothPanel(this, QStringLiteral("pnlBarra"));
  btnIniciaTeste_ = CriaBotao(pnlBarra_, "btnIniciaTeste");
  btnFuncoesEquip_ = CriaBotao(pnlBarra_, "btnFuncoesEquip");
  btnBuscaResultado_ = CriaBotao(pnlBarra_, "btnBuscaResultado");
  btnConfiguracoes_ = CriaBotao(pnlBarra_, "btnConfiguracoes");
  btnSair_ = CriaBotao(pnlBarra_, "btnSair");
  connect(btnIniciaTeste_, &QPushButton::clicked, this, [this] { btnIniciaTesteClick(); });
  connect(btnFuncoesEquip_, &QPushButton::clicked, this, [this] { btnFuncoesEquipClick(); });
  connect(btnBuscaResultado_, &QPushButton::clicked, this, [this] { btnBuscaResultadoClick(); });
  connect(btnConfiguracoes_, &QPushButton::clicked, this, [this] { btnConfiguracoesClick(); });
  connect(btnSair_, &QPushButton::clicked, this, [this] { btnSairClick(); });

  tmrHora_.setObjectName(QStringLiteral("tmrHora"));
  tmrHora_.setInterval(1000);
  connect(&tmrHora_, &QTimer::timeout, this, [this] { tmrHoraTimer(); });
  tmrHoraTimer();  // the clock shows from the start, not only after the first second
}

// Runs at the end of construction and again at each language change, so it must work both before
// and after the window has shown.
void TfrmPrincipal::Traduz() {
  for (TSmoothButton* botao : {btnIniciaTeste_, btnFuncoesEquip_, btnBuscaResultado_, btnConfiguracoes_, btnSair_}) {
    botao->setText(QString::fromStdString(Texto(botao->objectName().toStdString())));
  }
  // Repeats the last known state so that the instrument caption changes language as well.
  OnSetEquip(equipamentoConfigurado_);
  AtualizaTitulo();
  // The title's font is fitted to its text: a shown window lays its strip out again.
  if (exibida_) {
    FormResize();
  } else if (!vVersaoSoftware_.empty()) {
    // Before the first show the version may not have been read yet; the line is then left for
    // InicializaPrincipal to write.
    AtualizaVersaoNorma();
  }
}

void TfrmPrincipal::AtualizaTitulo() {
  const config::TConfGeral& conf = config::TConfGeral::GI();
  lblTitulo_->setText(QString::fromStdString(TLayout::GI().Titulo().Caption(conf.Regional().SiglaIdioma())));
}

std::string TfrmPrincipal::Texto(std::string_view chave) const { return services::TraduzTexto(&silTradutor_, chave); }

void TfrmPrincipal::Log(const std::string& nome, const std::string& valor) {
  services::TLog::GetInstance().AdicionaLog({nome}, {valor});
}

// ---- creation ----

void TfrmPrincipal::FormCreate() {
  config::TConfGeral& conf = config::TConfGeral::GI();
  // The recovery, the data folders and the images all take their paths from this configuration, so
  // the directory is set and the file read before anything else.
  conf.SetDirInstalacao(servicos_.dirInstalacao);
  conf.ReadConf();
  // Before the data folders are made: an interrupted restore may have left the store aside.
  try {
    // The findings are kept, not logged, because the log file is chosen later: InicializaPrincipal
    // logs the lines and Inicializa shows the failures.
    if (servicos_.RecuperaNaPartida) recuperacao_ = servicos_.RecuperaNaPartida();
  } catch (const std::exception& e) {
    // An exception becomes one more failure to show the operator, and the start-up goes on.
    recuperacao_.Failed(std::string("falhou: ") + e.what());
  }
  CriaDiretorios();
  CarregaLayout();
  // Numbers are formatted and parsed with a decimal comma and a thousands point by the station's
  // own number functions, whatever the machine's locale says.
}

void TfrmPrincipal::CriaDiretorios() {
  config::TConfGeral& conf = config::TConfGeral::GI();
  const std::string& dir = conf.DirInstalacao();
  for (const std::string& pasta :
       {dir + "\\data\\conf", dir + "\\data\\personal", dir + "\\data\\normas", dir + "\\k7\\data",
        dir + "\\k7\\data\\cont_simples", dir + "\\opa\\data", dir + "\\opa\\data\\cont_simples", conf.DirResultados()}) {
    std::error_code erro;
    // With an error code the call does not throw for a file system error, and a folder that
    // already exists is no error. One folder that fails is logged and the others are still made.
    std::filesystem::create_directories(paths::Resolve(pasta), erro);
    if (erro) Log("TfrmPrincipal.CriaDiretorios", pasta + ": " + erro.message());
  }
}

void TfrmPrincipal::CarregaLayout() {
  TLayout& layout = TLayout::GI();
  // The title, the colours and the button style below all come from the layout, so it is read
  // first.
  layout.ReadConf();
  AtualizaTitulo();
  AplicaCorJanela(*this, layout.Janelas().Color);
  AplicaCorPainel(layout.Titulo().fPanel, *pnlTitulo_);
  AplicaCorPainel(layout.Titulo().fPanel, *pnlEquipamento_);
  AplicaCorPainel(layout.BarraGeral(), *pnlBarra_);
  // The four labels take the title panel's font colour; only the text role of each palette
  // changes.
  const QColor fonte = CorQt(layout.Titulo().fPanel.FontColor);
  for (QLabel* rotulo : {lblTitulo_, lblVersaoNorma_, lblTimer_, lblEquipamento_}) {
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, fonte);
    rotulo->setPalette(paleta);
  }
  AplicaCorBotoes(*pnlBarra_, layout.BotoesControlePrincipal());
}

// ---- first show ----

void TfrmPrincipal::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again, for example after the window was hidden, but the set-up may run just
  // once. The flag is raised before FormShow so that a show event arriving during the set-up does
  // not start it anew.
  if (tag_ != 0 || exibida_) return;
  exibida_ = true;
  FormShow();
  // A resize that came before the first show found exibida_ false and queued nothing, so the
  // sequence is queued here.
  AgendaInicializa();
}

void TfrmPrincipal::FormShow() {
  InicializaPrincipal();
  reconhecimento::TGanchosEquip& ganchos = reconhecimento::EquipGeral().Ganchos;
  InstalaGanchos();
  // Lets the recognition keep the interface alive while it works on this thread; queued events,
  // resizes included, can therefore run in the middle of a search.
  ganchos.OnProcessMessages = [] { QCoreApplication::processEvents(); };

  const std::string& dir = config::TConfGeral::GI().DirInstalacao();
  const QPixmap logo = Imagem(dir, "imgs\\logomarca.png");
  // A missing logo file leaves the label as it was.
  if (!logo.isNull()) imgLogo_->setPixmap(logo);

  // A failed import is logged and the start-up goes on: the windows below must exist before the
  // first recognition or test, and the next start tries the import again.
  try {
    if (servicos_.MigraVersao) servicos_.MigraVersao();
  } catch (const std::exception& e) {
    ApplicationEvents1Exception(e.what());
  }
  if (servicos_.CriaJanelasPermanentes) servicos_.CriaJanelasPermanentes();
}

void TfrmPrincipal::InicializaPrincipal() {
  config::TConfGeral& conf = config::TConfGeral::GI();
  // The language form is made once and starts in the configured language; the message services
  // take their translator from the current language form.
  if (!frmIdioma_) {
    frmIdioma_ = std::make_unique<services::TfrmIdioma>(conf.DirInstalacao());
    frmIdioma_->FormCreate(conf.Regional().Idioma);
  }
  // Replaces the window colour that CarregaLayout took from the layout.
  AplicaCorJanela(*this, kCorFundo);
  imgFundo_->setPixmap(Imagem(conf.DirInstalacao(), "imgs\\background.jpg"));
  imgLogoCentral_->setPixmap(Imagem(conf.DirInstalacao(), "imgs\\background.png"));
  // The log file is set before the recovery lines are written. An empty path leaves the log's own
  // setting alone.
  if (!servicos_.arquivoLog.empty()) services::TLog::GetInstance().SetArquivoLog(servicos_.arquivoLog);
  for (const std::string& achado : recuperacao_.lines) Log("TfrmPrincipal.Recuperacao", achado);
  // Only the lines are dropped; the failures stay for Inicializa to show.
  recuperacao_.lines.clear();

  reconhecimento::TEquipGeral& equip = reconhecimento::EquipGeral();
  equip.Ganchos.OnSetEquip = [this](bool configurado) { OnSetEquip(configurado); };
  conf.ReadConf();
  // The copy is taken after the configuration is read again, and AtualizaVersaoNorma writes this
  // copy, not the configuration's current value.
  vVersaoSoftware_ = conf.VersaoSoftware();
  AtualizaVersaoNorma();
  equip.Ganchos.OnProgresso = [this](int estado, int percentual) { OnProgresso(estado, percentual); };
  equip.Ganchos.OnDebugEquip = [this] { return OnDebugEquip(); };
  equip.AbreFormOpcoes = AbreFormOpcoes;
  InstalaTelasOpcoes();

  // The mere presence of the file turns simulator mode on; its content is not read. The hand
  // cursor then shows that the instrument panel can be clicked.
  equip.DebugAtivo = std::filesystem::exists(paths::Resolve(conf.DirInstalacao() + "\\bin\\debug.txt"));
  if (equip.DebugAtivo) pnlEquipamento_->setCursor(Qt::PointingHandCursor);
}

// ---- resize ----

void TfrmPrincipal::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // An exception must not leave a Qt event handler, so a failed layout is logged and the start-up
  // is still queued.
  try {
    FormResize();
  } catch (const std::exception& e) {
    Log("TfrmPrincipal.FormResize", e.what());
  }
  AgendaInicializa();
}

// Lays out from the outside in: strips and buttons first, then the title, the version line that
// hangs below it, and last the rectangles that other windows use. For a landscape window of 1024
// by 768 at the screen's origin, the bounds below the title are 1024 by 702 and the work area,
// without the bar, is 1024 by 636.
void TfrmPrincipal::FormResize() {
  const bool retrato = VerificaRetrato(*this);
  pnlTitulo_->setGeometry(0, 0, width(), kAlturaTitulo);
  pnlEquipamento_->setGeometry(width() - kLarguraEquipamento, 0, kLarguraEquipamento, kAlturaTitulo);
  const int alturaBarra = retrato ? kAlturaBarraRetrato : kAlturaBarraPaisagem;
  pnlBarra_->setGeometry(0, height() - alturaBarra, width(), alturaBarra);
  PosicionaBotoes(retrato);

  if (retrato) {
    QFont fonte = lblTitulo_->font();
    fonte.setPointSize(14);
    lblTitulo_->setFont(fonte);
  } else {
    AjustaFonteTitulo();
  }
  // The label is fitted to its text before CentralizaRotulo widens it; without this step it would
  // grow by 20 pixels at each resize.
  lblTitulo_->adjustSize();
  lblTitulo_->move(lblTitulo_->x(), 3);
  CentralizaRotulo(*lblTitulo_);

  QFont fonteVersao = lblVersaoNorma_->font();
  fonteVersao.setPointSize(retrato ? 6 : 9);
  lblVersaoNorma_->setFont(fonteVersao);
  // Comes after the title has its final size, because the line is placed under the title's bottom
  // edge.
  AtualizaVersaoNorma();

  const int alturaLogo = kAlturaTitulo - 6;
  // Keeps the logo at 160 to 60: with a strip of 66 the height is 60 and the width 160.
  imgLogo_->setGeometry(3, 3, static_cast<int>(std::lround(alturaLogo / 60.0 * 160.0)), alturaLogo);

  // This window has no parent, so geometry() is in screen coordinates, as the separate windows
  // placed over it need. Moving the top edge leaves the bottom where it was.
  vBoundsRect_ = geometry();
  vBoundsRect_.setTop(geometry().top() + pnlTitulo_->height());
  QRect trabalho = vBoundsRect_;
  trabalho.setBottom(vBoundsRect_.bottom() - pnlBarra_->height());
  SetRetanguloTrabalho(trabalho);

  imgFundo_->setGeometry(0, kAlturaTitulo, width(), height() - kAlturaTitulo - alturaBarra);
  // The rectangle is used for its size only, and the title height is added to get back to this
  // window's coordinates. With a work area of 1024 by 636, the logo of 512 goes to x 256 and y 62
  // + 66 = 128.
  imgLogoCentral_->move((trabalho.width() - imgLogoCentral_->width()) / 2,
                        (trabalho.height() - imgLogoCentral_->height()) / 2 + kAlturaTitulo);

  if (servicos_.JanelaTeste) {
    QWidget* teste = servicos_.JanelaTeste();
    // A visible test window follows the main one and covers the button bar too, since these bounds
    // reach the bottom of the window.
    if (teste && teste->isVisible()) teste->setGeometry(vBoundsRect_);
  }
  TLayout::GI().RedimensionaForms();
}

// Landscape puts five buttons in one row and portrait puts two and then three. The exit button is
// anchored to the right edge, so with buttons of 186 and gaps of 4 the landscape row needs 954
// pixels before it touches its neighbour, and the portrait one 574.
void TfrmPrincipal::PosicionaBotoes(bool retrato) {
  const int largura = btnIniciaTeste_->width();
  btnIniciaTeste_->move(kEspacoBotoes, kTopoBotoes);
  btnFuncoesEquip_->move(btnIniciaTeste_->x() + largura + kEspacoBotoes, kTopoBotoes);
  if (retrato) {
    btnBuscaResultado_->move(btnIniciaTeste_->x(), kSegundaLinha);
    btnConfiguracoes_->move(btnFuncoesEquip_->x(), kSegundaLinha);
    btnSair_->move(pnlBarra_->width() - btnSair_->width() - kEspacoBotoes, kSegundaLinha);
  } else {
    btnBuscaResultado_->move(btnFuncoesEquip_->x() + largura + kEspacoBotoes, kTopoBotoes);
    btnConfiguracoes_->move(btnBuscaResultado_->x() + largura + kEspacoBotoes, kTopoBotoes);
    btnSair_->move(pnlBarra_->width() - btnSair_->width() - kEspacoBotoes, kTopoBotoes);
  }
}

void TfrmPrincipal::AjustaFonteTitulo() {
  // The largest size from 10 points on whose text still fits the strip less 23 pixels.
  const int limite = kAlturaTitulo - 23;
  QFont fonte = lblTitulo_->font();
  int tamanho = 10;
  // With a strip of 66 the limit is 43 pixels. The search stops at the first size that is too high
  // and keeps the one before; if 10 points is already too high, 10 stays. An empty title has no
  // height and ends at 199.
  for (int candidato = 10; candidato < 200; ++candidato) {
    fonte.setPointSize(candidato);
    if (QFontMetrics(fonte).boundingRect(lblTitulo_->text()).height() > limite) break;
    tamanho = candidato;
  }
  fonte.setPointSize(tamanho);
  lblTitulo_->setFont(fonte);
}

// Widens the label by 20 pixels and centres it in the title strip, so callers fit it to its text
// first. Rounding down also holds when the label is wider than the strip: a difference of -5 gives
// -3, not the -2 of integer division.
void TfrmPrincipal::CentralizaRotulo(QLabel& rotulo) {
  rotulo.resize(rotulo.width() + 20, rotulo.height());
  rotulo.move(static_cast<int>(std::floor((pnlTitulo_->width() - rotulo.width()) / 2.0)), rotulo.y());
}

void TfrmPrincipal::AtualizaVersaoNorma() {
  std::string texto = Texto("strVersaoSoftware") + ": " + vVersaoSoftware_;
  const std::string& norma = config::TConfGeral::GI().Regional().NormaAtual.Descricao;
  // Without a chosen regulation the line ends at the version.
  if (!norma.empty()) texto += " / " + Texto("strNorma") + ": " + norma;
  lblVersaoNorma_->setText(QString::fromStdString(texto));
  lblVersaoNorma_->adjustSize();
  // The bottom() of a QRect is its last pixel row, so 1 gives the first row below the title and 3
  // more the gap: a title at 3 with height 30 puts this line at 36.
  lblVersaoNorma_->move(lblVersaoNorma_->x(), lblTitulo_->geometry().bottom() + 1 + 3);
  CentralizaRotulo(*lblVersaoNorma_);
}

// ---- start-up sequence ----

void TfrmPrincipal::AgendaInicializa() {
  // The sequence opens modal windows: it runs from the event loop once the window has shown and
  // been laid out, never inside the resize event itself.
  if (tag_ != 0 || !exibida_ || agendada_) return;
  agendada_ = true;
  // Having this window as context, the call is dropped if the window is destroyed first.
  QTimer::singleShot(0, this, [this] {
    try {
      Inicializa();
    } catch (const std::exception& e) {
      // Ends this attempt; the next resize runs the sequence again.
      Log("TfrmPrincipal.Inicializa", e.what());
    }
    // Lowered only after the sequence returns, so a resize while one of its modal windows is open
    // cannot start a second one.
    agendada_ = false;
  });
}

void TfrmPrincipal::Inicializa() {
  if (tag_ != 0) return;
  // What the start-up recovery could not put right, once, before anything else asks the operator.
  if (!recuperacao_.failures.empty() && servicos_.AvisaRecuperacao) {
    // The list is emptied before the message opens; if a later step fails and the sequence runs
    // again, the operator is not told twice.
    const std::vector<std::string> falhas = std::move(recuperacao_.failures);
    recuperacao_.failures.clear();
    servicos_.AvisaRecuperacao(falhas);
  }
  reconhecimento::EquipGeral().Ganchos.OnProgresso = [this](int estado, int percentual) {
    OnProgresso(estado, percentual);
  };
  // The result is ignored: the checks and the update search run with or without an instrument.
  BuscaEquipamento();
  VerificaConfiguracao();
  // By now tag_ is 1, so an exception from the update check is logged and does not bring the
  // sequence back.
  if (servicos_.VerificaAtualizacao) servicos_.VerificaAtualizacao();
}

void TfrmPrincipal::VerificaConfiguracao() {
  if (tag_ != 0) return;
  config::TConfGeral& conf = config::TConfGeral::GI();
  // The language is asked for before the regulation, so the later windows can already use it.
  if (conf.Regional().Idioma.empty() && servicos_.AbreConfiguracoes) {
    servicos_.AbreConfiguracoes(this, TPaginaConfiguracao::Geral);
    AtualizaVersaoNorma();
  }
  if (conf.Regional().NormaAtual.DiretorioRelativo.empty() && servicos_.AbreConfiguracoes) {
    servicos_.AbreConfiguracoes(this, TPaginaConfiguracao::Norma);
    AtualizaVersaoNorma();
  }
  // Tested again because the operator may have closed the settings without choosing; the station
  // then tells them and starts anyway.
  if (conf.Regional().NormaAtual.DiretorioRelativo.empty() && servicos_.Mensagem) {
    servicos_.Mensagem("1401", kMsgInfo, services::kMbOk);
  }
  // Set before the last message: from here no resize repeats the checks, while an exception above
  // leaves 0 and lets the next resize try again.
  tag_ = 1;
  if (conf.Equipamento() == TEquipamento::eqK7 && servicos_.Mensagem) {
    servicos_.Mensagem("msgMsgInicial", kMsgInfo, services::kMbOk);
  }
}

TResultado TfrmPrincipal::BuscaEquipamento() {
  // Without a recognition service the answer is success, so callers go on with the configured
  // instrument.
  return servicos_.BuscaEquipamento ? servicos_.BuscaEquipamento() : TResultado::tErrNone;
}

// ---- hooks ----

void TfrmPrincipal::InstalaGanchos() {
  // The rectangle is read when the hook is called, so it follows later resizes.
  reconhecimento::EquipGeral().Ganchos.OnGetRect = [this](services::TRetangulo& r) {
    r = {vBoundsRect_.left(), vBoundsRect_.top(), vBoundsRect_.width(), vBoundsRect_.height()};
  };
}

void TfrmPrincipal::OnSetEquip(bool configurado) {
  equipamentoConfigurado_ = configurado;
  // A configured instrument named K7 gives the key strK7, which reads "Gas Analyzer" in English.
  const std::string chave =
      configurado ? "str" + config::TConfGeral::GI().NomeEquipamento() : std::string("strNConfigurado");
  lblEquipamento_->setText(QString::fromStdString(Texto(chave)));
}

void TfrmPrincipal::OnProgresso(int estado, int percentual) {
  // Recognition can report before the lasting windows have been made; there is nothing to show
  // then.
  if (!frmBuscandoEquip_) return;
  // Shown over the modal window in front (the test window during a test, else this one), as its
  // transient child: the window stays owned here, whichever window it appears over.
  frmBuscandoEquip_->SetProgress(percentual);
  frmBuscandoEquip_->repaint();
  // The search holds this thread, so events are processed here to get the new percentage on the
  // screen. State 2 closes the window only after that last value was drawn.
  QCoreApplication::processEvents();
  if (estado == 2) frmBuscandoEquip_->Fecha();
}

void TfrmPrincipal::OnErroEquip(uint32_t codigo) {
  MostraExcecao(std::to_string(codigo));
  // The error can arrive while btnFuncoesEquipClick has the bar disabled; the operator gets the
  // buttons back at once.
  pnlBarra_->setEnabled(true);
}

TEquipamento TfrmPrincipal::OnDebugEquip() { return EquipamentoSimulado(this); }

double TfrmPrincipal::OnCalibracaoOpa() { return ValorCalibracaoOpa(this); }

void TfrmPrincipal::ApplicationEvents1Exception(const std::string& mensagem) {
  Log("TfrmPrincipal.Except", mensagem);
  QWidget* teste = servicos_.JanelaTeste ? servicos_.JanelaTeste() : nullptr;
  if (teste && servicos_.ExcecaoDuranteTeste) servicos_.ExcecaoDuranteTeste(mensagem);
}

// ---- clock ----

void TfrmPrincipal::tmrHoraTimer() {
  // Stopping and starting again counts a full second from the end of each update. The first call,
  // from CriaControles, is also what starts the timer.
  tmrHora_.stop();
  lblTimer_->setText(QString::fromStdString(numbers::FormatTime(runtime::Current().Now())));
  tmrHora_.start();
}

// ---- buttons ----

void TfrmPrincipal::btnIniciaTesteClick() {
  pnlBarra_->setEnabled(false);
  services::TLog::GetInstance().AdicionaLog({"end"}, {"pnlBarra.Enabled:= false"});
  if (servicos_.AbreTeste) {
    services::TLog::GetInstance().AdicionaLog({"end"}, {"TfrmK7Principal.Create(nil)"});
    // Takes the bounds below the title, so the test window covers the button bar. The bar stays
    // disabled until the call returns.
    servicos_.AbreTeste(this, vBoundsRect_);
    services::TLog::GetInstance().AdicionaLog({"end"}, {"FreeAndNil (frmK7Principal)"});
  }
  pnlBarra_->setEnabled(true);
}

void TfrmPrincipal::btnFuncoesEquipClick() {
  pnlBarra_->setEnabled(false);
  reconhecimento::TGanchosEquip& ganchos = reconhecimento::EquipGeral().Ganchos;
  // The hooks are in place before the recognition below starts, so its errors and its rectangle
  // come from this window.
  InstalaGanchos();
  ganchos.OnErroEquip = [this](uint32_t codigo) { OnErroEquip(codigo); };
  // In simulator mode the simulator answers for the instruments, as during a test.
  const bool simulador = reconhecimento::EquipGeral().DebugAtivo;
  // The mode was copied above, so the simulator is ended below exactly when it was started here,
  // even if the flag changes meanwhile.
  if (simulador && servicos_.IniciaSimulador) servicos_.IniciaSimulador(this);
  // The functions window opens only after a recognition without error and with an instrument
  // configured; in other cases the click just gives the bar back.
  if (BuscaEquipamento() == TResultado::tErrNone) {
    const TEquipamento equipamento = config::TConfGeral::GI().Equipamento();
    if (equipamento != TEquipamento::eqNil && servicos_.AbreFuncoesEquip) {
      // The background's area in screen coordinates: the functions window covers it and leaves the
      // title and the bar in view.
      const QRect fundo(imgFundo_->mapToGlobal(QPoint(0, 0)), imgFundo_->size());
      servicos_.AbreFuncoesEquip(this, equipamento, fundo);
    }
  }
  if (simulador && servicos_.FinalizaSimulador) servicos_.FinalizaSimulador();
  pnlBarra_->setEnabled(true);
}

void TfrmPrincipal::btnBuscaResultadoClick() {
  pnlBarra_->setEnabled(false);
  if (servicos_.AbreBuscaResultado) servicos_.AbreBuscaResultado(this);
  pnlBarra_->setEnabled(true);
}

void TfrmPrincipal::btnConfiguracoesClick() {
  pnlBarra_->setEnabled(false);
  // The settings open whatever the recognition returns, and the version line is written again
  // afterwards because the regulation may have changed.
  BuscaEquipamento();
  if (servicos_.AbreConfiguracoes) servicos_.AbreConfiguracoes(this, TPaginaConfiguracao::Inicial);
  AtualizaVersaoNorma();
  pnlBarra_->setEnabled(true);
}

void TfrmPrincipal::btnSairClick() {
  pnlBarra_->setEnabled(false);
  // The bar is not enabled again, as closeEvent accepts each close.
  close();
}

void TfrmPrincipal::pnlEquipamentoClick() {
  reconhecimento::TEquipGeral& equip = reconhecimento::EquipGeral();
  if (!equip.DebugAtivo) return;
  // The simulated choice is forgotten before the search, so the search does not start from the old
  // one. Outside simulator mode a click does nothing.
  equip.EsqueceEquipamentoSimulado();
  BuscaEquipamento();
}

bool TfrmPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == pnlEquipamento_ && evento->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
    pnlEquipamentoClick();
    // The release is consumed here; other buttons and events go on to the panel as usual.
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}

// ---- leaving ----

void TfrmPrincipal::closeEvent(QCloseEvent* event) {
  // The flag is raised before the question, so the backup is offered once even if another close
  // event arrives.
  if (!saindo_) {
    saindo_ = true;
    const std::string indice = config::TConfGeral::GI().DirResultados() + "\\indice.xml";
    // The offer needs a results index on disk. Cancelling, or a backup that fails, does not keep
    // the window open; a backup that returns true gets a confirmation.
    if (std::filesystem::exists(paths::Resolve(indice)) && servicos_.Mensagem &&
        servicos_.Mensagem("msgBackup", kMsgInfo, services::kMbOkCancel) ==
            static_cast<uint32_t>(services::TBotaoMsg::OK)) {
      if (servicos_.SalvaBackup && servicos_.SalvaBackup()) servicos_.Mensagem("msgBackupOk", kMsgInfo, services::kMbOk);
    }
  }
  event->accept();
}

// ---- windows that live until exit ----

void TfrmPrincipal::CriaJanelasPermanentes() {
  // A second call keeps the existing windows, to which the instrument events are already tied.
  if (frmOnCount_) return;
  frmOnCount_ = std::make_unique<TfrmOnCount>();
  frmMsgAguarde_ = std::make_unique<TfrmMsgAguarde>();
  frmBuscandoEquip_ = std::make_unique<TfrmBuscandoEquip>();
  frmTeclado_ = std::make_unique<TfrmTeclado>();
  frmOnCount_->InstalaEventosOpacimetro(services::opacimetro::TOpacimetro::GI());
  // A test's readings facade frees the gas analyser's driver when it ends; the next one must count
  // down as well, and Cancel must never reach the freed one.
  services::k7::TEquipamentoK7::GI();
  // Each new driver gets its events tied to the two windows again. The pointer may be null when
  // the driver goes away: the count window is told so, while the waiting window takes a reference
  // and is skipped.
  services::k7::TEquipamentoK7::SetAoTrocarGI([this](services::k7::TEquipamentoK7* k7) {
    frmOnCount_->InstalaEventosK7(k7);
    if (k7) frmMsgAguarde_->InstalaEventos(*k7);
  });
}

}  // namespace fumetra::ui
