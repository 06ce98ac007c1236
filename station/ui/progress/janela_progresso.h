#pragma once
// A progress window (count-down, please-wait, equipment search): shown while an instrument routine
// runs and closed by that routine, at its end or when the test window stops the test. The operator
// cannot close it: Escape and the window's close would hide it while the routine goes on, and with
// it the count and the Cancel button that ends the routine.
#include "layout/janela_secundaria.h"

namespace fumetra::ui {

class TJanelaProgresso : public TJanelaSecundaria {
  Q_OBJECT
 public:
  using TJanelaSecundaria::TJanelaSecundaria;

  // Closes the window on behalf of its routine.
  void Fecha();

 protected:
  void reject() override;

 private:
  bool fechando_ = false;
};

}  // namespace fumetra::ui
