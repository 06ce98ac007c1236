/*
 * Shows a touch keyboard in two blocks, a number row and the main keys, and types into the field
 * it was opened for. Open stores the field, finds a place on the screen and runs the dialog
 * modally. Each touch is turned into a key code, sent to the field, and followed by an update of
 * the Shift state that both blocks display. Any resize lays out the blocks again and then
 * repositions the window, since its size decides where it fits.
 */
#include "keyboard/frm_teclado.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include "config/conf_geral.h"
#include "keyboard/envia_tecla.h"
#include "keyboard/posicao_teclado.h"

namespace fumetra::ui {

namespace {

// The design size against which the blocks are scaled: at a height of 250 the vertical factor is
// 250 / 202, about 1.24.
constexpr int kLarguraCliente = 527;
constexpr int kAlturaCliente = 202;
constexpr int kAlturaToqueTeclado = 250;

TfrmTeclado*& Instancia() {
  static TfrmTeclado* instancia = nullptr;
  return instancia;
}

const services::TCatalogo& Catalogo() {
  static const services::TCatalogo catalogo{{"frmTeclado", {"Teclado", "Keyboard", "Teclado"}}};
  return catalogo;
}

services::TRetangulo RetanguloTeclado(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// A widget's rectangle on the screen (a window's with its frame).
QRect RetanguloNaTela(const QWidget& w) {
  if (w.isWindow()) return w.frameGeometry();
  return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
}

// The panel of the field's window that holds the field (the window's child it lies in), or null
// when the field lies on the window itself.
QWidget* PainelDoCampo(QWidget& campo) {
  // Climbs until the parent is the window. For a field in a frame in a panel of the window, the
  // result is the panel; a field placed directly on the window stops at once and gives null.
  QWidget* w = &campo;
  while (w->parentWidget() && !w->parentWidget()->isWindow()) w = w->parentWidget();
  return w == &campo || w->isWindow() ? nullptr : w;
}

// Moves a widget so that its top-left corner lands on a screen point.
void MoveNaTela(QWidget& w, const QPoint& ponto) {
  if (w.isWindow()) {
    w.move(ponto);
  } else {
    // A child's position is relative to its parent, so the screen point is converted first.
    w.move(w.parentWidget()->mapFromGlobal(ponto));
  }
}

}  // namespace

TfrmTeclado* FrmTeclado() { return Instancia(); }

TfrmTeclado::TfrmTeclado(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint), silTradutor_(Catalogo()) {
  setObjectName(QStringLiteral("frmTeclado"));
  numeros_ = new TTouchKeyboard(services::TeclasLinhaNumeros(), services::kLarguraLinhaNumeros,
                                services::kAlturaLinhaNumeros, this, QStringLiteral("tecladoNumeros"));
  principal_ = new TTouchKeyboard(services::TeclasTecladoPrincipal(), services::kLarguraTecladoPrincipal,
                                  services::kAlturaTecladoPrincipal, this, QStringLiteral("tecladoPrincipal"));
  connect(numeros_, &TTouchKeyboard::TeclaPressionada, this, [this](int i) { TeclaPressionada(*numeros_, i); });
  connect(principal_, &TTouchKeyboard::TeclaPressionada, this, [this](int i) { TeclaPressionada(*principal_, i); });
  silTradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
  Traduz();
  // Larger than its design so that every key is a touch target and shows its caption whole.
  SetHeight(kAlturaToqueTeclado);
  // The newest keyboard becomes the one FrmTeclado returns.
  Instancia() = this;
}

TfrmTeclado::~TfrmTeclado() {
  // An older keyboard destroyed later must not clear the pointer to a newer one.
  if (Instancia() == this) Instancia() = nullptr;
}

void TfrmTeclado::Traduz() { setWindowTitle(QString::fromStdString(services::TraduzTexto(&silTradutor_, "frmTeclado"))); }

int TfrmTeclado::Open(QWidget* campo) { return Open(campo, nullptr); }

int TfrmTeclado::Open(QWidget* campo, QWidget* pai) {
  // With the virtual keyboard switched off nothing is opened or moved, and the caller gets 0.
  if (!config::TConfGeral::GI().TecladoVirtual()) return 0;
  fHandle_ = campo;
  fParent_ = pai;
  Posiciona();
  return exec();
}

void TfrmTeclado::SetHeight(int v) {
  const services::TTamanho t = services::TamanhoPorAltura(v);
  resize(t.largura, t.altura);
  // Called directly because Qt delays the resize event of a hidden window until it is shown, and
  // the blocks must fit before that.
  Reorganiza();
}

void TfrmTeclado::SetWidth(int v) {
  const services::TTamanho t = services::TamanhoPorLargura(v);
  resize(t.largura, t.altura);
  Reorganiza();
}

void TfrmTeclado::reject() { done(2); }

void TfrmTeclado::TeclaPressionada(TTouchKeyboard& teclado, int indice) {
  const services::TTeclaTouch& tecla = teclado.Tecla(indice);
  // Shift and Caps Lock both count as shifted and are held by the main block, so the number row
  // follows it too.
  const bool shift = principal_->ShiftAbaixado() || principal_->CapsAbaixado();
  const int codigo = services::CodigoDaTecla(tecla, shift);
  EnviaTecla(fHandle_.data(), codigo, shift ? ssShift : 0u, false);
  // Shift lasts for one ordinary key, while special keys leave it down. Caps Lock is not released
  // here, so the state is read again below before the captions change.
  if (tecla.especial == services::TEspecialTecla::Nenhuma) principal_->SoltaShift();
  const bool shiftAgora = principal_->ShiftAbaixado() || principal_->CapsAbaixado();
  numeros_->MostraShift(shiftAgora);
  principal_->MostraShift(shiftAgora);
  // Enter closes the keyboard for a field opened without a parent. With a parent, as for a memo,
  // it is just another key and typing goes on.
  if (codigo == services::kVkReturn && fParent_.isNull()) done(kResultadoEnter);
}

void TfrmTeclado::Posiciona() {
  // The constructor and early resizes come here before a field is set; there is nothing to place
  // the keyboard against yet.
  if (fHandle_.isNull()) return;
  vRectSender_ = RetanguloNaTela(*fHandle_);
  vRectParent_.reset();
  if (fParent_) vRectParent_ = RetanguloNaTela(*fParent_);
  const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
  const QSize s = tela ? tela->geometry().size() : QSize(1024, 768);
  // Measured with the window frame, so the title bar counts as covered space as well.
  const QSize k = frameGeometry().size();
  // The field and every button of its screen stay in sight; the panel holding the field (a memo's
  // given parent, else the field's own panel) may move out of the keyboard's way within its window.
  QWidget* painel = fParent_ ? fParent_.data() : PainelDoCampo(*fHandle_);
  // Marks what lies inside the movable panel: those areas shift along with it, while the others
  // stay where they are.
  const auto movel = [painel](const QWidget& w) { return painel && painel->isAncestorOf(&w); };
  std::vector<services::TAreaVisivel> areas{{RetanguloTeclado(vRectSender_), movel(*fHandle_)}};
  for (const QAbstractButton* botao : fHandle_->window()->findChildren<QAbstractButton*>()) {
    // Hidden buttons are skipped, so they do not take space from the keyboard.
    if (botao->isVisible()) areas.push_back({RetanguloTeclado(RetanguloNaTela(*botao)), movel(*botao)});
  }
  std::optional<services::TPainelMovel> painelMovel;
  if (painel) {
    // A panel that is itself a window may move over the whole screen; any other must stay within
    // its parent's rectangle.
    const QRect limite = painel->isWindow() ? QRect(QPoint(0, 0), s) : RetanguloNaTela(*painel->parentWidget());
    painelMovel = services::TPainelMovel{RetanguloTeclado(RetanguloNaTela(*painel)), RetanguloTeclado(limite)};
  }
  const services::TPosicaoTeclado posicao = services::PosicionaTecladoSemCobrir(
      {s.width(), s.height()}, RetanguloTeclado(vRectSender_), areas, painelMovel, {k.width(), k.height()});
  // A new panel position is optional; without one only the keyboard moves.
  if (posicao.pai && painel) {
    MoveNaTela(*painel, QPoint(posicao.pai->x, posicao.pai->y));
    painel->update();
  }
  move(posicao.teclado.x, posicao.teclado.y);
}

void TfrmTeclado::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Reorganiza();
  // Runs after the layout, and may also move the panel again when the keyboard changes size while
  // open.
  Posiciona();
}

void TfrmTeclado::Reorganiza() {
  const double fx = static_cast<double>(width()) / kLarguraCliente;
  const double fy = static_cast<double>(height()) / kAlturaCliente;
  numeros_->setGeometry(0, 0, static_cast<int>(services::kLarguraLinhaNumeros * fx),
                        static_cast<int>(services::kAlturaLinhaNumeros * fy));
  const int topo = static_cast<int>(services::kAlturaLinhaNumeros * fy);
  // The main block takes the height left below the number row instead of its own scaled height, so
  // cutting off fractions leaves no gap at the bottom.
  principal_->setGeometry(0, topo, static_cast<int>(services::kLarguraTecladoPrincipal * fx), height() - topo);
  numeros_->Reorganiza();
  principal_->Reorganiza();
}

}  // namespace fumetra::ui
