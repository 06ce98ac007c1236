/*
 * Pairs opening and freeing the simulator window. The QPointer turns null when the window is
 * deleted, even by its owner, so repeating either call is harmless.
 */
#include "simulador/sessao_simulador.h"

#include "log/log.h"
#include "simulador/frm_debug.h"

namespace fumetra::ui {

void TSessaoSimulador::Inicia(QWidget* dono) {
  if (janela_) return;
  janela_ = new TfrmDebug(dono);
  janela_->show();
}

void TSessaoSimulador::Finaliza() {
  if (!janela_) return;
  auto& log = services::TLog::GetInstance();
  log.AdicionaLog({"start"}, {"frmDebug.Close"});
  janela_->close();
  log.AdicionaLog({"end"}, {"frmDebug.Close"});
  delete janela_.data();
  log.AdicionaLog({"end"}, {"FreeAndNil(frmDebug)"});
}

}  // namespace fumetra::ui
