#pragma once
// The engine-speed factor dialog: the whole factor (1 to 8) by which the readings multiply the
// engine speed, stepped with two arrows; Ok hands it back, Cancel leaves the caller's value.
#include <QLabel>

#include "layout/janela_secundaria.h"
#include "messages/translator.h"

namespace fumetra::ui {

class TSmoothButton;

class TfrmSetFatorRpm : public TJanelaSecundaria {
  Q_OBJECT
 public:
  explicit TfrmSetFatorRpm(QWidget* dono);

  // Shows the factor and runs the dialog; on Ok (1) the factor takes the shown value, on Cancel
  // (2) it stays.
  int ShowForm(double& fator);

  double Valor() const { return valor_; }
  QLabel& lblFatorRpm() { return *lblFatorRpm_; }

 private:
  void Mostra(double valor);
  void Traduz();

  double valor_ = 1;
  services::TTradutor tradutor_;
  QLabel* lblFatorRpm_;
  TSmoothButton* advRetornar_;
  TSmoothButton* cancelar_;
};

}  // namespace fumetra::ui
