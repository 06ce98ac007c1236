/*
 * Builds a modal option screen from a description and keeps its widgets in step with modelo_,
 * which holds the answers. The caller sets the language and files first; the first showEvent then
 * queues IniciaTela, which lets the model read them and creates, colours and fills the controls.
 * Button clicks go to the model and, except for the up/down buttons, Executa applies the TEfeito
 * it returns. Typed text reaches the model through TextoAlterado, while sincronizando_ keeps the
 * screen's own writes from going back there. An application-wide event filter handles Enter,
 * Escape, refused keys and the on-screen keyboard.
 */
#include "options/frm_opcoes.h"

#include <QApplication>
#include <QDate>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <memory>

#include "config/conf_geral.h"
#include "dialogs/mostra_mensagem.h"
#include "keyboard/frm_teclado.h"
#include "layout/aplica_cores.h"
#include "layout/geometria_janelas.h"
#include "layout/layout.h"
#include "log/log.h"
#include "options/limite_texto.h"
#include "options/painel_alinhado.h"
#include "paths/path_resolver.h"
#include "text/case_fold.h"

namespace fumetra::ui {
namespace {

using namespace services::opcoes;

constexpr int kMargemEsquerda = 10, kMargemTopo = 40, kMargemDireita = 10, kMargemBase = 10;
constexpr int kAlturaBarraOpcoes = 66;
// The three buttons stand 10 pixels apart (10 + 180 + 10 = 200, 200 + 180 + 10 = 390), and 5 + 56
// + 5 fills the bar height of 66. A change to one of these numbers needs the others checked.
constexpr int kLarguraBotaoBarra = 180, kAlturaBotaoBarra = 56, kTopoBotaoBarra = 5;
constexpr int kEsquerdaVoltar = 10, kEsquerdaProximo = 200, kEsquerdaCancelar = 390;
// A new panel that is not docked keeps the size of a freshly created panel.
constexpr TGeometria kPainelSolto{0, 0, 185, 41};

// The station's on-screen keyboard, when one exists (it opens only while switched on).
void AbreTecladoDaEstacao(QWidget* campo, QWidget* mover) {
  TfrmTeclado* teclado = FrmTeclado();
  if (!teclado) return;
  if (mover) {
    teclado->Open(campo, mover);
  } else {
    teclado->Open(campo);
  }
}

// One opener shared by all option screens. It may be replaced by an empty function, so test it
// before calling, as eventFilter does.
std::function<void(QWidget*, QWidget*)>& AbreTeclado() {
  static std::function<void(QWidget*, QWidget*)> abre = AbreTecladoDaEstacao;
  return abre;
}

QString TextoOpcao(const std::string& utf8) { return QString::fromStdString(utf8); }

// Line breaks as the text widgets hold them (LF).
QString TextoComQuebras(const std::string& texto) {
  return TextoOpcao(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Typed text enters an upper-case field in upper case.
class TValidadorMaiusculas : public QValidator {
 public:
  using QValidator::QValidator;
  // QLineEdit takes over the text as the validator changed it. The answer is Acceptable for every
  // text, so this converts typing and never refuses it.
  State validate(QString& texto, int&) const override {
    texto = texto.toUpper();
    return Acceptable;
  }
};

QFont FonteArial(int tamanho) { return QFont(QStringLiteral("Arial"), tamanho, QFont::Bold); }

TSmoothButton* BotaoBarra(TSmoothPanel& barra, const char* nome, const char* caption, int esquerda) {
  auto* botao = new TSmoothButton(QString::fromUtf8(caption), &barra, QString::fromLatin1(nome));
  botao->setGeometry(esquerda, kTopoBotaoBarra, kLarguraBotaoBarra, kAlturaBotaoBarra);
  // In a dialog an auto-default button would answer Enter by itself; here Enter belongs to
  // eventFilter, which may have to leave it alone.
  botao->setAutoDefault(false);
  return botao;
}

}  // namespace

// Takes effect for the whole process, including a screen already open. An empty function stops
// text fields from opening a keyboard.
void TfrmOpcoes::SetAbreTeclado(std::function<void(QWidget* campo, QWidget* mover)> abre) { AbreTeclado() = std::move(abre); }

TfrmOpcoes::TfrmOpcoes(QWidget* parent) : TJanelaSecundaria(parent, QStringLiteral("frmOpcoes"), {false, 0}) {
  TSmoothPanel& painel = pnlControle();
  pnlObj_ = new TPainelAlinhado(&painel, QString::fromLatin1(kPnlObj), {TAlinhamento::Client, {}});
  pnlBarra_ = new TSmoothPanel(&painel, QString::fromLatin1(kPnlBarra));
  adbVoltar_ = BotaoBarra(*pnlBarra_, kAdbVoltar, "&Voltar", kEsquerdaVoltar);
  adbProximo_ = BotaoBarra(*pnlBarra_, kAdbProximo, "&Próximo", kEsquerdaProximo);
  adbCancelar_ = BotaoBarra(*pnlBarra_, kAdbCancelar, "&Cancelar", kEsquerdaCancelar);
  connect(adbVoltar_, &QPushButton::clicked, this, [this] { Executa(modelo_.Voltar()); });
  connect(adbProximo_, &QPushButton::clicked, this, [this] { Executa(modelo_.Proximo()); });
  connect(adbCancelar_, &QPushButton::clicked, this, [this] { Executa(modelo_.Cancelar()); });

  tmrErro_ = new QTimer(this);
  tmrErro_->setObjectName(QStringLiteral("tmrErro"));
  tmrErro_->setSingleShot(true);
  tmrErro_->setInterval(1);
  // Closes a screen whose description could not be started, with the same result as Cancel.
  // IniciaTela starts this timer after it has shown the notices.
  connect(tmrErro_, &QTimer::timeout, this, [this] { done(kResultadoCancelar); });

  const services::TBotao& botoes = TLayout::GI().BotoesJanela();
  corSelecionado_ = CorQt(botoes.ColorSelected);
  corNSelecionado_ = CorQt(botoes.ColorNotSelected);
  mostraAviso_ = [](const std::string& texto) { MostraMensagem(texto, "", kMsgErro, nullptr, 0); };

  // The starting width is 390 + 180 + 20 + 10 = 600, which leaves a bar of 580: just enough for
  // the last button and a margin of 10. It stays in force when the description gives no width.
  painel.resize(kEsquerdaCancelar + kLarguraBotaoBarra + 2 * kMargemEsquerda + kMargemDireita, 300);
  // Called directly, because the panel's resize filter is installed only further down.
  DispoeControle();
  AplicaLayoutTela();
  painel.installEventFilter(this);
  // Filtering at the application lets the screen see a key before the focused child uses it. It
  // also brings in events of other windows, which eventFilter has to sort out.
  qApp->installEventFilter(this);
}

TfrmOpcoes::~TfrmOpcoes() = default;

void TfrmOpcoes::SetIdioma(const std::string& idioma) { idioma_ = SiglaIdiomaTela(idioma); }

// The folder and the file are joined as they are, so xmlConfig must bring its own leading
// separator when a folder is given. Call this before the screen is shown, since IniciaTela reads
// these fields only once.
void TfrmOpcoes::SetInfoFile(const std::string& pathNorma, const std::string& xmlConfig, const std::string& node,
                             const std::string& iniResp) {
  pathNorma_ = pathNorma;
  xmlConfig_ = pathNorma + xmlConfig;
  node_ = node;
  iniResp_ = iniResp;
}

// Adds the fuel file, which lies under the same folder; the shorter form leaves iniComb_ as it
// was.
void TfrmOpcoes::SetInfoFile(const std::string& pathNorma, const std::string& xmlConfig, const std::string& iniComb,
                             const std::string& node, const std::string& iniResp) {
  SetInfoFile(pathNorma, xmlConfig, node, iniResp);
  iniComb_ = pathNorma + iniComb;
}

void TfrmOpcoes::showEvent(QShowEvent* event) {
  TJanelaSecundaria::showEvent(event);
  // A window can be shown more than once, but a second build would create all the controls again.
  if (iniciada_) return;
  iniciada_ = true;
  // Waits for the event loop, so the screen is built after the show event has finished and notices
  // do not open inside it.
  QTimer::singleShot(0, this, [this] { IniciaTela(); });
}

void TfrmOpcoes::IniciaTela() {
  AjustaAoRetanguloTrabalho(*this);
  // A path that was not set stays empty instead of being resolved into some folder.
  const auto nativo = [](const std::string& armazenado) { return armazenado.empty() ? std::string() : paths::Resolve(armazenado); };
  TOrigemTela origem;
  origem.ArquivoXml = nativo(xmlConfig_);
  origem.Node = node_;
  origem.Idioma = idioma_;
  origem.PathNorma = pathNorma_;
  origem.IniComb = nativo(iniComb_);
  origem.IniResp = nativo(iniResp_);
  origem.DirImagens = paths::Resolve(config::TConfGeral::GI().DirInstalacao() + "\\imgs");
  origem.AnoAtual = QDate::currentDate().year();

  const TEfeito efeito = modelo_.Inicia(origem);
  // Nothing has been built at this point, so the notices are shown and the timer ends the dialog
  // once control is back in the event loop.
  if (efeito.Fechar) {
    for (const std::string& aviso : efeito.Avisos) mostraAviso_(aviso);
    tmrErro_->start();
    return;
  }
  CriaControles();
  // The constructor coloured only the fixed parts; this second pass comes after the described
  // controls exist. Sincroniza follows it so that the colours of selected and unselected buttons
  // go on last.
  AplicaLayoutTela();
  Sincroniza();
  for (const std::string& aviso : efeito.Avisos) mostraAviso_(aviso);
  // The screen stays usable with what was built; the operator is told that it is incomplete.
  if (efeito.Falha) {
    services::TLog::GetInstance().AdicionaLog({"Tela de opções", "Descrição", "Falha"}, {node_, origem.ArquivoXml, *efeito.Falha});
    mostraAviso_(std::string(kAvisoDescricao) + " \"" + node_ + "\": " + *efeito.Falha);
  }
  Foca(efeito.Foco);
}

void TfrmOpcoes::CriaControles() {
  const TTelaDescrita& tela = modelo_.Tela();
  TSmoothPanel& painel = pnlControle();
  painel.SetCaption(TextoOpcao(tela.Titulo));
  // A size missing from the description keeps the current one, 600 by 300 from the constructor.
  painel.resize(tela.Largura.value_or(painel.width()), tela.Altura.value_or(painel.height()));
  if (tela.CaptionVoltar) adbVoltar_->setText(TextoOpcao(*tela.CaptionVoltar));
  if (tela.CaptionProximo) adbProximo_->setText(TextoOpcao(*tela.CaptionProximo));
  if (tela.CaptionCancelar) adbCancelar_->setText(TextoOpcao(*tela.CaptionCancelar));
  adbVoltar_->setVisible(tela.VoltarVisivel);
  adbProximo_->setVisible(tela.ProximoVisivel);
  adbCancelar_->setVisible(tela.CancelarVisivel);
  // Without Cancel, Next moves from 200 to 390 and takes its place at the end of the bar.
  if (!tela.CancelarVisivel) adbProximo_->move(kEsquerdaCancelar, kTopoBotaoBarra);
  if (!tela.GlyphProximo.empty()) {
    adbProximo_->setIcon(QIcon(TextoOpcao(tela.GlyphProximo)));
    adbProximo_->setIconSize(QSize(kAlturaBotaoBarra - 16, kAlturaBotaoBarra - 16));
  }

  std::vector<TPainelAlinhado*> criados;
  for (const TPainel& p : tela.Paineis) {
    // Finds the fixed parts and whatever this loop has already registered, so a parent must come
    // before its children in Paineis. An unknown or empty parent name puts the panel into pnlObj_.
    QWidget* pai = Controle(p.Pai);
    if (!pai) pai = pnlObj_;
    TFilhoAlinhado alinhamento{p.Alinhamento, kPainelSolto};
    // A docked panel takes only one measure from the description and the other from kPainelSolto:
    // docked left with a width of 300 it starts as 300 by 41.
    if (p.Alinhamento == TAlinhamento::Top) alinhamento.Geometria.height = p.Altura;
    if (p.Alinhamento == TAlinhamento::Left) alinhamento.Geometria.width = p.Largura;
    auto* novo = new TPainelAlinhado(pai, TextoOpcao(p.Nome), alinhamento);
    novo->SetBordaDireita(p.BordaDireita);
    if (!p.Titulo.empty()) novo->SetTitulo(TextoOpcao(p.NomeTitulo), TextoOpcao(p.Titulo));
    // Names are stored case-folded, as Controle looks them up, and a later control of the same
    // name replaces the earlier entry. Unnamed ones stay out, so an empty name finds nothing.
    if (!p.Nome.empty()) porNome_[text::FoldCase(p.Nome)] = novo;
    criados.push_back(novo);
    if (p.Grupo < 0) continue;
    const std::vector<TObj>& objs = tela.Grupos[static_cast<size_t>(p.Grupo)].Objs;
    for (size_t i = 0; i < objs.size(); ++i) {
      QWidget* controle = CriaControle(objs[i], *novo);
      // Must directly follow CriaControle: the control's signal handlers already hold the index
      // that this entry will get. Adding anything to controles_ in between would tie the clicks to
      // the wrong object.
      controles_.push_back({{p.Grupo, static_cast<int>(i)}, controle});
      if (!objs[i].Nome.empty()) porNome_[text::FoldCase(objs[i].Nome)] = controle;
    }
  }
  DispoeControle();
  pnlObj_->Dispoe();
  // Parents were created before their children, so this order settles the outer panels first.
  for (TPainelAlinhado* p : criados) p->Dispoe();
  AlargaParaMostrarTudo(criados);
  for (TPainelAlinhado* p : criados) p->show();
  // Centred only now, because the widening above may have changed the panel's width.
  const services::TPonto canto = services::CentraPainel(width(), height(), painel.width(), painel.height());
  painel.move(canto.x, canto.y);
}

void TfrmOpcoes::AlargaParaMostrarTudo(const std::vector<TPainelAlinhado*>& paineis) {
  // A description narrower than its bar would hide the bar's last button, and one narrower than a
  // group title would cut it: the panel grows (within the window) to show both whole.
  int falta = 0;
  for (const TSmoothButton* botao : {adbVoltar_, adbProximo_, adbCancelar_}) {
    // isHidden asks for the button's own state, whatever its parents show. With Cancel ending at
    // pixel 569, the bar needs 569 + 1 + 10 = 580; a panel of 500 has a bar of 480, so 100 are
    // missing.
    if (!botao->isHidden()) falta = std::max(falta, botao->geometry().right() + 1 + kMargemEsquerda - pnlBarra_->width());
  }
  for (const TPainelAlinhado* p : paineis) falta = std::max(falta, p->FaltaTitulo());
  if (falta <= 0) return;
  TSmoothPanel& painel = pnlControle();
  // The limit is never below the present width, so the panel can only grow: from 500 it reaches
  // 600 if the window is at least 620 wide, and otherwise stops 20 short of the window.
  const int maxima = std::max(painel.width(), width() - 2 * kMargemEsquerda);
  painel.resize(std::min(painel.width() + falta, maxima), painel.height());
  DispoeControle();
  pnlObj_->Dispoe();
  for (TPainelAlinhado* p : paineis) p->Dispoe();
}

QWidget* TfrmOpcoes::CriaControle(const TObj& obj, QWidget& painel) {
  // The control's entry is added right after it is made.
  const size_t indice = controles_.size();
  // The handlers look up the reference when they run, since the entry does not exist yet while the
  // control is being made.
  const auto refAtual = [this, indice] { return controles_[indice].ref; };
  QWidget* controle = nullptr;
  // The widget type made for each class is what Sincroniza and TeclaPermitida later cast to, so
  // the switches must change together. A new class needs a case here, because the code after the
  // switch uses controle without a null check.
  switch (obj.Classe) {
    case TClasseObj::TBtn:
    case TClasseObj::TCombust: {
      auto* botao = new TSmoothButton(TextoComQuebras(obj.Caption), &painel);
      botao->setFont(FonteArial(12));
      botao->SetFontColor(Qt::black);
      connect(botao, &QPushButton::clicked, this, [this, refAtual] { Executa(modelo_.BotaoClick(refAtual())); });
      controle = botao;
      break;
    }
    case TClasseObj::TBtnUpDown: {
      auto* botao = new TSmoothButton(QString(), &painel);
      botao->setIcon(QIcon(TextoOpcao(obj.Glyph)));
      // The icon leaves 4 pixels free on each side, so a button of 48 by 40 gets one of 40 by 32;
      // very small buttons stop at zero.
      botao->setIconSize(QSize(std::max(0, obj.Geometria.width - 8), std::max(0, obj.Geometria.height - 8)));
      // Only the shown values are refreshed here; this click brings no notice, focus change or
      // closing.
      connect(botao, &QPushButton::clicked, this, [this, refAtual] {
        modelo_.UpDownClick(refAtual());
        Sincroniza();
      });
      controle = botao;
      break;
    }
    case TClasseObj::TEdt_Int: {
      auto* campo = new QLineEdit(&painel);
      campo->setAlignment(Qt::AlignCenter);
      campo->setReadOnly(obj.SomenteLeitura);
      controle = campo;
      break;
    }
    case TClasseObj::TEdt_Str: {
      auto* campo = new QLineEdit(&painel);
      campo->setAlignment(Qt::AlignCenter);
      // Zero or less means that the description sets no limit, and the field keeps Qt's default.
      if (obj.MaxLength > 0) campo->setMaxLength(obj.MaxLength);
      if (obj.Maiusculas) campo->setValidator(new TValidadorMaiusculas(campo));
      connect(campo, &QLineEdit::textChanged, this, [this, refAtual](const QString& texto) {
        if (!sincronizando_) modelo_.TextoAlterado(refAtual(), texto.toStdString());
      });
      controle = campo;
      break;
    }
    case TClasseObj::TMemoStr: {
      auto* memo = new QPlainTextEdit(&painel);
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      memo->setReadOnly(obj.SomenteLeitura);
      const size_t maximo = obj.MaxLength > 0 ? static_cast<size_t>(obj.MaxLength) : 0;
      // The text as last accepted, so that a change past the limit keeps what was there.
      auto aceito = std::make_shared<std::u16string>();
      connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, maximo, refAtual, aceito] {
        // The text and the cursor position are both counted in UTF-16 units, so they can be used
        // together when the text is cut.
        const std::u16string texto = memo->toPlainText().toStdU16String();
        const auto cursor = static_cast<size_t>(std::max(0, memo->textCursor().position()));
        const TTextoLimitado limitado = LimitaTexto(*aceito, texto, cursor, maximo);
        *aceito = limitado.Texto;
        if (limitado.Cortado) {
          memo->setPlainText(QString::fromStdU16String(limitado.Texto));  // emits textChanged again, within the limit
          // setPlainText puts the cursor back at the start, so it is set again to the place that
          // LimitaTexto worked out.
          QTextCursor cursor = memo->textCursor();
          cursor.setPosition(static_cast<int>(limitado.Cursor));
          memo->setTextCursor(cursor);
          AvisaTextoCheio(maximo);
          // The nested textChanged has already passed through this handler with the shortened
          // text, so it must not be reported a second time.
          return;
        }
        if (!sincronizando_) modelo_.TextoAlterado(refAtual(), memo->toPlainText().toStdString());
      });
      controle = memo;
      break;
    }
  }
  if (obj.Classe == TClasseObj::TEdt_Int || obj.Classe == TClasseObj::TEdt_Str || obj.Classe == TClasseObj::TMemoStr) {
    controle->setFont(FonteArial(obj.TamanhoFonte));
  }
  if (auto* botao = qobject_cast<QPushButton*>(controle)) botao->setAutoDefault(false);
  controle->setObjectName(TextoOpcao(obj.Nome));
  controle->setGeometry(obj.Geometria.left, obj.Geometria.top, obj.Geometria.width, obj.Geometria.height);
  controle->show();
  return controle;
}

void TfrmOpcoes::AplicaLayoutTela() {
  AplicaLayout();
  const TLayout& layout = TLayout::GI();
  pnlObj_->setPalette([&] {
    QPalette paleta = pnlObj_->palette();
    paleta.setColor(QPalette::Window, CorQt(layout.Janelas().Color));
    return paleta;
  }());
  AplicaCorPainel(layout.BarraJanelas(), *pnlBarra_);
  AplicaCorBotoes(*pnlBarra_, layout.BotoesBarra());
}

void TfrmOpcoes::Sincroniza() {
  // While this is set, the text handlers do not report to the model, so values written from the
  // model are not taken for typing.
  sincronizando_ = true;
  for (const TControle& c : controles_) {
    const TObj& obj = modelo_.Obj(c.ref);
    switch (obj.Classe) {
      case TClasseObj::TBtn:
      case TClasseObj::TBtnUpDown:
      case TClasseObj::TCombust:
        // A button marked Layout is skipped and keeps the colour it has.
        if (obj.Cor != TCorBotao::Layout) {
          static_cast<TSmoothButton*>(c.widget)->SetColor(obj.Cor == TCorBotao::Selecionado ? corSelecionado_
                                                                                            : corNSelecionado_);
        }
        break;
      case TClasseObj::TEdt_Int: {
        auto* campo = static_cast<QLineEdit*>(c.widget);
        const QString valor = QString::number(obj.ValorInt);
        // Written only when different, because setText would move the cursor to the end.
        if (campo->text() != valor) campo->setText(valor);
        break;
      }
      case TClasseObj::TEdt_Str: {
        auto* campo = static_cast<QLineEdit*>(c.widget);
        if (campo->text().toStdString() != obj.Texto) campo->setText(TextoOpcao(obj.Texto));
        break;
      }
      case TClasseObj::TMemoStr: {
        auto* memo = static_cast<QPlainTextEdit*>(c.widget);
        // The memo returns its text with LF breaks. Without the same conversion here, a text with
        // CRLF would differ at each pass and be written again, losing the cursor.
        const QString texto = TextoComQuebras(obj.Texto);
        if (memo->toPlainText() != texto) memo->setPlainText(texto);
        break;
      }
    }
  }
  sincronizando_ = false;
}

// The widgets are brought up to date before the notices, so the operator sees the new state behind
// them. Closing comes last, since done ends the modal loop with the value in Fechar.
void TfrmOpcoes::Executa(const TEfeito& efeito) {
  Sincroniza();
  for (const std::string& aviso : efeito.Avisos) mostraAviso_(aviso);
  Foca(efeito.Foco);
  if (efeito.Fechar) done(*efeito.Fechar);
}

// Keeps the bar at the bottom and gives pnlObj_ the rest. A panel of 600 by 300 gets a bar of 580
// by 66 at y 224 and an area of 580 by 184 at y 40; sizes stop at zero when the panel is too
// small.
void TfrmOpcoes::DispoeControle() {
  const TSmoothPanel& painel = pnlControle();
  const int largura = std::max(0, painel.width() - kMargemEsquerda - kMargemDireita);
  pnlBarra_->setGeometry(kMargemEsquerda, painel.height() - kMargemBase - kAlturaBarraOpcoes, largura,
                         kAlturaBarraOpcoes);
  pnlObj_->setGeometry(kMargemEsquerda, kMargemTopo, largura,
                       std::max(0, painel.height() - kMargemTopo - kMargemBase - kAlturaBarraOpcoes));
}

void TfrmOpcoes::AvisaTextoCheio(size_t maximo) {
  // A paste past the limit reaches here inside the text widget's own change; the notice, a modal
  // dialog, waits until that change is over, and one change gives one notice.
  if (avisoCheioPendente_) return;
  avisoCheioPendente_ = true;
  QTimer::singleShot(0, this, [this, maximo] {
    // Cleared before the notice opens, so a later change past the limit can ask for its own.
    avisoCheioPendente_ = false;
    mostraAviso_(AvisoTextoCheio(idioma_, maximo));
  });
}

void TfrmOpcoes::Foca(const std::string& nome) {
  QWidget* alvo = nome.empty() ? nullptr : Controle(nome);
  if (!alvo) return;
  // Only text fields and buttons take the focus; a name that leads to a panel, or to nothing,
  // leaves it where it is.
  if (qobject_cast<QLineEdit*>(alvo) || qobject_cast<TSmoothButton*>(alvo) || qobject_cast<QPlainTextEdit*>(alvo)) {
    alvo->setFocus();
  }
}

// The comparison ignores case and tries the fixed parts first, so a described control with one of
// their names cannot be reached by it.
QWidget* TfrmOpcoes::Controle(const std::string& nome) {
  const std::string chave = text::FoldCase(nome);
  const auto fixo = [&chave](const char* nomeFixo) { return chave == text::FoldCase(nomeFixo); };
  if (fixo(kPnlControle)) return &pnlControle();
  if (fixo(kPnlObj)) return pnlObj_;
  if (fixo(kPnlBarra)) return pnlBarra_;
  if (fixo(kAdbVoltar)) return adbVoltar_;
  if (fixo(kAdbProximo)) return adbProximo_;
  if (fixo(kAdbCancelar)) return adbCancelar_;
  if (fixo(kImgFundo)) return &imgFundo();
  const auto achado = porNome_.find(chave);
  return achado == porNome_.end() ? nullptr : achado->second;
}

const TfrmOpcoes::TControle* TfrmOpcoes::ControleDe(const QObject* widget) const {
  for (const TControle& c : controles_) {
    if (c.widget == widget) return &c;
  }
  return nullptr;
}

bool TfrmOpcoes::TeclaPermitida(const TControle& controle, const QString& texto) const {
  // Keys without text, such as the arrows, and control characters such as Backspace pass before
  // any field rule applies.
  if (texto.isEmpty() || texto.at(0) < QChar(' ')) return true;
  const TObj& obj = modelo_.Obj(controle.ref);
  if (obj.Classe != TClasseObj::TEdt_Str) return true;
  const QChar letra = texto.at(0);
  if (obj.SomenteNumeros && !letra.isDigit()) return false;
  if (obj.IsFloat) {
    // A character outside ASCII becomes zero instead of being cut to one byte, which would turn
    // U+0135 into 0x35, the digit 5. AceitaDecimal receives it with the field's text as it was
    // before the key.
    const char c = letra.unicode() < 0x80 ? static_cast<char>(letra.unicode()) : '\0';
    return AceitaDecimal(static_cast<QLineEdit*>(controle.widget)->text().toStdString(), c);
  }
  return true;
}

bool TfrmOpcoes::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::Resize && objeto == &pnlControle()) {
    DispoeControle();
    return false;
  }
  if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::MouseButtonPress) return false;
  auto* widget = qobject_cast<QWidget*>(objeto);
  // Leaves other windows alone, dialogs owned by this screen included, since isAncestorOf stops at
  // a window's border.
  if (!widget || (widget != this && !isAncestorOf(widget))) return false;

  if (evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Enter acts as Next even inside a memo. When the description disables it or Next is not
    // visible, it goes on below, passes TeclaPermitida as a control character and reaches the
    // focused widget.
    if (enter && !modelo_.Tela().EnterDesabilitado && adbProximo_->isVisible()) {
      adbProximo_->setFocus();
      adbProximo_->click();
      return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
      if (adbVoltar_->isVisible()) {
        adbVoltar_->setFocus();
        adbVoltar_->click();
      }
      // Escape is consumed even without a visible Back button; otherwise the dialog's own handling
      // would close the screen.
      return true;
    }
    const TControle* controle = ControleDe(widget);
    // Returning true drops the key, so a refused character never gets into the field.
    return controle && !TeclaPermitida(*controle, tecla->text());
  }

  // A click into a text field opens the on-screen keyboard for it (a memo receives its clicks
  // through its viewport).
  const TControle* controle = ControleDe(widget);
  if (!controle && widget->parentWidget()) controle = ControleDe(widget->parentWidget());
  if (!controle || !AbreTeclado()) return false;
  const TClasseObj classe = modelo_.Obj(controle->ref).Classe;
  if (classe == TClasseObj::TEdt_Str) AbreTeclado()(controle->widget, nullptr);
  if (classe == TClasseObj::TMemoStr) AbreTeclado()(controle->widget, &pnlControle());
  // The click itself goes on, so the field still takes the focus and places its cursor.
  return false;
}

}  // namespace fumetra::ui
