#pragma once
// The gas analyser's function window: auto-zero, purge (after the purge-time window), leak test
// and new O2 sensor, each run on the analyser's driver with the overlay shown and its result's
// message after; the one-point calibration button exists but stays hidden.
#include "equipamento/janela_funcoes.h"

namespace fumetra::services::k7 {
class TEquipamentoK7;
}

namespace fumetra::ui {

class TfrmEquipamento : public TJanelaFuncoes {
  Q_OBJECT
 public:
  // Asks the bench for its version on creation. By default the station's driver.
  explicit TfrmEquipamento(QWidget* dono, services::k7::TEquipamentoK7* k7 = nullptr);

  void AutoZero();
  void Purga();
  void Estanqueidade();
  void NovoO2();
  void Calibracao1Ponto();

 private:
  services::k7::TEquipamentoK7& k7_;
};

}  // namespace fumetra::ui
