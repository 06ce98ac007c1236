/*
 * Builds the tabbed settings window, fills it from TConfGeral and stores the operator's choices by
 * two different routes. Texts, language, regulation and logo are only held in the controls until
 * Ok gathers them and calls GravaConfiguracao, so Cancel drops them. The NOx, keyboard and
 * recognition switches, like backup and restore, act as soon as they are pressed and Cancel does
 * not undo them. Messages, file and restore pickers, options screens and the backup object are
 * reached through the functions in acoes_, which the constructor sets.
 */
#include "configuracao/frm_configuracoes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "arquivos/frm_arquivos.h"
#include "config/conf_geral.h"
#include "config/dados_oficina_ini.h"
#include "configuracao/backup_do_operador.h"
#include "configuracao/frm_sel_restauracao.h"
#include "configuracao/gravacao_configuracao.h"
#include "configuracao/textos_configuracao.h"
#include "dialogs/mostra_mensagem.h"
#include "fs/file_io.h"
#include "keyboard/frm_teclado.h"
#include "layout/aplica_cores.h"
#include "layout/layout.h"
#include "log/log.h"
#include "messages/catalogue.h"
#include "messages/station_catalogue.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "paths/path_resolver.h"

namespace fumetra::ui {
namespace {

using config::TConfGeral;
using domain::TEquipamento;
using services::configuracao::TPaginaConfig;

constexpr int kLarguraConfiguracoes = 760;
constexpr int kAlturaConfiguracoes = 500;
constexpr int kBordaConfiguracoes = 12;
constexpr int kTopoConfiguracoes = 36;  // below the panel's caption
constexpr int kBotaoLarguraConfiguracoes = 130;
constexpr int kBotaoAlturaConfiguracoes = 50;
constexpr int kChaveLargura = 260;
constexpr int kChaveAltura = 56;
constexpr QSize kTamanhoLogo(280, 120);
// Passed as the flags of a confirmation message. The caller goes on only when the answer equals
// kIdOkConfiguracoes, so any other result counts as a refusal.
constexpr uint32_t kBotoesOkCancel = 1;
constexpr uint32_t kIdOkConfiguracoes = 1;

// A small painted flag per language, in the combo's order.
QIcon Bandeira(int idioma) {
  // The index is the position in services::kIdiomas. From 2 upwards every language gets the
  // default drawing, so a further language needs a case of its own.
  QPixmap figura(36, 24);
  QPainter p(&figura);
  switch (idioma) {
    case 0:
      figura.fill(QColor(0, 150, 60));
      p.setBrush(QColor(250, 215, 0));
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygon({QPoint(18, 3), QPoint(33, 12), QPoint(18, 21), QPoint(3, 12)}));
      p.setBrush(QColor(0, 40, 120));
      p.drawEllipse(QPoint(18, 12), 5, 5);
      break;
    case 1:
      figura.fill(QColor(1, 33, 105));
      // The wide white cross goes first and the 3 pixel red one over it, which leaves a white edge
      // of 1.5 pixels on each side.
      p.setPen(QPen(Qt::white, 6));
      p.drawLine(18, 0, 18, 24);
      p.drawLine(0, 12, 36, 12);
      p.setPen(QPen(QColor(200, 16, 46), 3));
      p.drawLine(18, 0, 18, 24);
      p.drawLine(0, 12, 36, 12);
      break;
    default:
      figura.fill(QColor(170, 21, 27));
      p.fillRect(0, 6, 36, 12, QColor(241, 191, 0));
      break;
  }
  return QIcon(figura);
}

// Works on a copy of the control's palette and changes the text colour alone, so the other colours
// stay as the layout set them. The logo panel uses it to switch its caption between white (no
// picture) and black (picture loaded).
void PintaTextoDoPainel(QWidget& controle, const QColor& cor) {
  QPalette paleta = controle.palette();
  paleta.setColor(QPalette::WindowText, cor);
  controle.setPalette(paleta);
}

std::string TextoCampo(const QLineEdit& campo) { return campo.text().toStdString(); }

}  // namespace

// The order of the body matters: the pages and the bar come first because the loading, translating
// and colouring methods use their widgets without checking them. The actions are only stored here
// and run later, when the operator presses something.
TfrmConfiguracoes::TfrmConfiguracoes(QWidget* parent, TPaginaConfig pagina)
    : TJanelaSecundaria(parent, QStringLiteral("frmConfiguracoes"), {}),
      tradutor_(services::configuracao::TextosConfiguracao()),
      tradutorGeral_(services::CatalogoEstacao()),
      paginaPedida_(pagina) {
  pnlControle().resize(kLarguraConfiguracoes, kAlturaConfiguracoes);
  pagConfig_ = new QTabWidget(&pnlControle());
  pagConfig_->setObjectName(QStringLiteral("pagConfig"));
  CriaPaginaNorma();
  CriaPaginaGeral();
  CriaPaginaOficina();
  CriaPaginaEquipamento();
  CriaPaginaSoftware();
  CriaBarra();

  // The window's own catalogue is tried first and the station's general one serves any key it
  // lacks, so messages shared with other windows need no copy in this window's catalogue.
  acoes_.mostraMensagem = [this](const std::string& chave, const std::string& extra, int tipo, uint32_t flags) {
    const services::TTradutor& tradutor = tradutor_.Catalogo().Contem(chave) ? tradutor_ : tradutorGeral_;
    return MostraMensagem(chave, extra, tipo, &tradutor, flags);
  };
  acoes_.escolheImagem = [this]() -> std::optional<std::string> {
    // The station's own file window: the station's pictures and the removable media, nothing else.
    TPedidoArquivo pedido;
    pedido.titulo = QString::fromStdString(services::TraduzTexto(&tradutor_, "opdImagem"));
    pedido.extensoes = {".bmp", ".jpg"};
    pedido.locais = LocaisDaEstacao(QString::fromStdString(services::TraduzTexto(&tradutor_, "opdImagemPasta")),
                                    paths::Resolve(TConfGeral::GI().DirInstalacao() + "\\imgs"));
    return EscolheArquivo(this, pedido);
  };
  acoes_.executaTelaOpcoes = [this](const std::string& node) {
    TConfGeral& conf = TConfGeral::GI();
    return ExecutaTelaOpcoes(this, geometry(), conf.Regional().Idioma, [&](TfrmOpcoes& tela) {
      tela.SetInfoFile(conf.DirInstalacao(), "\\data\\conf\\library.xml", node, conf.IniConfOpcoes());
    });
  };
  acoes_.escolheRestauracao = [this](const std::vector<std::string>& datasHora) {
    return EscolheRestauracao(this, geometry(), datasHora);
  };
  // A new object is built at each request, so it works on the folders configured at that moment
  // and not on those from when the window opened.
  acoes_.backups = [] {
    const config::TBackup b = TConfGeral::GI().Backup();
    return backup::ResultsBackup(b.DirResultados(), b.DirBackup());
  };

  // What the window shows of the configuration as it is now.
  CarregaOficina();
  CarregaEquipamento();
  MontaListaNormas();
  TConfGeral& conf = TConfGeral::GI();
  conf.ReadConf();
  ColoreChaves();
  // With only one of the two there is nothing to choose between, so both the recognition switches
  // and the test boxes are hidden.
  const bool ambos = conf.OEM().opacidade && conf.OEM().gases;
  grpReconhecer_->setVisible(ambos);
  grpTestes_->setVisible(ambos);
  // Without indice.xml in the result folder there is nothing to back up. The state is worked out
  // again after a restore, and SalvarBackup repeats the test when pressed.
  adbSalvarBkp_->setEnabled(fs::FileExists(paths::Resolve(conf.DirResultados() + "\\indice.xml")));
  const int idioma = services::IndiceIdioma(conf.Regional().Idioma);
  // A stored language that is not in the list gives a negative index; the combo then shows the
  // language the program is using now.
  silCombo_->setCurrentIndex(idioma >= 0 ? idioma : services::IndiceIdioma(services::Dispatcher().Idioma()));

  connect(pagConfig_, &QTabWidget::tabBarClicked, this, [this](int indice) { TabClicada(indice); });
  // The callback retranslates the open window when the language changes. The direct call after it
  // is what gives the widgets their first texts, since they were created with empty ones.
  tradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
  Traduz();
  AplicaLayout();
  const services::TPageControl& abas = TLayout::GI().PageControl();
  // The gradient set below as the Window brush is painted only when the widget fills its own
  // background.
  pagConfig_->setAutoFillBackground(true);
  QPalette paleta = pagConfig_->palette();
  QLinearGradient fundo(0, 0, 0, kAlturaConfiguracoes);
  fundo.setColorAt(0, CorQt(abas.BackGroundColor));
  fundo.setColorAt(1, CorQt(abas.BackGroundColorTo));
  paleta.setBrush(QPalette::Window, fundo);
  pagConfig_->setPalette(paleta);
  // Only the buttons inside the tabs are found here; Ok and Cancel belong to the bar.
  for (TSmoothButton* b : pagConfig_->findChildren<TSmoothButton*>()) AplicaCorBotao(abas.Botoes, *b);
  // Repeated after the general button colours so that the on or off colour of the switches is the
  // last one applied.
  ColoreChaves();
  Dispoe();
}

// The combo is the only control here that the operator changes; the rest shows the chosen
// regulation. The labels go into rotulos_ with their catalogue keys and stay blank until Traduz
// runs.
void TfrmConfiguracoes::CriaPaginaNorma() {
  pgtNorma_ = new QWidget;
  pgtNorma_->setObjectName(QStringLiteral("pgtNorma"));
  auto* forma = new QFormLayout(pgtNorma_);
  cbxNormas_ = new QComboBox(pgtNorma_);
  cbxNormas_->setObjectName(QStringLiteral("cbxNormas"));
  ledPais_ = new QLineEdit(pgtNorma_);
  ledPais_->setObjectName(QStringLiteral("ledPais"));
  ledPais_->setReadOnly(true);
  memExtra_ = new QPlainTextEdit(pgtNorma_);
  memExtra_->setObjectName(QStringLiteral("memExtra"));
  memExtra_->setReadOnly(true);
  grpTestes_ = new QGroupBox(pgtNorma_);
  grpTestes_->setObjectName(QStringLiteral("grpTestes"));
  auto* testes = new QHBoxLayout(grpTestes_);
  ckbGases_ = new QCheckBox(grpTestes_);
  ckbGases_->setObjectName(QStringLiteral("ckbGases"));
  ckbOpacidade_ = new QCheckBox(grpTestes_);
  ckbOpacidade_->setObjectName(QStringLiteral("ckbOpacidade"));
  for (QCheckBox* c : {ckbGases_, ckbOpacidade_}) {
    c->setAttribute(Qt::WA_TransparentForMouseEvents);  // shows the regulation; the operator does not tick it
    c->setFocusPolicy(Qt::NoFocus);
    testes->addWidget(c);
  }
  adbLimites_ = new TSmoothButton(QString(), pgtNorma_, QStringLiteral("adbLimites"));
  adbLimites_->hide();  // the limits viewer is not offered
  auto* lblPais = new QLabel(pgtNorma_);
  auto* lblExtra = new QLabel(pgtNorma_);
  rotulos_.push_back({lblPais, "lblPais"});
  rotulos_.push_back({lblExtra, "lblExtra"});
  forma->addRow(cbxNormas_);
  forma->addRow(lblPais, ledPais_);
  forma->addRow(lblExtra);
  forma->addRow(memExtra_);
  forma->addRow(grpTestes_);
  pagConfig_->addTab(pgtNorma_, QString());
  // Covers a choice made by the operator. MontaListaNormas blocks this signal while it refills the
  // combo and calls MostraNorma itself.
  connect(cbxNormas_, &QComboBox::currentIndexChanged, this, [this](int indice) { MostraNorma(indice); });
}

void TfrmConfiguracoes::CriaPaginaGeral() {
  pgtGeral_ = new QWidget;
  pgtGeral_->setObjectName(QStringLiteral("pgtGeral"));
  auto* coluna = new QVBoxLayout(pgtGeral_);
  grpBackup_ = new QGroupBox(pgtGeral_);
  grpBackup_->setObjectName(QStringLiteral("grpBackup"));
  auto* linhaBackup = new QHBoxLayout(grpBackup_);
  adbSalvarBkp_ = new TSmoothButton(QString(), grpBackup_, QStringLiteral("adbSalvarBkp"));
  adbRestaurarBkp_ = new TSmoothButton(QString(), grpBackup_, QStringLiteral("adbRestaurarBkp"));
  grpIdioma_ = new QGroupBox(pgtGeral_);
  grpIdioma_->setObjectName(QStringLiteral("grpIdioma"));
  auto* linhaIdioma = new QHBoxLayout(grpIdioma_);
  silCombo_ = new QComboBox(grpIdioma_);
  silCombo_->setObjectName(QStringLiteral("silCombo"));
  // Ok reads the language back from the text of the current item, so the items must keep the exact
  // kIdiomas spelling and must not be translated.
  for (int i = 0; i < static_cast<int>(services::kIdiomas.size()); ++i) {
    silCombo_->addItem(Bandeira(i), QString::fromUtf8(services::kIdiomas[i].data(), static_cast<int>(services::kIdiomas[i].size())));
  }
  linhaIdioma->addWidget(silCombo_);
  grpReconhecer_ = new QGroupBox(pgtGeral_);
  grpReconhecer_->setObjectName(QStringLiteral("grpReconhecer"));
  auto* linhaReconhecer = new QHBoxLayout(grpReconhecer_);
  btnGases_ = new TSmoothButton(QString(), grpReconhecer_, QStringLiteral("btnGases"));
  btnOpacidade_ = new TSmoothButton(QString(), grpReconhecer_, QStringLiteral("btnOpacidade"));
  for (auto [linha, botao] : {std::pair{linhaBackup, adbSalvarBkp_}, std::pair{linhaBackup, adbRestaurarBkp_},
                              std::pair{linhaReconhecer, btnGases_}, std::pair{linhaReconhecer, btnOpacidade_}}) {
    botao->setMinimumSize(kBotaoLarguraConfiguracoes, kBotaoAlturaConfiguracoes);
    // In a dialog, an auto-default button can be triggered by Enter; turning this off keeps Enter
    // in a text field from starting a backup or flipping a switch.
    botao->setAutoDefault(false);
    linha->addWidget(botao);
  }
  coluna->addWidget(grpBackup_);
  coluna->addWidget(grpIdioma_);
  coluna->addWidget(grpReconhecer_);
  coluna->addStretch();
  pagConfig_->addTab(pgtGeral_, QString());
  connect(adbSalvarBkp_, &QPushButton::clicked, this, [this] { SalvarBackup(); });
  connect(adbRestaurarBkp_, &QPushButton::clicked, this, [this] { RestaurarBackup(); });
  // The first argument is the equipment to switch and the second is the one whose state decides
  // whether that is allowed.
  connect(btnGases_, &QPushButton::clicked, this, [this] { AlternaReconhecimento(TEquipamento::eqK7, TEquipamento::eqOpacimetro); });
  connect(btnOpacidade_, &QPushButton::clicked, this,
          [this] { AlternaReconhecimento(TEquipamento::eqOpacimetro, TEquipamento::eqK7); });
}

// Creates a labelled text field and adds it as a row. The page is taken from the layout, so the
// layout must already have been created on its page. The label is registered in rotulos_ and gets
// its text in Traduz.
QLineEdit* TfrmConfiguracoes::NovoCampo(QFormLayout& forma, const char* nome, const char* rotulo) {
  QWidget* pagina = forma.parentWidget();
  auto* campo = new QLineEdit(pagina);
  campo->setObjectName(QString::fromLatin1(nome));
  campo->installEventFilter(this);  // opens the on-screen keyboard
  auto* lbl = new QLabel(pagina);
  rotulos_.push_back({lbl, rotulo});
  forma.addRow(lbl, campo);
  return campo;
}

void TfrmConfiguracoes::CriaPaginaOficina() {
  pgtOficina_ = new QWidget;
  pgtOficina_->setObjectName(QStringLiteral("pgtOficina"));
  auto* forma = new QFormLayout(pgtOficina_);
  ledOficina_ = NovoCampo(*forma, "ledOficina", "lblOficina");
  ledEndereco_ = NovoCampo(*forma, "ledEndereco", "lblEndereco");
  ledOutros_ = NovoCampo(*forma, "ledOutros", "lblOutros");
  pnlLogo_ = new QFrame(pgtOficina_);
  pnlLogo_->setObjectName(QStringLiteral("pnlLogo"));
  pnlLogo_->setFrameShape(QFrame::Box);
  // Four pixels larger than the logo area in each direction: 284 by 124 for a 280 by 120 picture.
  // The labels inside start at (2, 2), which leaves a 2 pixel margin for the frame.
  pnlLogo_->setFixedSize(kTamanhoLogo + QSize(4, 4));
  pnlLogo_->setCursor(Qt::PointingHandCursor);
  pnlLogo_->installEventFilter(this);
  lblPnlLogo_ = new QLabel(pnlLogo_);
  lblPnlLogo_->setObjectName(QStringLiteral("lblPnlLogo"));
  lblPnlLogo_->setAlignment(Qt::AlignCenter);
  lblPnlLogo_->setGeometry(QRect(QPoint(2, 2), kTamanhoLogo));
  // Covers the same rectangle as the caption and is created after it, so it lies on top: the
  // caption shows through while there is no picture.
  imgLogo_ = new QLabel(pnlLogo_);
  imgLogo_->setObjectName(QStringLiteral("imgLogo"));
  imgLogo_->setAlignment(Qt::AlignCenter);
  imgLogo_->setGeometry(QRect(QPoint(2, 2), kTamanhoLogo));
  // This label covers the inside of the panel and receives the clicks there, so the filter on the
  // panel alone would not see them.
  imgLogo_->installEventFilter(this);
  auto* lblLogotipo = new QLabel(pgtOficina_);
  rotulos_.push_back({lblLogotipo, "lblLogotipo"});
  forma->addRow(pnlLogo_);
  forma->addRow(lblLogotipo);
  pagConfig_->addTab(pgtOficina_, QString());
}

void TfrmConfiguracoes::CriaPaginaEquipamento() {
  pgtEquipamento_ = new QWidget;
  pgtEquipamento_->setObjectName(QStringLiteral("pgtEquipamento"));
  auto* forma = new QFormLayout(pgtEquipamento_);
  edtNrSerial_ = NovoCampo(*forma, "edtNrSerial", "lblNrSerial");
  edtHomologacao_ = NovoCampo(*forma, "edtHomologacao", "lblHomologacao");
  edtPEF_ = NovoCampo(*forma, "edtPEF", "lblPEF");
  grpNOx_ = new QGroupBox(pgtEquipamento_);
  grpNOx_->setObjectName(QStringLiteral("grpNOx"));
  auto* linha = new QHBoxLayout(grpNOx_);
  adbNOx_ = new TSmoothButton(QString(), grpNOx_, QStringLiteral("adbNOx"));
  adbNOx_->setMinimumSize(kChaveLargura, kChaveAltura);
  adbNOx_->setAutoDefault(false);
  linha->addWidget(adbNOx_);
  linha->addStretch();
  forma->addRow(grpNOx_);
  pagConfig_->addTab(pgtEquipamento_, QString());
  connect(adbNOx_, &QPushButton::clicked, this, [this] {
    TConfGeral& conf = TConfGeral::GI();
    // Written at once, without waiting for Ok. If the write fails, the operator is told which file
    // was concerned. ColoreChaves then reads the state back from the configuration, so the button
    // shows what is held there and not what was asked for.
    if (!conf.SetNOxEnabled(!conf.NOxEnabled())) Mensagem("msgFalhaGravacaoConfig", "\r" + conf.IniConfOpcoes(), kMsgErro, 0);
    ColoreChaves();
  });
}

void TfrmConfiguracoes::CriaPaginaSoftware() {
  pgtSoftware_ = new QWidget;
  pgtSoftware_->setObjectName(QStringLiteral("pgtSoftware"));
  auto* coluna = new QVBoxLayout(pgtSoftware_);
  adbTeclado_ = new TSmoothButton(QString(), pgtSoftware_, QStringLiteral("adbTeclado"));
  adbTeclado_->setMinimumSize(kChaveLargura, kChaveAltura);
  adbTeclado_->setAutoDefault(false);
  coluna->addWidget(adbTeclado_, 0, Qt::AlignLeft);
  coluna->addStretch();
  pagConfig_->addTab(pgtSoftware_, QString());
  connect(adbTeclado_, &QPushButton::clicked, this, [this] {
    TConfGeral& conf = TConfGeral::GI();
    // Same pattern as the NOx switch: store the opposite value, report a failed write, redraw from
    // the configuration.
    if (!conf.SetTecladoVirtual(!conf.TecladoVirtual())) Mensagem("msgFalhaGravacaoConfig", "\r" + conf.IniConfOpcoes(), kMsgErro, 0);
    ColoreChaves();
  });
}

void TfrmConfiguracoes::CriaBarra() {
  adbOk_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("adbOk"));
  adbCancel_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("adbCancel"));
  for (TSmoothButton* botao : {adbOk_, adbCancel_}) {
    botao->setAutoDefault(false);
    botao->resize(kBotaoLarguraConfiguracoes, kBotaoAlturaConfiguracoes);
  }
  connect(adbOk_, &QPushButton::clicked, this, [this] { Ok(); });
  // Closes with 2 and reads none of the controls, so whatever was typed is dropped.
  connect(adbCancel_, &QPushButton::clicked, this, [this] { done(2); });
}

void TfrmConfiguracoes::Traduz() {
  const auto texto = [this](const char* chave) { return QString::fromStdString(services::TraduzTexto(&tradutor_, chave)); };
  pnlControle().SetCaption(texto("frmConfiguracoes"));
  setWindowTitle(texto("frmConfiguracoes"));
  // Tabs are found through their page and not by a fixed number, so the texts stay right if the
  // pages are reordered.
  const std::pair<QWidget*, const char*> abas[] = {{pgtNorma_, "pgtNorma"},
                                                   {pgtGeral_, "pgtGeral"},
                                                   {pgtOficina_, "pgtOficina"},
                                                   {pgtEquipamento_, "pgtEquipamento"},
                                                   {pgtSoftware_, "pgtSoftware"}};
  for (const auto& [pagina, chave] : abas) pagConfig_->setTabText(pagConfig_->indexOf(pagina), texto(chave));
  for (const auto& [rotulo, chave] : rotulos_) rotulo->setText(texto(chave));
  // Here and in the button loop below, the object name is the catalogue key. Renaming an object
  // without renaming its key would lose its translation.
  for (QGroupBox* g : {grpTestes_, grpBackup_, grpIdioma_, grpReconhecer_, grpNOx_}) {
    g->setTitle(texto(g->objectName().toLatin1().constData()));
  }
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{ckbGases_, ckbOpacidade_, adbLimites_, adbSalvarBkp_,
                                                                     adbRestaurarBkp_, btnGases_, btnOpacidade_, adbNOx_,
                                                                     adbTeclado_, adbOk_, adbCancel_}) {
    b->setText(texto(b->objectName().toLatin1().constData()));
  }
  // Set apart from the loops because the key, pnlLogo, differs from the label's object name.
  lblPnlLogo_->setText(texto("pnlLogo"));
}

// Places the tabs and the two bar buttons from the current sizes, so it can be called again after
// any change of size. With the initial 760 by 500 panel the tabs start at (12, 36) and measure 736
// by 452.
void TfrmConfiguracoes::Dispoe() {
  pagConfig_->setGeometry(kBordaConfiguracoes, kTopoConfiguracoes, pnlControle().width() - 2 * kBordaConfiguracoes,
                          pnlControle().height() - kTopoConfiguracoes - kBordaConfiguracoes);
  if (TSmoothPanel* barra = pnlBarra()) {
    const int topo = (barra->height() - kBotaoAlturaConfiguracoes) / 2;
    // Counted from the right edge: Cancel starts 142 pixels from it (12 + 130) and Ok 284, which
    // leaves a gap of 12 between them.
    adbCancel_->move(barra->width() - kBordaConfiguracoes - kBotaoLarguraConfiguracoes, topo);
    adbOk_->move(barra->width() - 2 * (kBordaConfiguracoes + kBotaoLarguraConfiguracoes), topo);
  }
}

void TfrmConfiguracoes::showEvent(QShowEvent* event) {
  TConfGeral& conf = TConfGeral::GI();
  const TPaginaConfig pagina = services::configuracao::PaginaAoMostrar(conf.Regional().Idioma, paginaPedida_);
  // The enum value is used directly as a tab index, so the constructor must add the pages in the
  // order of TPaginaConfig.
  pagConfig_->setCurrentIndex(static_cast<int>(pagina));
  // Reads the configuration again and selects the stored regulation, so a choice that was not
  // confirmed does not survive hiding and showing the window.
  MontaListaNormas();
  grpNOx_->setVisible(conf.Equipamento() == TEquipamento::eqK7);
  TJanelaSecundaria::showEvent(event);
  // Done after the base class has handled the event, so the positions follow the size the window
  // has by then.
  Dispoe();
}

void TfrmConfiguracoes::resizeEvent(QResizeEvent* event) {
  TJanelaSecundaria::resizeEvent(event);
  Dispoe();
}

// Serves the logo and every field made by NovoCampo. A release on the logo is consumed; one on a
// field opens the keyboard and is then passed on, so the field still handles its own click.
bool TfrmConfiguracoes::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonRelease) {
    if (objeto == pnlLogo_ || objeto == imgLogo_) {
      EscolheLogotipo();
      return true;
    }
    if (auto* campo = qobject_cast<QLineEdit*>(objeto)) {
      // FrmTeclado can return null; the field then simply works without the on-screen keyboard.
      if (TfrmTeclado* teclado = FrmTeclado()) teclado->Open(campo);
    }
  }
  return TJanelaSecundaria::eventFilter(objeto, evento);
}

void TfrmConfiguracoes::CarregaOficina() {
  TConfGeral& conf = TConfGeral::GI();
  const domain::TDadosOficina oficina = config::LerDadosOficina(conf.IniEmpresa());
  ledOficina_->setText(QString::fromStdString(oficina.Nome));
  ledEndereco_->setText(QString::fromStdString(oficina.Endereco));
  ledOutros_->setText(QString::fromStdString(oficina.Informacoes));
  // The configuration keeps only the file name; the picture is looked for in the installation's
  // imgs folder.
  const std::string logo = paths::Resolve(conf.DirInstalacao() + "\\imgs\\" + oficina.Logotipo);
  // A file that exists but cannot be read as a picture is treated like a missing one: the caption
  // appears, and the empty arquivoLogo_ makes GravaLogotipo leave the logo alone.
  if (!fs::FileExists(logo) || !CarregaImagemLogo(logo)) {
    imgLogo_->clear();
    PintaTextoDoPainel(*lblPnlLogo_, Qt::white);
    arquivoLogo_.clear();
  }
}

// Loads the picture before touching any state, so a false return leaves the previous picture,
// caption colour and path as they were. EscolheLogotipo relies on this. The path is remembered,
// but nothing is copied until Ok.
bool TfrmConfiguracoes::CarregaImagemLogo(const std::string& caminho) {
  const QPixmap figura(QString::fromStdString(caminho));
  if (figura.isNull()) return false;
  // Scaled to fit the area without distortion: a 560 by 120 picture becomes 280 by 60 and is
  // centred by the label's alignment.
  imgLogo_->setPixmap(figura.scaled(kTamanhoLogo, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  PintaTextoDoPainel(*lblPnlLogo_, Qt::black);
  arquivoLogo_ = caminho;
  return true;
}

// With no equipment configured its data is not requested; the three fields are left blank and
// disabled.
void TfrmConfiguracoes::CarregaEquipamento() {
  TConfGeral& conf = TConfGeral::GI();
  const bool configurado = conf.Equipamento() != TEquipamento::eqNil;
  const domain::TDadosEquip dados = configurado ? conf.DadosEquip() : domain::TDadosEquip{};
  edtPEF_->setText(QString::fromStdString(dados.PEF));
  edtNrSerial_->setText(QString::fromStdString(dados.NrSerie));
  edtHomologacao_->setText(QString::fromStdString(dados.Homologacao));
  for (QLineEdit* e : {edtPEF_, edtNrSerial_, edtHomologacao_}) e->setEnabled(configurado);
}

void TfrmConfiguracoes::MontaListaNormas() {
  TConfGeral& conf = TConfGeral::GI();
  conf.ReadConf();
  // Clearing and refilling would otherwise fire currentIndexChanged for passing selections. As the
  // final selection is silenced too, MostraNorma is called explicitly at the end.
  const QSignalBlocker bloqueio(cbxNormas_);
  cbxNormas_->clear();
  for (const domain::TNorma& norma : conf.Normas()) {
    // The directory travels with each item as its data, which lets Ok identify the regulation by
    // directory and not by its position in the list.
    cbxNormas_->addItem(QString::fromStdString(norma.Descricao), QString::fromStdString(norma.Diretorio));
  }
  const int atual = services::configuracao::IndiceNormaAtual(conf.Normas(), conf.Regional().NormaAtual.Diretorio);
  cbxNormas_->setCurrentIndex(atual);
  MostraNorma(atual);
}

// Expects the combo to list the regulations in the order of Normas(). An index outside the list,
// such as -1 when nothing is selected, shows an empty regulation: blank texts and both boxes
// unticked.
void TfrmConfiguracoes::MostraNorma(int indice) {
  const domain::TArrayNormas& normas = TConfGeral::GI().Normas();
  const bool valida = indice >= 0 && indice < static_cast<int>(normas.size());
  const domain::TNorma vazia;
  const domain::TNorma& norma = valida ? normas[indice] : vazia;
  memExtra_->setPlainText(QString::fromStdString(norma.Extra));
  ledPais_->setText(QString::fromStdString(norma.Pais));
  ckbGases_->setChecked(norma.eqK7);
  ckbOpacidade_->setChecked(norma.eqOpacimetro);
}

void TfrmConfiguracoes::ColoreChave(TSmoothButton& botao, bool ligado) {
  const services::TBotao& cores = TLayout::GI().PageControl().Botoes;
  botao.SetColor(CorQt(ligado ? cores.ColorSelected : cores.ColorNotSelected));
  botao.SetAlternancia(true);
  botao.SetLigado(ligado);
  botao.setProperty("ligado", ligado);
}

// Redraws all four switches from the configuration. Each handler that changes one ends here,
// whether or not its write succeeded.
void TfrmConfiguracoes::ColoreChaves() {
  const TConfGeral& conf = TConfGeral::GI();
  ColoreChave(*adbNOx_, conf.NOxEnabled());
  ColoreChave(*adbTeclado_, conf.TecladoVirtual());
  ColoreChave(*btnGases_, conf.GetReconhecerEquip(TEquipamento::eqK7));
  ColoreChave(*btnOpacidade_, conf.GetReconhecerEquip(TEquipamento::eqOpacimetro));
}

void TfrmConfiguracoes::AlternaReconhecimento(TEquipamento este, TEquipamento outro) {
  TConfGeral& conf = TConfGeral::GI();
  const bool ligado = conf.GetReconhecerEquip(este);
  // When the change is not allowed, the && stops before the write: nothing is stored and no
  // message appears. The error is shown only when an allowed change could not be written.
  if (services::configuracao::PodeAlternarReconhecimento(ligado, conf.GetReconhecerEquip(outro)) &&
      !conf.SetReconhecerEquip(este, !ligado)) {
    Mensagem("msgFalhaGravacaoConfig", "\r" + conf.IniConfOpcoes(), kMsgErro, 0);
  }
  ColoreChaves();
}

void TfrmConfiguracoes::EscolheLogotipo() {
  const std::string lembrado = arquivoLogo_;
  // Left empty while the picker is open. A successful load sets the new path; on a cancelled
  // choice or an unreadable picture the remembered one is put back, so it again matches the
  // picture on screen.
  arquivoLogo_.clear();
  const std::optional<std::string> escolha = acoes_.escolheImagem();
  if (escolha && CarregaImagemLogo(*escolha)) return;
  if (escolha) Mensagem("msgFalhaLogotipo", "\r" + *escolha, kMsgErro, 0);
  arquivoLogo_ = lembrado;
}

// Only informs: the tab still opens, with its fields disabled by CarregaEquipamento.
void TfrmConfiguracoes::TabClicada(int indice) {
  if (pagConfig_->widget(indice) == pgtEquipamento_ && TConfGeral::GI().Equipamento() == TEquipamento::eqNil) {
    Mensagem("msgEquipNConfigurado_ConfEquip", "", kMsgInfo, 0);
  }
}

void TfrmConfiguracoes::SalvarBackup() {
  TConfGeral& conf = TConfGeral::GI();
  // The button was enabled from an earlier look at the folder, so the index is checked again
  // before the operator is asked to confirm.
  if (!fs::FileExists(paths::Resolve(conf.DirResultados() + "\\indice.xml"))) return;
  if (Mensagem("msgBackup", "", kMsgConfirmacao, kBotoesOkCancel) != kIdOkConfiguracoes) return;
  backup::ResultsBackup backups = acoes_.backups();
  // The failure message comes from the callback and the success message from the true result, so
  // the operator sees one or the other.
  if (SalvaBackupDoOperador(backups, "TfrmConfiguracoes.SalvarBackup", &tradutor_, [this](const std::string& texto) {
        Mensagem("msgFalhaBackup", "\r" + texto, kMsgErro, 0);
      })) {
    Mensagem("msgBackupOk", "", kMsgInfo, 0);
  }
}

void TfrmConfiguracoes::RestaurarBackup() {
  backup::ResultsBackup backups = acoes_.backups();
  // The backup is chosen first and confirmed afterwards; leaving either step ends here with the
  // results untouched.
  const std::optional<std::string> escolha = acoes_.escolheRestauracao(backups.ReadDatasBakup());
  if (!escolha) return;
  if (Mensagem("msgRestaurarBackup", "", kMsgConfirmacao, kBotoesOkCancel) != kIdOkConfiguracoes) return;
  std::vector<std::string> avisos;
  if (RestauraBackupDoOperador(
          backups, *escolha, "TfrmConfiguracoes.RestaurarBackup", &tradutor_,
          [this](const std::string& texto) { Mensagem("msgFalhaRestauracao", "\r" + texto, kMsgErro, 0); }, avisos)) {
    std::string extra;
    // Each notice starts with a carriage return to stand on its own line under the message:
    // notices a and b give "\ra\rb". With no notices the extra text is empty.
    for (const std::string& aviso : avisos) extra += "\r" + aviso;
    Mensagem("msgRestauracaoOk", extra, kMsgInfo, 0);
  }
  adbSalvarBkp_->setEnabled(fs::FileExists(paths::Resolve(TConfGeral::GI().DirResultados() + "\\indice.xml")));
}

// Has three outcomes that Ok must tell apart: no value when there is no logo to store, an empty
// string when reading or writing the file failed, and otherwise the file name to put in the
// configuration.
std::optional<std::string> TfrmConfiguracoes::GravaLogotipo() {
  if (arquivoLogo_.empty() || !fs::FileExists(arquivoLogo_)) return std::nullopt;
  const std::string nome = services::configuracao::NomeLogotipo(arquivoLogo_);
  const std::string destino = paths::Resolve(TConfGeral::GI().DirInstalacao() + "\\imgs\\" + nome);
  // The logo loaded at start is already in the imgs folder, so its name is returned without
  // copying the file onto itself.
  if (destino == arquivoLogo_) return nome;
  // The chosen file's own bytes: the picture keeps its format and quality.
  const std::optional<std::string> bytes = fs::ReadWholeFile(arquivoLogo_);
  if (!bytes || !fs::WriteFileAtomic(destino, *bytes)) return std::string();
  // From here on the stored copy is the current logo. If Ok stops on another failure and is
  // pressed again, source and destination match and nothing is copied twice.
  arquivoLogo_ = destino;
  return nome;
}

// Gathers the controls, stores the logo, then the settings, and closes with 1 only if nothing
// failed. The logo goes first because the name it is stored under is part of what
// GravaConfiguracao receives.
void TfrmConfiguracoes::Ok() {
  TConfGeral& conf = TConfGeral::GI();
  const std::string idioma = silCombo_->currentText().toStdString();

  services::configuracao::TEscolhasConfig escolhas;
  escolhas.idioma = idioma;
  // With no regulation selected, indiceNorma keeps its initial value. Otherwise the position is
  // looked up again from the directory held in the item.
  if (cbxNormas_->currentIndex() >= 0) {
    escolhas.indiceNorma =
        services::configuracao::IndiceNormaAtual(conf.Normas(), cbxNormas_->currentData().toString().toStdString());
  }
  escolhas.oficinaNome = TextoCampo(*ledOficina_);
  escolhas.oficinaEndereco = TextoCampo(*ledEndereco_);
  escolhas.oficinaOutros = TextoCampo(*ledOutros_);
  escolhas.dadosEquip = {TextoCampo(*edtPEF_), TextoCampo(*edtNrSerial_), TextoCampo(*edtHomologacao_)};

  std::vector<std::string> falhas;
  const std::optional<std::string> logotipo = GravaLogotipo();
  // A value that is present but empty means the copy failed. The target path joins the failures
  // and the logo choice stays unset, but the remaining settings are still stored.
  if (logotipo && logotipo->empty()) {
    falhas.push_back(conf.DirInstalacao() + "\\imgs\\" + services::configuracao::NomeLogotipo(arquivoLogo_));
  } else {
    escolhas.logotipo = logotipo;
  }
  const services::configuracao::TResultadoGravacao resultado = services::configuracao::GravaConfiguracao(conf, escolhas);
  // Every open window switches to the language now stored, so that what they read from the
  // configuration while they retranslate (titles, msgs.ini texts) is in that language too.
  services::Dispatcher().SetIdioma(conf.Regional().Idioma);
  falhas.insert(falhas.end(), resultado.falhas.begin(), resultado.falhas.end());
  if (!falhas.empty()) {
    // Nothing typed is lost: the window stays open so that the operator can try again or cancel.
    std::string lista;
    for (const std::string& f : falhas) lista += "\r" + f;
    // Every entry was added with a carriage return before it; the log text drops the first one.
    // The list has at least one entry here, so there is a character to skip.
    services::TLog::GetInstance().AdicionaLog({"TfrmConfiguracoes.Ok"}, {lista.substr(1)});
    Mensagem("msgFalhaGravacaoConfig", lista, kMsgErro, 0);
    return;
  }
  // The settings are stored; answers of the previous regulation that stay are said, not hidden.
  for (const std::string& arquivo : resultado.naoRemovidos) {
    services::TLog::GetInstance().AdicionaLog({"TfrmConfiguracoes.Ok"}, {"não removido: " + arquivo});
    Mensagem("msgFalhaRemocaoConfig", "\r" + arquivo, kMsgErro, 0);
  }
  // The options screens run one after another while this window is still open, and only after the
  // settings were stored without failures.
  for (const std::string& node : resultado.nodes) acoes_.executaTelaOpcoes(node);
  done(1);
}

// Returns the code given to done: 1 after Ok has stored everything, 2 after Cancel. The window
// lives on the stack and is destroyed on return, so nothing of it may be kept by the caller.
int ExecutaConfiguracao(QWidget* dono, TfrmConfiguracoes::TPaginaConfig pagina) {
  TfrmConfiguracoes janela(dono, pagina);
  return janela.exec();
}

// The window's own messages pass through here, so replacing acoes_.mostraMensagem changes how all
// of them are shown and answered.
uint32_t TfrmConfiguracoes::Mensagem(const std::string& chave, const std::string& extra, int tipo, uint32_t flags) {
  return acoes_.mostraMensagem(chave, extra, tipo, flags);
}

}  // namespace fumetra::ui
