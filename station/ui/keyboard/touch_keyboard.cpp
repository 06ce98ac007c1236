/*
 * Turns a key table into buttons and reports clicks by index. teclas_ and botoes_ are filled in
 * the same order, so one index names the table entry, its button and the argument of
 * TeclaPressionada. A click changes no captions here: whoever receives the signal reads
 * ShiftAbaixado and CapsAbaixado, then calls SoltaShift and MostraShift as needed. The checked
 * state of the buttons is the sole record of Shift and Caps Lock.
 */
#include "keyboard/touch_keyboard.h"

#include <QResizeEvent>

namespace fumetra::ui {

using services::TEspecialTecla;
using services::TTeclaTouch;

// The table is kept by reference, so it must outlive the widget and keep its size and order. Both
// design sizes must be non-zero, because Reorganiza divides by them.
TTouchKeyboard::TTouchKeyboard(const std::vector<TTeclaTouch>& teclas, int larguraDesenho, int alturaDesenho,
                               QWidget* parent, const QString& objectName)
    : QWidget(parent), teclas_(teclas), larguraDesenho_(larguraDesenho), alturaDesenho_(alturaDesenho) {
  setObjectName(objectName);
  for (size_t i = 0; i < teclas_.size(); ++i) {
    auto* botao = new QPushButton(this);
    botao->setObjectName(NomeDaTecla(teclas_[i]));
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setAutoDefault(false);
    // Qt toggles a checkable button before it emits clicked, so a receiver of TeclaPressionada
    // already sees the new Shift or Caps Lock state.
    botao->setCheckable(teclas_[i].especial != TEspecialTecla::Nenhuma);
    const int indice = static_cast<int>(i);
    connect(botao, &QPushButton::clicked, this, [this, indice] { emit TeclaPressionada(indice); });
    botoes_.push_back(botao);
  }
  MostraShift(false);
  resize(larguraDesenho, alturaDesenho);
  Reorganiza();
}

QString TTouchKeyboard::NomeDaTecla(const TTeclaTouch& tecla) {
  switch (tecla.especial) {
    case TEspecialTecla::CapsLock: return QStringLiteral("teclaCapsLock");
    case TEspecialTecla::Shift: return QStringLiteral("teclaShift");
    default: break;
  }
  if (tecla.keyValue == services::kVkBack) return QStringLiteral("teclaBackspace");
  if (tecla.keyValue == services::kVkReturn) return QStringLiteral("teclaEnter");
  if (tecla.keyValue == services::kVkSpace) return QStringLiteral("teclaEspaco");
  const QString caption = QString::fromStdString(tecla.caption);
  // isLetterOrNumber also accepts accented letters, hence the limit to ASCII. A key captioned ","
  // with keyValue 188 falls through and is named tecla188.
  if (caption.size() == 1 && caption.at(0).isLetterOrNumber() && caption.at(0).unicode() < 128) {
    return QStringLiteral("tecla") + caption;
  }
  return QStringLiteral("tecla%1").arg(tecla.keyValue);
}

bool TTouchKeyboard::ShiftAbaixado() const {
  for (size_t i = 0; i < teclas_.size(); ++i) {
    if (teclas_[i].especial == TEspecialTecla::Shift && botoes_[i]->isChecked()) return true;
  }
  return false;
}

bool TTouchKeyboard::CapsAbaixado() const {
  for (size_t i = 0; i < teclas_.size(); ++i) {
    if (teclas_[i].especial == TEspecialTecla::CapsLock && botoes_[i]->isChecked()) return true;
  }
  return false;
}

void TTouchKeyboard::MostraShift(bool shift) {
  for (size_t i = 0; i < teclas_.size(); ++i) {
    const TTeclaTouch& t = teclas_[i];
    QString texto = QString::fromStdString(shift && !t.shiftCaption.empty() ? t.shiftCaption : t.caption);
    if (t.especial == TEspecialTecla::Nenhuma && texto.size() == 1 && texto.at(0).isLetter()) {
      texto = shift ? texto.toUpper() : texto.toLower();
    }
    texto.replace(QLatin1Char(' '), QLatin1Char('\n'));  // "Caps Lock" on two lines of its narrow key
    // A single '&' would be read as a mnemonic marker.
    botoes_[i]->setText(texto == QStringLiteral("&") ? QStringLiteral("&&") : texto);
  }
}

// setChecked does not emit clicked, so no further TeclaPressionada follows. The captions stay as
// they are until MostraShift is called.
void TTouchKeyboard::SoltaShift() {
  for (size_t i = 0; i < teclas_.size(); ++i) {
    if (teclas_[i].especial == TEspecialTecla::Shift) botoes_[i]->setChecked(false);
  }
}

void TTouchKeyboard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Reorganiza();
}

void TTouchKeyboard::Reorganiza() {
  const double fx = static_cast<double>(width()) / larguraDesenho_;
  const double fy = static_cast<double>(height()) / alturaDesenho_;
  for (size_t i = 0; i < teclas_.size(); ++i) {
    const TTeclaTouch& t = teclas_[i];
    // Both edges are truncated and the size is their difference, so adjoining keys stay adjoining.
    // At fx 1.5, a key at x 5 with width 5 runs from 7 to 15, and its neighbour at x 10 starts at
    // 15; truncating the width by itself would give 7 and leave a gap.
    const int x0 = static_cast<int>(t.x * fx);
    const int y0 = static_cast<int>(t.y * fy);
    botoes_[i]->setGeometry(x0, y0, static_cast<int>((t.x + t.largura) * fx) - x0,
                            static_cast<int>((t.y + t.altura) * fy) - y0);
  }
}

}  // namespace fumetra::ui
