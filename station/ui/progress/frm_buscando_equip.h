#pragma once
// The equipment-search window: the progress of equipment recognition.
#include <QProgressBar>

#include "messages/translator.h"
#include "progress/janela_progresso.h"

namespace fumetra::ui {

class TfrmBuscandoEquip : public TJanelaProgresso {
  Q_OBJECT
 public:
  static constexpr int kMaximo = 100;
  static constexpr uint32_t kPausaCheioMs = 1000;

  explicit TfrmBuscandoEquip(QWidget* parent = nullptr);

  // Shows the window when hidden and moves the bar; a full bar stays on screen for a second
  // (the thread sleeps) before the caller goes on.
  void SetProgress(int valor);

  QProgressBar& pgbBusca() { return *pgbBusca_; }

 private:
  QProgressBar* pgbBusca_;
  services::TTradutor silTradutor_;
};

}  // namespace fumetra::ui
