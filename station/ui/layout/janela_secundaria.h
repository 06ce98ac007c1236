#pragma once
// The common frame of the station's secondary windows: no window frame; the installation's
// background picture (imgFundo) over the whole window; a central smooth panel (pnlControle) kept
// centred; optionally a bottom bar (pnlBarra). When shown, the window takes the work rectangle as
// its bounds and registers with TLayout, so that the main window can refit it later.
//
// Derived windows build their controls on pnlControle and pnlBarra in their constructors and end
// them with AplicaLayout(), which colours the window, both panels and every smooth button on them
// (buttons added later are not coloured).
#include <QDialog>
#include <QLabel>

#include "widgets/smooth_panel.h"

namespace fumetra::ui {

class TJanelaSecundaria : public QDialog {
  Q_OBJECT
 public:
  struct Opcoes {
    bool barra = true;        // has the bottom bar pnlBarra
    int alturaBarra = 72;     // its height
  };

  TJanelaSecundaria(QWidget* parent, const QString& objectName, Opcoes opcoes);

  TSmoothPanel& pnlControle() { return *pnlControle_; }
  TSmoothPanel* pnlBarra() { return pnlBarra_; }
  QLabel& imgFundo() { return *imgFundo_; }

 protected:
  // The layout's window colours on the window, pnlControle, pnlBarra and their smooth buttons.
  void AplicaLayout();
  // A window whose bar changes height (portrait and landscape) sets it here.
  void SetAlturaBarra(int altura);

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Lays out the window's own controls; runs after the frame's layout on every show and resize.
  virtual void DispoeConteudo() {}

 private:
  void Reorganiza();

  QLabel* imgFundo_;
  TSmoothPanel* pnlControle_;
  TSmoothPanel* pnlBarra_ = nullptr;
  int alturaBarra_;
};

// Shows a window without a modal loop of its own (a count-down while a routine runs). When a
// modal window is running, the new window is made its transient child, so that it takes input
// like the modal window itself while the modal window stays usable.
void MostraSobreJanelaModal(QWidget& janela);

// The installation's background picture ("\imgs\background.jpg"), read once; a null pixmap when
// the file is missing or not a picture.
const QPixmap& ImagemFundo();

}  // namespace fumetra::ui
