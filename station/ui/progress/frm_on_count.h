#pragma once
// The count-down window: shown while an instrument routine runs (warm-up, zero, purge, leak test,
// O2 sensor change, calibration) with the routine's title and its count, and a Cancel button that
// ends the routine. It lives for the whole run and is driven by the instrument drivers' events.
#include <QLabel>
#include <QLineEdit>
#include <cstdint>
#include <string>

#include "domain/enumerations.h"
#include "progress/janela_progresso.h"
#include "messages/translator.h"
#include "widgets/smooth_button.h"

namespace fumetra::services::k7 {
class TEquipamentoK7;
}
namespace fumetra::services::opacimetro {
class TOpacimetro;
}

namespace fumetra::ui {

class TfrmOnCount : public TJanelaProgresso {
  Q_OBJECT
 public:
  explicit TfrmOnCount(QWidget* parent = nullptr);
  // Takes its handlers off the drivers it was given.
  ~TfrmOnCount() override;

  // Points the drivers' count-down events at this window; Cancel then cancels the configured
  // instrument's routine. A driver must outlive the window or be replaced (InstalaEventosK7).
  void InstalaEventos(services::k7::TEquipamentoK7& k7, services::opacimetro::TOpacimetro& opacimetro);
  void InstalaEventosOpacimetro(services::opacimetro::TOpacimetro& opacimetro);
  // The gas analyser's driver in use, or none (it is being freed): the window forgets the old one.
  void InstalaEventosK7(services::k7::TEquipamentoK7* k7);

  void SetTitulo(const QString& titulo);
  void SetTime(uint32_t valor, domain::TModoCount modo);

  // The drivers' events.
  void OnAquecimento(bool on);
  void OnCalibracao(bool on);
  void OnAutoZero(bool on);
  void OnStatusCalibracao(bool on);
  void OnNovoO2(bool on);
  void OnPurga(bool on);
  bool OnEstanqueidade(uint32_t tempoRestanteMs);
  void OnCount(uint32_t contagem, domain::TModoCount modo);
  void OnEndCount();
  void OnProcessaMensagens();

  QLineEdit& edtCount() { return *edtCount_; }
  TSmoothButton& btnCancel() { return *btnCancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Cancelar();
  // Cancel shows for the gas analyser, for the simulated opacimeter, or when a routine ends.
  void AjustaCancelar(bool on);
  void MostraComTitulo(const char* chaveTitulo);
  void Traduz();

  QLabel* lblAguarde_;
  QLineEdit* edtCount_;
  TSmoothButton* btnCancel_;
  services::TTradutor silTradutor_;
  services::k7::TEquipamentoK7* k7_ = nullptr;
  services::opacimetro::TOpacimetro* opacimetro_ = nullptr;
};

}  // namespace fumetra::ui
