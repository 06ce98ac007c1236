/*
 * Turns slider positions into readings for two instrument drivers. A slider change copies the
 * positions into valores_, and the installed handlers answer from there: a gas analyser frame
 * prepares the reply that a later read collects, while an opacimeter reading is filled in
 * directly. The rest keeps the window reachable: an application-wide event filter notes windows
 * that show and hide, and deferred calls then move this one, attach it to the modal window or
 * raise it. The handlers capture this window, so the destructor removes them from the drivers.
 */
#include "simulador/frm_debug.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "config/conf_geral.h"
#include "k7/equipamento_k7.h"
#include "layout/areas_ocupadas.h"
#include "layout/layout.h"
#include "progress/janela_progresso.h"
#include "opacimetro/opacimetro.h"
#include "runtime/runtime.h"
#include "simulador/lugar_simulador.h"

namespace fumetra::ui {

using services::simulador::kNumSliders;
using services::simulador::Sliders;
using services::simulador::TIndiceSlider;

namespace {

// The sliders' look: handles a finger can take, and a touch on the groove puts the handle there
// (stepping towards the finger would take too long to reach a speed in time).
class TEstiloSliders : public QProxyStyle {
 public:
  TEstiloSliders() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  int pixelMetric(PixelMetric metrica, const QStyleOption* opcao, const QWidget* widget) const override {
    if (metrica == PM_SliderThickness || metrica == PM_SliderControlThickness || metrica == PM_SliderLength) {
      return TfrmDebug::kToque;
    }
    return QProxyStyle::pixelMetric(metrica, opcao, widget);
  }
  int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* widget, QStyleHintReturn* retorno) const override {
    if (dica == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
    return QProxyStyle::styleHint(dica, opcao, widget, retorno);
  }
};

// One for the process: the sliders of every simulator window use it, so it outlives them all.
QStyle& EstiloSliders() {
  static QStyle* const estilo = new TEstiloSliders;
  return *estilo;
}

services::TRetangulo RetanguloSimulador(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

TDriversSimulados TDriversSimulados::DaEstacao() {
  return {[]() -> services::k7::TEquipamentoK7& { return services::k7::TEquipamentoK7::GI(); },
          []() -> services::opacimetro::TOpacimetro& { return services::opacimetro::TOpacimetro::GI(); }};
}

TfrmDebug::TfrmDebug(QWidget* dono, TDriversSimulados drivers)
    : QDialog(dono, Qt::Dialog), drivers_(std::move(drivers)) {
  setObjectName(QStringLiteral("frmDebug"));
  setWindowTitle(QStringLiteral("Simulador"));
  setModal(false);

  MontaControles();

  services::k7::TEquipamentoK7& k7 = drivers_.k7();
  k7.OnWriteDebug = [this](std::span<const uint8_t> frame) { OnWriteDebug(frame); };
  k7.OnReadDebug = [this](fumetra::domain::PArrayByte resposta) { return OnReadDebug(resposta); };
  k7.SetDebug(true);
  services::opacimetro::TOpacimetro& opa = drivers_.opacimetro();
  opa.SetOnGetDebugOpa([this](fumetra::domain::TMedicoesOpa& m, bool pico) { OnGetDebugOpa(m, pico); });
  opa.SetDebug(true);

  // Loads the starting positions into valores_ and the labels; MontaControles connects the sliders
  // after setting them, so no signal has done it yet.
  Atualiza();
  timer1_.setObjectName(QStringLiteral("Timer1"));
  timer1_.setInterval(kPeriodoMs);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    // The equipment is asked at each tick. With the opacimeter the values are refreshed every 50
    // ms, otherwise just when a slider moves.
    if (config::TConfGeral::GI().Equipamento() == domain::TEquipamento::eqOpacimetro) Atualiza();
  });
  timer1_.start();
  // Installed on the application, the filter sees events of windows this class knows nothing
  // about. Qt drops the filter when this object is destroyed.
  qApp->installEventFilter(this);
}

void TfrmDebug::MontaControles() {
  // Fixed columns: a label that grows ("RPM: 800" to "RPM: 4500") breaks into two lines instead of
  // widening its column, so no slider moves under the finger and the window keeps its size.
  QFont fonteRotulo = font();
  fonteRotulo.setPointSizeF(10);
  // Two lines: the name and the value.
  const int alturaRotulo = QFontMetrics(fonteRotulo)
                               .boundingRect(QRect(0, 0, kToque, 1000), Qt::AlignHCenter | Qt::TextWordWrap,
                                             QStringLiteral("Temp: 130"))
                               .height();
  auto* grade = new QGridLayout;
  grade->setContentsMargins(3, 3, 3, 3);
  grade->setHorizontalSpacing(2);
  grade->setVerticalSpacing(2);
  grade->setSizeConstraint(QLayout::SetFixedSize);
  const size_t opac = static_cast<size_t>(TIndiceSlider::Opac);
  for (size_t i = 0; i < kNumSliders; ++i) {
    const services::simulador::TSlider& def = Sliders()[i];
    auto* slider = new QSlider(i == opac ? Qt::Horizontal : Qt::Vertical, this);
    slider->setObjectName(QString::fromLatin1(def.nome));
    // setStyle does not take ownership, so the sliders can share one style.
    slider->setStyle(&EstiloSliders());
    slider->setRange(0, def.maximo);
    auto* rotulo = new QLabel(this);
    // The label takes the slider's name without its first two characters: "tbXyz" would give
    // "lblXyz".
    rotulo->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(def.nome + 2));
    rotulo->setFont(fonteRotulo);
    sliders_[i] = slider;
    rotulos_[i] = rotulo;
    if (i == opac) {
      slider->setFixedHeight(kToque);
      // The span equals Opac's own index, so the slider lies under the columns before it. That is
      // the full width as long as Opac is the last slider.
      grade->addWidget(slider, 2, 0, 1, static_cast<int>(opac));
      grade->addWidget(rotulo, 3, 0, 1, static_cast<int>(opac));
    } else {
      // Position 0 at the top end, as the readings grow downwards.
      slider->setInvertedAppearance(true);
      slider->setFixedSize(kToque, kAlturaSlider);
      rotulo->setWordWrap(true);
      rotulo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      rotulo->setFixedSize(kToque, alturaRotulo);
      grade->addWidget(slider, 0, static_cast<int>(i));
      grade->addWidget(rotulo, 1, static_cast<int>(i));
    }
    // Set before connecting: Atualiza reads every entry of sliders_, and those after this one are
    // still null here.
    slider->setValue(def.inicial);
    connect(slider, &QSlider::valueChanged, this, [this] { Atualiza(); });
  }
  setLayout(grade);
}

bool TfrmDebug::FicaAcimaDe(const QWidget& janela) {
  return qobject_cast<const TJanelaSecundaria*>(&janela) && !qobject_cast<const TJanelaProgresso*>(&janela);
}

// Input reaches a window whose transient parent is the active modal one, so the parent follows it.
// With no modal window, or when it is this one, the owner's window is used. Before the native
// window exists there is no handle and nothing changes.
void TfrmDebug::SegueJanelaModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == this) modal = parentWidget() ? parentWidget()->window() : nullptr;
  QWindow* propria = windowHandle();
  QWindow* alvo = modal ? modal->windowHandle() : nullptr;
  if (propria && alvo != propria && propria->transientParent() != alvo) propria->setTransientParent(alvo);
}

// Two kinds of event matter. A top-level window that shows or hides updates janelas_ and forces a
// new placement; popups and tooltips are ignored. A child widget that shows, hides, moves or
// resizes asks for a check, but only if its window is in Pilha(). The event itself goes on to its
// receiver through the base class.
bool TfrmDebug::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  const bool mostraOuEsconde = tipo == QEvent::Show || tipo == QEvent::Hide;
  if ((mostraOuEsconde || tipo == QEvent::Resize || tipo == QEvent::Move) && objeto != this && isVisible()) {
    if (auto* w = qobject_cast<QWidget*>(objeto); w && w->window() != this) {
      const bool passageira = w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip;
      if (w->isWindow() && mostraOuEsconde && !passageira) {
        // Removed before being added again, so a window shown a second time moves to the end and
        // deleted ones drop out of the list.
        std::erase_if(janelas_, [w](const QPointer<QWidget>& j) { return j == w || !j; });
        if (tipo == QEvent::Show) janelas_.emplace_back(w);
        AgendaPosicao(true);
        // Queued, so that the modal window is looked up after the show or hide has been dealt
        // with; the call is dropped if this window is deleted first.
        QMetaObject::invokeMethod(this, [this] { SegueJanelaModal(); }, Qt::QueuedConnection);
        // Raised once the other window is on the screen, so that it lands in front of it.
        if (tipo == QEvent::Show && FicaAcimaDe(*w)) {
          QTimer::singleShot(0, this, [this] {
            if (isVisible()) raise();
          });
        }
      } else if (!w->isWindow() && !movidaPeloOperador_ && !reposicaoPendente_) {
        const std::vector<const QWidget*> pilha = Pilha();
        if (std::find(pilha.begin(), pilha.end(), w->window()) != pilha.end()) AgendaPosicao(false);
      }
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

std::vector<const QWidget*> TfrmDebug::Pilha() const {
  std::vector<const QWidget*> pilha;
  const QWidget* dono = parentWidget() ? parentWidget()->window() : nullptr;
  if (dono && dono->isVisible()) pilha.push_back(dono);
  for (const QPointer<QWidget>& j : janelas_) {
    // The owner is already at the front, so its entry in janelas_ is skipped here.
    if (j && j->isVisible() && j.data() != dono) pilha.push_back(j.data());
  }
  return pilha;
}

void TfrmDebug::AgendaPosicao(bool novaJanela) {
  // A window that shows or goes decides the place anew, even after a drag.
  if (novaJanela) movidaPeloOperador_ = false;
  // Several requests before the event loop turns end in one placement: ten child widgets moving
  // cause a single Posiciona. The flag is cleared before that call, so later events can ask again.
  if (reposicaoPendente_) return;
  reposicaoPendente_ = true;
  QTimer::singleShot(0, this, [this] {
    reposicaoPendente_ = false;
    if (isVisible() && !arrastando_ && !movidaPeloOperador_) Posiciona(false);
  });
}

void TfrmDebug::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show places the window at the start corner; hiding and showing it again keeps
  // its position.
  if (!posicionada_) {
    posicionada_ = true;
    Posiciona(true);
  }
}

// Takes the work rectangle less its margin, gathers the occupied areas of the windows in Pilha()
// and asks LugarLivre for a spot, starting from the present corner. A window already inside the
// area and covering nothing is left alone, which avoids needless jumps.
void TfrmDebug::Posiciona(bool inicio) {
  const QRect trabalho = RetanguloTrabalho();
  if (!trabalho.isValid()) return;
  const QRect area = trabalho.adjusted(kMargem, kMargem, -kMargem, -kMargem);
  const QRect aqui(inicio ? area.topLeft() : frameGeometry().topLeft(), frameGeometry().size());
  std::vector<services::TRetangulo> ocupadas;
  for (const QRect& r : AreasVisiveis(Pilha())) ocupadas.push_back(RetanguloSimulador(r));
  if (!inicio && area.contains(aqui) && !services::simulador::CobreAlgum(RetanguloSimulador(aqui), ocupadas)) return;
  const auto lugar = services::simulador::LugarLivre(RetanguloSimulador(area), {aqui.width(), aqui.height()}, ocupadas,
                                                     {aqui.x(), aqui.y()});
  if (lugar) {
    move(lugar->x, lugar->y);
  } else if (inicio || !area.contains(aqui)) {
    move(area.topLeft());
  }
}

void TfrmDebug::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    arrastando_ = true;
    // Pressed at (130, 70) with the corner at (100, 50), this keeps (30, 20); a pointer at (230,
    // 170) then puts the corner at (200, 150).
    pegada_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
    return;
  }
  QDialog::mousePressEvent(event);
}

void TfrmDebug::mouseMoveEvent(QMouseEvent* event) {
  if (arrastando_) {
    // Set on movement and not on the press, so a mere tap leaves the automatic placement working.
    movidaPeloOperador_ = true;
    move(event->globalPosition().toPoint() - pegada_);
    event->accept();
    return;
  }
  QDialog::mouseMoveEvent(event);
}

void TfrmDebug::mouseReleaseEvent(QMouseEvent* event) {
  if (arrastando_ && event->button() == Qt::LeftButton) {
    arrastando_ = false;
    event->accept();
    return;
  }
  QDialog::mouseReleaseEvent(event);
}

TfrmDebug::~TfrmDebug() {
  services::k7::TEquipamentoK7& k7 = drivers_.k7();
  k7.OnWriteDebug = {};
  k7.OnReadDebug = {};
  k7.SetDebug(false);
  // The opacimeter stays in simulation for the run, but no reading may reach this window anymore.
  drivers_.opacimetro().SetOnGetDebugOpa({});
}

void TfrmDebug::Atualiza() {
  services::simulador::TPosicoes posicoes{};
  for (size_t i = 0; i < kNumSliders; ++i) {
    posicoes[i] = sliders_[i]->value();
    rotulos_[i]->setText(QString::fromStdString(
        services::simulador::TextoRotulo(static_cast<TIndiceSlider>(i), posicoes[i])));
  }
  valores_.Atualiza(posicoes);
}

void TfrmDebug::OnWriteDebug(std::span<const uint8_t> frame) { valores_.PreparaResposta(frame); }

fumetra::domain::TResultado TfrmDebug::OnReadDebug(fumetra::domain::PArrayByte resposta) {
  // Without a buffer the prepared reply is not collected, and the read still counts as successful.
  if (!resposta) return fumetra::domain::TResultado::tErrNone;
  return valores_.EntregaResposta(*resposta);
}

void TfrmDebug::OnGetDebugOpa(fumetra::domain::TMedicoesOpa& medicao, bool pico) {
  valores_.PreencheOpacimetro(medicao, pico);
  // The time of a device reading.
  fumetra::runtime::Current().Sleep(kTempoLeituraOpaMs);
}

}  // namespace fumetra::ui
