#include "simulador/frm_debug.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "config/conf_geral.h"
#include "k7/equipamento_k7.h"
#include "layout/layout.h"
#include "progress/janela_progresso.h"
#include "opacimetro/opacimetro.h"
#include "runtime/runtime.h"

namespace fumetra::ui {

using services::simulador::kNumSliders;
using services::simulador::Sliders;
using services::simulador::TIndiceSlider;

TDriversSimulados TDriversSimulados::DaEstacao() {
  return {[]() -> services::k7::TEquipamentoK7& { return services::k7::TEquipamentoK7::GI(); },
          []() -> services::opacimetro::TOpacimetro& { return services::opacimetro::TOpacimetro::GI(); }};
}

TfrmDebug::TfrmDebug(QWidget* dono, TDriversSimulados drivers)
    : QDialog(dono, Qt::Dialog), drivers_(std::move(drivers)) {
  setObjectName(QStringLiteral("frmDebug"));
  setWindowTitle(QStringLiteral("Simulador"));
  setModal(false);

  auto* grade = new QGridLayout;
  const size_t opac = static_cast<size_t>(TIndiceSlider::Opac);
  for (size_t i = 0; i < kNumSliders; ++i) {
    const services::simulador::TSlider& def = Sliders()[i];
    auto* slider = new QSlider(i == opac ? Qt::Horizontal : Qt::Vertical, this);
    slider->setObjectName(QString::fromLatin1(def.nome));
    slider->setRange(0, def.maximo);
    // Position 0 at the top end, as the readings grow downwards.
    if (i != opac) slider->setInvertedAppearance(true);
    slider->setValue(def.inicial);
    auto* rotulo = new QLabel(this);
    rotulo->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(def.nome + 2));
    sliders_[i] = slider;
    rotulos_[i] = rotulo;
    connect(slider, &QSlider::valueChanged, this, [this] { Atualiza(); });
    if (i == opac) {
      grade->addWidget(slider, 2, 0, 1, static_cast<int>(opac));
      grade->addWidget(rotulo, 3, 0, 1, static_cast<int>(opac));
    } else {
      slider->setMinimumHeight(180);
      grade->addWidget(slider, 0, static_cast<int>(i), Qt::AlignHCenter);
      grade->addWidget(rotulo, 1, static_cast<int>(i), Qt::AlignHCenter);
    }
  }
  setLayout(grade);

  services::k7::TEquipamentoK7& k7 = drivers_.k7();
  k7.OnWriteDebug = [this](std::span<const uint8_t> frame) { OnWriteDebug(frame); };
  k7.OnReadDebug = [this](fumetra::domain::PArrayByte resposta) { return OnReadDebug(resposta); };
  k7.SetDebug(true);
  services::opacimetro::TOpacimetro& opa = drivers_.opacimetro();
  opa.SetOnGetDebugOpa([this](fumetra::domain::TMedicoesOpa& m, bool pico) { OnGetDebugOpa(m, pico); });
  opa.SetDebug(true);

  Atualiza();
  timer1_.setObjectName(QStringLiteral("Timer1"));
  timer1_.setInterval(kPeriodoMs);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    if (config::TConfGeral::GI().Equipamento() == domain::TEquipamento::eqOpacimetro) Atualiza();
  });
  timer1_.start();
  qApp->installEventFilter(this);
}

bool TfrmDebug::FicaAcimaDe(const QWidget& janela) {
  return qobject_cast<const TJanelaSecundaria*>(&janela) && !qobject_cast<const TJanelaProgresso*>(&janela);
}

bool TfrmDebug::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::Show && !movidaPeloOperador_ && !reposicaoPendente_ && isVisible()) {
    // A button the window it serves shows later (the panels of a test) is not left under it, until
    // the operator places it himself.
    const auto* botao = qobject_cast<const QAbstractButton*>(objeto);
    if (botao && parentWidget() && botao->window() == parentWidget()->window()) {
      reposicaoPendente_ = true;
      QTimer::singleShot(0, this, [this] {
        reposicaoPendente_ = false;
        if (!movidaPeloOperador_) PosicionaJunto();
      });
    }
  }
  if (evento->type() == QEvent::Show && objeto != this) {
    const auto* janela = qobject_cast<const QWidget*>(objeto);
    // Raised once the other window is on the screen, so that it lands in front of it.
    if (janela && janela->isWindow() && FicaAcimaDe(*janela)) {
      QTimer::singleShot(0, this, [this] {
        if (isVisible()) raise();
      });
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

void TfrmDebug::showEvent(QShowEvent* event) {
  if (!posicionada_) {
    posicionada_ = true;
    PosicionaJunto();
  }
  QDialog::showEvent(event);
}

void TfrmDebug::PosicionaJunto() {
  const QRect trabalho = RetanguloTrabalho();
  if (!trabalho.isValid()) return;
  adjustSize();
  constexpr int kMargem = 8;
  // The first corner of the work rectangle where no button of the window it serves lies under it
  // (the top left when every corner covers one; it can be dragged away).
  const QRect dentro = trabalho.adjusted(kMargem, kMargem, -kMargem, -kMargem);
  const QSize tamanho = frameGeometry().size();
  const QPoint cantos[] = {dentro.topLeft(), QPoint(dentro.right() + 1 - tamanho.width(), dentro.top()),
                           QPoint(dentro.left(), dentro.bottom() + 1 - tamanho.height()),
                           QPoint(dentro.right() + 1 - tamanho.width(), dentro.bottom() + 1 - tamanho.height())};
  std::vector<QRect> botoes;
  if (QWidget* servida = parentWidget() ? parentWidget()->window() : nullptr) {
    for (const QAbstractButton* b : servida->findChildren<QAbstractButton*>()) {
      if (b->isVisible()) botoes.emplace_back(b->mapToGlobal(QPoint(0, 0)), b->size());
    }
  }
  for (const QPoint& canto : cantos) {
    const QRect aqui(canto, tamanho);
    if (std::none_of(botoes.begin(), botoes.end(), [&](const QRect& b) { return b.intersects(aqui); })) {
      move(canto);
      return;
    }
  }
  move(cantos[0]);
}

void TfrmDebug::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    arrastando_ = true;
    pegada_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
    return;
  }
  QDialog::mousePressEvent(event);
}

void TfrmDebug::mouseMoveEvent(QMouseEvent* event) {
  if (arrastando_) {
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
  if (!resposta) return fumetra::domain::TResultado::tErrNone;
  return valores_.EntregaResposta(*resposta);
}

void TfrmDebug::OnGetDebugOpa(fumetra::domain::TMedicoesOpa& medicao, bool pico) {
  valores_.PreencheOpacimetro(medicao, pico);
  // The time of a device reading.
  fumetra::runtime::Current().Sleep(kTempoLeituraOpaMs);
}

}  // namespace fumetra::ui
