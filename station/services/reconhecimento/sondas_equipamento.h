#pragma once
// What the equipment recognition asks of the two instrument drivers: the station's singletons,
// or test doubles.
#include <memory>

#include "domain/enumerations.h"

namespace fumetra::services::reconhecimento {

using fumetra::domain::TResultado;

class TSondasEquipamento {
 public:
  virtual ~TSondasEquipamento() = default;
  // The gas analyser: its port search (2 when the machine has no serial port at all) and the
  // release of the port it found.
  virtual TResultado ConectaK7() = 0;
  virtual void DesconectaK7() = 0;
  // The opacimeter: its search, keeping the connection open, and the end of its connection.
  virtual TResultado IdentificaOpacimetro() = 0;
  virtual void FinalizaOpacimetro() = 0;
  // Simulator mode: the opacimeter is served by the simulator from now on and no port is opened
  // for it (its simulation stays on for the run).
  virtual void SimulaOpacimetro() = 0;
  // Simulator mode: whether a simulator window answers the gas analyser's frames now. Without
  // one the gas analyser is not probed, since its search would write into the real ports.
  virtual bool K7Simulado() = 0;
};

// Over TEquipamentoK7::GI() and TOpacimetro::GI().
std::unique_ptr<TSondasEquipamento> SondasDaEstacao();

}  // namespace fumetra::services::reconhecimento
