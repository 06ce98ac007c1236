#pragma once
// The simulator window: sliders stand for the instruments' readings. It answers the gas
// analyser's request frames and hands the opacimeter its values while both drivers run in
// simulation. A dialog-bordered window that stays on top, shown without a modal loop by the test
// window, which owns it for one test.
#include <QDialog>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <array>
#include <functional>
#include <span>

#include "domain/records.h"
#include "simulador/valores_simulador.h"

namespace fumetra::services::k7 {
class TEquipamentoK7;
}
namespace fumetra::services::opacimetro {
class TOpacimetro;
}

namespace fumetra::ui {

// How the window reaches the two drivers; asked again on destruction, since the gas analyser's
// driver may have been replaced meanwhile. By default the station's singletons.
struct TDriversSimulados {
  std::function<services::k7::TEquipamentoK7&()> k7;
  std::function<services::opacimetro::TOpacimetro&()> opacimetro;
  static TDriversSimulados DaEstacao();
};

class TfrmDebug : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kPeriodoMs = 50;
  static constexpr uint32_t kTempoLeituraOpaMs = 80;

  // Switches both drivers to simulation and installs the handlers.
  explicit TfrmDebug(QWidget* dono, TDriversSimulados drivers = TDriversSimulados::DaEstacao());
  // Clears the gas analyser's handlers and its simulation, and the opacimeter's handler.
  ~TfrmDebug() override;

  // The drivers' simulation handlers.
  void OnWriteDebug(std::span<const uint8_t> frame);
  fumetra::domain::TResultado OnReadDebug(fumetra::domain::PArrayByte resposta);
  void OnGetDebugOpa(fumetra::domain::TMedicoesOpa& medicao, bool pico);

  QSlider& Slider(services::simulador::TIndiceSlider s) { return *sliders_[static_cast<size_t>(s)]; }
  QLabel& Rotulo(services::simulador::TIndiceSlider s) { return *rotulos_[static_cast<size_t>(s)]; }
  QTimer& Timer1() { return timer1_; }
  const services::simulador::TValoresSimulador& Valores() const { return valores_; }

 private:
  void Atualiza();

  TDriversSimulados drivers_;
  services::simulador::TValoresSimulador valores_;
  std::array<QSlider*, services::simulador::kNumSliders> sliders_{};
  std::array<QLabel*, services::simulador::kNumSliders> rotulos_{};
  QTimer timer1_;
};

}  // namespace fumetra::ui
