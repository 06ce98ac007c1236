/*
 * Builds and runs a message dialog whose size is worked out from its contents. CustomMsg settles
 * the picture and the caption, CustomMsgDlg turns exceptions into 0, and ShowDialog does the work:
 * it decodes the flags, measures picture, text and buttons, has CalculaGeometriaMsg place them,
 * then blocks in exec until a button is pressed. Fonts and button sizes come from the shared
 * ConfigMsg, so they must be set before the dialog is built. Button captions come from a second
 * shared object, filled on demand by LegendasDialogo.
 */
#include "dialogs/custom_msg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <vector>

#include "messages/line_breaks.h"
#include "messages/message_box_flags.h"
#include "messages/message_dialog_geometry.h"

namespace fumetra::ui {
namespace {

using fumetra::services::TBotaoMsg;
using fumetra::services::TIconeMsg;
using fumetra::services::TLegendasBotoes;

// Closing the window and Escape do nothing: only a button ends the dialog.
class TMsgDialog : public QDialog {
 public:
  using QDialog::QDialog;
  // QDialog sends Escape here. The buttons call done directly, which does not pass through reject,
  // so they still end the dialog.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TLegendasBotoes& CaptionsOfDialog() {
  static TLegendasBotoes captions;
  return captions;
}

// The caption is a pointer to member, so KindOf only names which text a button uses; CaptionOf
// reads the text itself when the button is built.
struct ButtonKind {
  const char* objectName;
  std::string TLegendasBotoes::*caption;
};

ButtonKind KindOf(TBotaoMsg button) {
  switch (button) {
    case TBotaoMsg::OK: return {"btnOK", &TLegendasBotoes::ok};
    case TBotaoMsg::Cancel: return {"btnCancel", &TLegendasBotoes::cancelar};
    case TBotaoMsg::Abort: return {"btnAbort", &TLegendasBotoes::abortar};
    case TBotaoMsg::Retry: return {"btnRetry", &TLegendasBotoes::tentarNovamente};
    case TBotaoMsg::Ignore: return {"btnIgnore", &TLegendasBotoes::ignorar};
    case TBotaoMsg::Yes: return {"btnYes", &TLegendasBotoes::sim};
    case TBotaoMsg::No: return {"btnNo", &TLegendasBotoes::nao};
  }
  // Reached only by a value outside the listed buttons, which is then shown as OK.
  return {"btnOK", &TLegendasBotoes::ok};
}

// The caption of a button; a dialog shown before any language was chosen falls back to the
// default language, so that no button is ever blank.
QString CaptionOf(TBotaoMsg button) {
  const ButtonKind kind = KindOf(button);
  std::string caption = LegendasDialogo().*kind.caption;
  if (caption.empty()) {
    // Filled in a local copy: the shared captions stay untouched, so if they are still empty a
    // language set later can fill them.
    TLegendasBotoes fallback;
    fumetra::services::LegendasDoIdioma("PT", fallback);
    caption = fallback.*kind.caption;
  }
  return QString::fromStdString(caption);
}

QPixmap IconPixmap(TIconeMsg icon) {
  QStyle::StandardPixmap which = QStyle::SP_MessageBoxInformation;
  switch (icon) {
    case TIconeMsg::Erro: which = QStyle::SP_MessageBoxCritical; break;
    case TIconeMsg::Pergunta: which = QStyle::SP_MessageBoxQuestion; break;
    case TIconeMsg::Exclamacao: which = QStyle::SP_MessageBoxWarning; break;
    // Both keep the information icon set above; ShowDialog does not ask for an icon when the flags
    // give Nenhum.
    case TIconeMsg::Informacao:
    case TIconeMsg::Nenhum: break;
  }
  return QApplication::style()->standardIcon(which).pixmap(32, 32);
}

// CR LF and lone CR as the label's line breaks.
QString DisplayText(const std::string& text) {
  QString display = QString::fromStdString(text);
  // The pairs must go first: replacing lone CR first would turn "a\r\nb" into "a\n\nb", a blank
  // line too many.
  display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  display.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return display;
}

QRect ToRect(const fumetra::services::TRetanguloMsg& r) { return QRect(r.esquerda, r.topo, r.largura, r.altura); }

// Needs the dialog's final size. Without an owner, CentroDono falls back to the desktop, which
// spans all screens of the virtual desktop; with no screen either, the dialog is not moved. A 400
// x 200 dialog on a single 1920 x 1080 screen goes to 959 - 199 = 760, 539 - 99 = 440.
void Centre(QWidget& dialog, TPosicaoMsg position, QWidget* owner) {
  QRect area;
  if (position == TPosicaoMsg::CentroDono && owner) {
    area = owner->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->virtualGeometry();
  }
  if (!area.isNull()) dialog.move(area.center() - dialog.rect().center());
}

void BringToFront(QWidget* owner) {
  if (!owner) return;
  // A minimised window is restored first, since raising it alone would not bring it back to view.
  if (owner->isMinimized()) owner->showNormal();
  if (!owner->isActiveWindow()) {
    owner->raise();
    owner->activateWindow();
  }
}

uint32_t ShowDialog(const std::string& text, const std::string& title, bool stayOnTop, TPosicaoMsg position,
                    bool silent, const QPixmap* picture, uint32_t flags) {
  const std::string messageText = fumetra::services::TextoDaMensagem(text);
  const auto decoded = fumetra::services::DecodificaFlags(flags);
  // Flags that do not decode end here, before the beep and before any window exists.
  if (!decoded) return 0;

  QWidget* owner = QApplication::activeWindow();
  TMsgDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("frmCustomMsg"));
  // CustomizeWindowHint drops the default title bar buttons, and only the title is asked for
  // again, so no close button is requested.
  Qt::WindowFlags windowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
  if (stayOnTop) windowFlags |= Qt::WindowStaysOnTopHint;
  dialog.setWindowFlags(windowFlags);
  dialog.setWindowTitle(QString::fromStdString(title));
  QPalette palette = dialog.palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  dialog.setPalette(palette);
  dialog.setAutoFillBackground(true);
  if (!silent) QApplication::beep();

  const TConfigMsg& config = ConfigMsg();
  fumetra::services::TMedidasMsg measures;

  QPixmap image;
  // A loaded picture wins over the flags' icon. With neither, measures.imagem stays unset and the
  // geometry is worked out without one.
  if (picture && !picture->isNull()) {
    image = *picture;
  } else if (decoded->icone != TIconeMsg::Nenhum) {
    image = IconPixmap(decoded->icone);
  }
  if (!image.isNull()) measures.imagem = fumetra::services::TTamanho{image.width(), image.height()};

  auto* label = new QLabel(DisplayText(messageText), &dialog);
  label->setObjectName(QStringLiteral("lblMsg"));
  // Plain text keeps characters such as "<" in a message from being read as markup.
  label->setTextFormat(Qt::PlainText);
  // The font must be set before sizeHint below, as the whole layout rests on the text size
  // measured with it.
  label->setFont(config.fonteTexto);
  QPalette labelPalette = label->palette();
  labelPalette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(labelPalette);
  const QSize labelSize = label->sizeHint();
  measures.texto = {labelSize.width(), labelSize.height()};

  // A temporary button without text gives the height that the current style would choose by
  // itself.
  measures.alturaNaturalBotao = QPushButton().sizeHint().height();
  measures.botao = {config.larguraBotao, config.alturaBotao};
  measures.numeroBotoes = static_cast<int>(decoded->botoes.size());
  const auto geometry = fumetra::services::CalculaGeometriaMsg(measures);

  auto* bevel = new QFrame(&dialog);
  bevel->setObjectName(QStringLiteral("bvlMsg"));
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bevel->setGeometry(ToRect(geometry.moldura));
  // The frame is created after the label, so it would cover it if it were not sent to the back.
  bevel->lower();

  if (geometry.imagem) {
    auto* imageLabel = new QLabel(&dialog);
    imageLabel->setObjectName(QStringLiteral("imgMsg"));
    imageLabel->setPixmap(image);
    imageLabel->setGeometry(ToRect(*geometry.imagem));
  }
  label->setGeometry(ToRect(geometry.texto));

  std::vector<QPushButton*> buttons;
  for (size_t i = 0; i < decoded->botoes.size(); ++i) {
    const TBotaoMsg kind = decoded->botoes[i];
    auto* button = new QPushButton(CaptionOf(kind), &dialog);
    button->setObjectName(QString::fromLatin1(KindOf(kind).objectName));
    button->setFont(config.fonteBotao);
    button->setGeometry(ToRect(geometry.botoes[i]));
    button->setAutoDefault(true);
    // The button's enum value is the modal result, so it is also what the caller gets from exec.
    const int result = static_cast<int>(kind);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, result] { dialog.done(result); });
    buttons.push_back(button);
  }
  dialog.setFixedSize(geometry.cliente.largura, geometry.cliente.altura);

  // Focus moves on from the first button as often as the default button asks, going round.
  QPushButton* focused = buttons[static_cast<size_t>(decoded->botaoPadrao - 1) % buttons.size()];
  focused->setDefault(true);
  focused->setFocus(Qt::OtherFocusReason);

  Centre(dialog, position, owner);
  // Must come before exec, which does not return until the dialog has ended.
  if (decoded->trazerParaFrente) BringToFront(owner);
  return static_cast<uint32_t>(dialog.exec());
}

}  // namespace

TConfigMsg& ConfigMsg() {
  static TConfigMsg config;
  return config;
}

void ConfiguraFontesMsg() {
  TConfigMsg& config = ConfigMsg();
  config.fonteTexto = QFont(QStringLiteral("Arial"), 14, QFont::Bold);
  config.fonteBotao = QFont(QStringLiteral("Arial"), 16, QFont::Bold);
  config.larguraBotao = 186;
  config.alturaBotao = 56;
}

const TLegendasBotoes& LegendasDialogo() {
  TLegendasBotoes& captions = CaptionsOfDialog();
  // Tested on each call, so captions that are still empty are fetched again for the next dialog.
  if (captions.Vazias()) captions = fumetra::services::TMensagens::GetInstance().Legendas();
  return captions;
}

bool ExisteFormAtivo() { return QApplication::activeWindow() != nullptr; }

uint32_t CustomMsg(const std::string& texto, const std::string& titulo, bool silencioso, const std::string& figura,
                   uint32_t flags) {
  TConfigMsg& config = ConfigMsg();
  // Cleared first, so that a message without a picture does not show the previous one's.
  config.figura = QPixmap();
  if (!figura.empty()) config.figura.load(QString::fromStdString(figura));
  std::string caption = titulo;
  if (caption.empty() && ExisteFormAtivo()) caption = QApplication::activeWindow()->windowTitle().toStdString();
  return CustomMsgDlg(texto, caption, true, TPosicaoMsg::CentroDesktop, silencioso, &config.figura, flags);
}

uint32_t CustomMsgDlg(const std::string& texto, const std::string& titulo, bool ficarNoTopo, TPosicaoMsg posicao,
                      bool silencioso, const QPixmap* figura, uint32_t flags) {
  try {
    return ShowDialog(texto, titulo, ficarNoTopo, posicao, silencioso, figura, flags);
  } catch (...) {
    // A failure while building or running the dialog looks to the caller like flags that did not
    // decode: no button was pressed.
    return 0;
  }
}

}  // namespace fumetra::ui
