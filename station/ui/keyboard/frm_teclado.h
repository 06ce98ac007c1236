#pragma once
// The on-screen keyboard window: opened modally next to the field that is to receive the text,
// it types into that field through ordinary key events and never reads the text back. It opens
// only while the on-screen keyboard is switched on in the configuration. One instance lives for
// the whole run (FrmTeclado()).
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <optional>

#include "keyboard/touch_keyboard.h"
#include "messages/translator.h"

namespace fumetra::ui {

class TfrmTeclado : public QDialog {
  Q_OBJECT
 public:
  // Modal result when Enter closes the keyboard.
  static constexpr int kResultadoEnter = 8;

  explicit TfrmTeclado(QWidget* parent = nullptr);
  ~TfrmTeclado() override;

  // 0 without opening when the keyboard is switched off; otherwise the modal result (8 after Enter
  // on a field without a parent, 2 after the close box). With a parent (a memo's screen panel),
  // Enter only types a line break, and the parent may be moved up out of the keyboard's way.
  int Open(QWidget* campo);
  int Open(QWidget* campo, QWidget* pai);

  // Height v and width 2.5 v; width v and height v / 2.5 (halves to the even neighbour).
  void SetHeight(int v);
  void SetWidth(int v);

  TTouchKeyboard& LinhaNumeros() { return *numeros_; }
  TTouchKeyboard& TecladoPrincipal() { return *principal_; }
  QWidget* Alvo() const { return fHandle_; }

  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void TeclaPressionada(TTouchKeyboard& teclado, int indice);
  void Posiciona();
  void Reorganiza();
  void Traduz();

  QPointer<QWidget> fHandle_;
  QPointer<QWidget> fParent_;
  QRect vRectSender_;
  std::optional<QRect> vRectParent_;
  TTouchKeyboard* numeros_;
  TTouchKeyboard* principal_;
  services::TTradutor silTradutor_;
};

// The keyboard of this run, or null while none exists.
TfrmTeclado* FrmTeclado();

}  // namespace fumetra::ui
