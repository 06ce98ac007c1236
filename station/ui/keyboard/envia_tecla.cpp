/*
 * Turns a virtual-key code into a Qt key press and release sent straight to one widget. The code
 * is translated by the ABNT2 layout, passed through the shared accent state to get the typed text,
 * and mapped to a Qt key. Because the accent state is shared, the order of calls matters: an
 * accent sent to one widget is still pending for the next.
 */
#include "keyboard/envia_tecla.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "keyboard/teclado_abnt2.h"

namespace fumetra::ui {

namespace {

// The pending accent lives with the keyboard state, as on a physical keyboard: one per process.
services::TComposicaoAcentos& Composicao() {
  static services::TComposicaoAcentos composicao;
  return composicao;
}

int TeclaQt(const services::TTeclaTraduzida& tecla) {
  using services::TTipoTecla;
  switch (tecla.tipo) {
    case TTipoTecla::Backspace: return Qt::Key_Backspace;
    case TTipoTecla::Enter: return Qt::Key_Return;
    case TTipoTecla::CapsLock: return Qt::Key_CapsLock;
    case TTipoTecla::Shift: return Qt::Key_Shift;
    case TTipoTecla::Acento:
      switch (tecla.caractere) {
        case U'\u00B4': return Qt::Key_Dead_Acute;
        case U'`': return Qt::Key_Dead_Grave;
        case U'~': return Qt::Key_Dead_Tilde;
        case U'^': return Qt::Key_Dead_Circumflex;
        // Stands for the diaeresis, the accent left after the four cases above.
        default: return Qt::Key_Dead_Diaeresis;
      }
    case TTipoTecla::Caractere:
      // Qt names a character key by its upper-case form (Latin-1 keys by their code point).
      return static_cast<int>(QChar::toUpper(tecla.caractere));
    default: return Qt::Key_unknown;
  }
}

}  // namespace

void EnviaTecla(QWidget* janela, int vk, unsigned shift, bool estendida) {
  if (!janela) return;
  Qt::KeyboardModifiers modificadores;
  if (shift & ssShift) modificadores |= Qt::ShiftModifier;
  if (shift & ssAlt) modificadores |= Qt::AltModifier;
  if (shift & ssCtrl) modificadores |= Qt::ControlModifier;
  // Qt has no flag for an extended key, so it is passed on as the keypad modifier.
  if (estendida) modificadores |= Qt::KeypadModifier;

  const services::TTeclaTraduzida tecla = services::TraduzTeclaAbnt2(vk, (shift & ssShift) != 0);
  QString texto;
  // A shortcut bypasses the accent state, so an accent typed before Ctrl+C still waits for the
  // next letter.
  if (!(shift & (ssAlt | ssCtrl))) {
    const std::u32string digitado = Composicao().Digita(tecla);
    texto = QString::fromStdU32String(digitado);
    // Replaces the text only after Digita has seen the key, so Enter still passes through the
    // accent state.
    if (tecla.tipo == services::TTipoTecla::Enter) texto = QStringLiteral("\r");
  }
  const int chave = TeclaQt(tecla);
  QKeyEvent pressao(QEvent::KeyPress, chave, modificadores, texto);
  // Delivered synchronously, so the widget has handled the press before the release is built.
  QCoreApplication::sendEvent(janela, &pressao);
  QKeyEvent soltura(QEvent::KeyRelease, chave, modificadores, texto);
  QCoreApplication::sendEvent(janela, &soltura);
}

}  // namespace fumetra::ui
