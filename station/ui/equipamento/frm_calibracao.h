#pragma once
// The one-point calibration window: shows the bench's calibration values, and on Calibrate writes
// the typed bottle values to the bench (which then asks the operator for the bottle).
#include <QLineEdit>

#include "equipamento/janela_funcoes.h"

namespace fumetra::services::k7 {
class TEquipamentoK7;
}

namespace fumetra::ui {

class TfrmCalibracao : public TJanelaFuncoes {
  Q_OBJECT
 public:
  // Reads the bench's version and calibration values and shows the reading's result.
  explicit TfrmCalibracao(QWidget* dono, services::k7::TEquipamentoK7* k7 = nullptr);

  QLineEdit& ledHC() { return *ledHC_; }
  QLineEdit& ledCO() { return *ledCO_; }
  QLineEdit& ledCO2() { return *ledCO2_; }
  QLineEdit& ledHiHC() { return *ledHiHC_; }

  // Calibrates with the typed values and closes with 1; a value that is not a number is named to
  // the operator and nothing is sent.
  void Calibra();

 private:
  QLineEdit* NovoCampo(const char* nome, const QString& rotulo, int topo);

  services::k7::TEquipamentoK7& k7_;
  QLineEdit* ledHC_;
  QLineEdit* ledCO_;
  QLineEdit* ledCO2_;
  QLineEdit* ledHiHC_;
};

}  // namespace fumetra::ui
