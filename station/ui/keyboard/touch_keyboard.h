#pragma once
// A touch keyboard: one button per key of a key table, placed at the table's positions scaled
// from the design size to the widget's size. Caps Lock stays down until pressed again; Shift
// stays down until the next key that is not Shift or Caps Lock. Buttons never take the focus, so
// the field being typed into keeps it.
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "keyboard/teclas_teclado.h"

namespace fumetra::ui {

class TTouchKeyboard : public QWidget {
  Q_OBJECT
 public:
  TTouchKeyboard(const std::vector<services::TTeclaTouch>& teclas, int larguraDesenho, int alturaDesenho,
                 QWidget* parent, const QString& objectName);

  const services::TTeclaTouch& Tecla(int indice) const { return teclas_[static_cast<size_t>(indice)]; }
  QPushButton* Botao(int indice) const { return botoes_[static_cast<size_t>(indice)]; }
  int Quantidade() const { return static_cast<int>(teclas_.size()); }

  bool ShiftAbaixado() const;
  bool CapsAbaixado() const;
  // Captions of the shift state (the shift caption where a key has one; letters in capitals).
  void MostraShift(bool shift);
  // Releases Shift after a key press (Caps Lock stays).
  void SoltaShift();
  // Places the keys for the widget's size (also while hidden, when no resize event comes).
  void Reorganiza();

 signals:
  void TeclaPressionada(int indice);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  static QString NomeDaTecla(const services::TTeclaTouch& tecla);

  const std::vector<services::TTeclaTouch>& teclas_;
  std::vector<QPushButton*> botoes_;
  int larguraDesenho_;
  int alturaDesenho_;
};

}  // namespace fumetra::ui
