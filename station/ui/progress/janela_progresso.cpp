/*
 * Ignores reject unless Fecha is running, which holds fechando_ true around close().
 */
#include "progress/janela_progresso.h"

namespace fumetra::ui {

void TJanelaProgresso::Fecha() {
  fechando_ = true;
  close();
  fechando_ = false;
}

void TJanelaProgresso::reject() {
  if (fechando_) TJanelaSecundaria::reject();
}

}  // namespace fumetra::ui
