#pragma once
// The official banner inside the test window: the plug-in's phase text, and at its right a
// counter of whole seconds (hidden when the plug-in sends none). The test window places and sizes
// it; the plug-in's colour is not used, the banner is always white with black text.
#include <QLabel>
#include <QWidget>
#include <string>

namespace fumetra::ui {

class TfrmMsgOficial : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLarguraContador = 130;

  explicit TfrmMsgOficial(QWidget* parent = nullptr);

  // contadorMs < 0 hides the counter; otherwise it shows contadorMs div 1000. Texts are written
  // only when they change; pending events run; the banner shows when hidden.
  void SetMsg(const std::string& texto, int32_t cor, int32_t contadorMs);

  QWidget& pnlContador() { return *pnlContador_; }
  QLabel& lblContador() { return *lblContador_; }
  QLabel& lblMsg() { return *lblMsg_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* pnlContador_;
  QLabel* lblContador_;
  QWidget* painel_;
  QLabel* lblMsg_;
};

}  // namespace fumetra::ui
