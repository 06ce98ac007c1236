#pragma once
// The simulator window: sliders stand for the instruments' readings. It answers the gas
// analyser's request frames and hands the opacimeter its values while both drivers run in
// simulation. A dialog-bordered window shown without a modal loop by the window that uses the
// instruments (the test window for one test, the main window for its instrument functions).
// It lies where it covers nothing an operator reads or touches on the screens under it (option
// screens, checklists, messages, the banner, the report's head) and moves when a screen that
// shows would be under it; it stays in front of the station's screens that open after it; it takes
// the operator's hand also while a screen or a message waits for an answer; and since a station
// without a window manager gives it no title bar, it is moved by dragging its body. Its size is
// fixed: its columns do not widen with their labels, and its slider handles are large enough to
// touch.
#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <array>
#include <functional>
#include <span>
#include <vector>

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
  static constexpr int kToque = 44;          // a slider handle's sides, pixels
  static constexpr int kAlturaSlider = 160;  // a vertical slider's length, pixels
  static constexpr int kMargem = 4;          // from the edges of the work rectangle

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

  // Whether the simulator goes back in front when `janela` opens: the station's secondary screens
  // do, the operator's messages, the keyboard and the progress windows do not.
  static bool FicaAcimaDe(const QWidget& janela);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Atualiza();
  void MontaControles();
  // The windows under it, the lowest first: its owner's window and those shown after it.
  std::vector<const QWidget*> Pilha() const;
  // Moves it, as little as it must, off what the windows under it show; `inicio` places it first
  // at the top left of the work rectangle. Where no place is free it stays.
  void Posiciona(bool inicio);
  void AgendaPosicao(bool novaJanela);
  // A modal screen or message blocks every other window: the simulator hangs on the one in front
  // (or its owner when none waits), so that it keeps taking the operator's hand.
  void SegueJanelaModal();

  TDriversSimulados drivers_;
  services::simulador::TValoresSimulador valores_;
  std::array<QSlider*, services::simulador::kNumSliders> sliders_{};
  std::array<QLabel*, services::simulador::kNumSliders> rotulos_{};
  QTimer timer1_;
  bool arrastando_ = false;
  QPoint pegada_;  // where the body was taken, relative to the window's corner
  bool posicionada_ = false;
  bool movidaPeloOperador_ = false;  // dragged: it stays there until another window shows
  bool reposicaoPendente_ = false;
  std::vector<QPointer<QWidget>> janelas_;  // windows shown after it, the latest last
};

}  // namespace fumetra::ui
