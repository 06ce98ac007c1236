#pragma once
// The please-wait window: shows the gas analyser's progress texts during a gas calibration (a
// message key's text, or the text itself when it is none) and closes on an empty text.
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "progress/janela_progresso.h"
#include "messages/translator.h"

namespace fumetra::services::k7 {
class TEquipamentoK7;
}

namespace fumetra::ui {

class TfrmMsgAguarde : public TJanelaProgresso {
  Q_OBJECT
 public:
  static constexpr int32_t kCor = 3092271;

  explicit TfrmMsgAguarde(QWidget* parent = nullptr);

  // Points the gas analyser's please-wait event at this window.
  void InstalaEventos(services::k7::TEquipamentoK7& k7);
  void OnMsgAguarde(const std::string& texto);

  // The text shown, over as many lines as it has (CR breaks) or needs.
  QLabel& edtCount() { return *edtCount_; }

 private:
  void Traduz();

  QLabel* lblAguarde_;
  QLabel* edtCount_;
  services::TTradutor silTradutor_;
};

}  // namespace fumetra::ui
