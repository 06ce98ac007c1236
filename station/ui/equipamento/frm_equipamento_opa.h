#pragma once
// The opacimeter's function window: auto-zero (with the overlay) and the reference-filter
// calibration (the filter value asked through the caller's handler). Closing it ends the
// connection to the opacimeter when the caller asked for that (PodeFinalizar).
#include "domain/instrument_events.h"
#include "equipamento/janela_funcoes.h"

namespace fumetra::services::opacimetro {
class TOpacimetro;
}

namespace fumetra::ui {

class TfrmEquipamentoOpa : public TJanelaFuncoes {
  Q_OBJECT
 public:
  // Points the opacimeter's operator messages at this window. By default the station's driver.
  explicit TfrmEquipamentoOpa(QWidget* dono, services::opacimetro::TOpacimetro* opacimetro = nullptr);
  ~TfrmEquipamentoOpa() override;

  void SetOnCalibracao(fumetra::domain::TOnCalibracao evento) { fOnCalibracaoOpa_ = std::move(evento); }
  bool PodeFinalizar() const { return fPodeFinalizar_; }
  void SetPodeFinalizar(bool pode) { fPodeFinalizar_ = pode; }

  void AutoZero();
  // The calibration's result (0 when no filter value was given); its message is shown.
  fumetra::domain::TResultado Calibracao();
  // The driver's operator message: the pressed button (0 for an unknown kind).
  uint32_t MostraMensagemOpa(const std::string& texto, fumetra::domain::T_TipoMsg tipo);

  void done(int resultado) override;

 private:
  services::opacimetro::TOpacimetro& opacimetro_;
  fumetra::domain::TOnCalibracao fOnCalibracaoOpa_;
  bool fPodeFinalizar_ = false;
};

}  // namespace fumetra::ui
