#pragma once
// The simulator window for one use of the instruments in simulator mode (a test, the main window's
// instrument functions): opened without waiting before the instruments are recognised, so that
// they answer from the simulator and no port is touched; closed and freed at the end, each step
// logged.
#include <QPointer>
#include <QWidget>

#include "simulador/frm_debug.h"

namespace fumetra::ui {

class TSessaoSimulador {
 public:
  // Opens the simulator window owned by `dono`; nothing when one is open.
  void Inicia(QWidget* dono);
  // Closes and frees it; nothing when none is open.
  void Finaliza();
  TfrmDebug* Janela() const { return janela_.data(); }

 private:
  QPointer<TfrmDebug> janela_;
};

}  // namespace fumetra::ui
