#pragma once
// The purge-time window: the configured purge time in seconds, moved in steps of 5 with two
// arrows; Ok stores it in the configuration at once and closes with 1.
#include <QLabel>
#include <cstdint>

#include "equipamento/janela_funcoes.h"

namespace fumetra::ui {

class TfrmTempoPurga : public TJanelaFuncoes {
  Q_OBJECT
 public:
  explicit TfrmTempoPurga(QWidget* dono);

  uint16_t Value() const { return value_; }
  QLabel& lblValor() { return *lblValor_; }

 private:
  void Mostra(uint16_t segundos);
  void Confirma();

  uint16_t value_ = 0;
  QLabel* lblValor_;
};

}  // namespace fumetra::ui
