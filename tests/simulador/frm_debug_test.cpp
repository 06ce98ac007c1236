/*
 * Tests the simulator window, whose sliders supply the readings that the K7 and opacimeter drivers
 * return in debug mode. Building the window attaches it to the drivers handed to it and destroying
 * it detaches them, so slider positions travel to labels and, on a driver's request, to its
 * measurements. Further tests cover where the window stands, how it is dragged and how it behaves
 * beside modal screens. The last ones go through the shared recognition object and the shared
 * drivers, whose state has to be put back after each test. Driver time is virtual, but Qt timers
 * and events run in real time.
 */
#include "simulador/frm_debug.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWindow>
#include <QTest>

#include "alca_slider.h"
#include "config/conf_geral.h"
#include "k7/equipamento_k7.h"
#include "equipamento/frm_equipamento.h"
#include "keyboard/frm_teclado.h"
#include "layout/layout.h"
#include "opacimetro/opacimetro.h"
#include "options/frm_opcoes.h"
#include "progress/frm_buscando_equip.h"
#include "progress/frm_msg_aguarde.h"
#include "progress/frm_on_count.h"
#include "qt_app.h"
#include "reconhecimento/equip_geral.h"
#include "simulador/sessao_simulador.h"
#include "support/exibicao_gravada.h"
#include "support/fake_runtime.h"
#include "support/prazos.h"

namespace {

using fumetra::domain::TEquipamento;
using fumetra::domain::TMedicoesOpa;
using fumetra::domain::TResultado;
using fumetra::services::simulador::TIndiceSlider;
using fumetra::ui::TDriversSimulados;
using fumetra::ui::TfrmDebug;

class JanelaSimulador : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fumetra::testing::GaranteAplicacaoQt();
    fumetra::testing::InstalacaoDeTeste();
  }
  // The selected equipment lives in a shared object that outlasts the test, so it is cleared for
  // the next one.
  void TearDown() override { fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqNil); }

  // The functions return references to the fixture's own drivers, so a window given them must be
  // destroyed before the fixture.
  TDriversSimulados Drivers() {
    return {[this]() -> fumetra::services::k7::TEquipamentoK7& { return k7_; },
            [this]() -> fumetra::services::opacimetro::TOpacimetro& { return opa_; }};
  }

  // Declared before the drivers, so it is built before them and destroyed after them.
  fumetra::testing::FakeRuntime runtime_;
  fumetra::services::k7::TEquipamentoK7 k7_{{}};
  fumetra::services::opacimetro::TOpacimetro opa_{0, {}};
};

TEST_F(JanelaSimulador, ADialogWindowThatSwitchesBothDriversToSimulation) {
  TfrmDebug janela(nullptr, Drivers());
  EXPECT_EQ(janela.windowTitle(), "Simulador");
  // The whole type is compared, because the bits of Qt::Dialog are also contained in other types
  // such as Qt::Tool.
  EXPECT_EQ(janela.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(janela.windowFlags() & Qt::FramelessWindowHint);
  // Held in front by itself: a stays-on-top window would cover the operator's messages too.
  EXPECT_FALSE(janela.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(janela.isModal());
  EXPECT_EQ(janela.Timer1().interval(), 50);
  EXPECT_TRUE(janela.Timer1().isActive());
  EXPECT_TRUE(k7_.Debug());
  EXPECT_TRUE(opa_.Debug());
  EXPECT_EQ(janela.findChild<QSlider*>("trCO")->maximum(), 1600);
  EXPECT_EQ(janela.findChild<QSlider*>("trOpac")->orientation(), Qt::Horizontal);
  EXPECT_EQ(janela.Rotulo(TIndiceSlider::CO).text(), "CO: 2,8");

  // No slider has been moved: these are the values of the starting positions.
  ASSERT_EQ(k7_.GetData(), TResultado::tErrNone);
  EXPECT_DOUBLE_EQ(k7_.Gases().HC(), 98);
  EXPECT_DOUBLE_EQ(k7_.Gases().CO(), 2.8);
  EXPECT_DOUBLE_EQ(k7_.Gases().CO2(), 12.6);
}

TEST_F(JanelaSimulador, MovingASliderChangesLabelAndReadings) {
  TfrmDebug janela(nullptr, Drivers());
  // One position is 10 rpm and, for opacity, one hundredth: 700 reads 7000 and 1234 reads 12,34.
  // Labels use a decimal comma, the drivers plain numbers.
  janela.findChild<QSlider*>("trRpm")->setValue(700);
  janela.findChild<QSlider*>("trOpac")->setValue(1234);
  EXPECT_EQ(janela.Rotulo(TIndiceSlider::Rpm).text(), "RPM: 7000");
  EXPECT_EQ(janela.Rotulo(TIndiceSlider::Opac).text(), "Opac: 12,34");
  ASSERT_EQ(k7_.GetData(), TResultado::tErrNone);
  EXPECT_EQ(k7_.RPM(), 7000u);

  // The opacimeter is identified before its values are asked for.
  ASSERT_EQ(opa_.IdentificaOpacimetro(false), TResultado::tErrNone);
  const uint64_t antes = runtime_.TickMs();
  ASSERT_EQ(opa_.ObterValores(), TResultado::tErrNone);
  EXPECT_GE(runtime_.TickMs() - antes, 80u);  // a device reading's time
  EXPECT_DOUBLE_EQ(opa_.Medicoes().Opacidade_Inst, 12.34);
  EXPECT_EQ(opa_.Medicoes().Rotacao, 7000);
}

TEST_F(JanelaSimulador, TimerRaisesTheMaximaAgainOnlyForTheOpacimeter) {
  TfrmDebug janela(nullptr, Drivers());
  janela.findChild<QSlider*>("trRpm")->setValue(200);
  TMedicoesOpa medicao;

  fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqK7);
  // Asking with true hands out the peak, 200 * 10 = 2000, and leaves the stored maximum at 0,
  // ready for the timer to raise or not.
  janela.OnGetDebugOpa(medicao, true);
  EXPECT_EQ(medicao.RotacaoPico, 2000);
  // Three timer periods of 50 ms. That nothing happens can only be shown by waiting a fixed time,
  // and the Qt timer does not follow the virtual clock.
  QTest::qWait(150);
  EXPECT_EQ(janela.Valores().vRpmMax, 0);

  fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqOpacimetro);
  // Returns as soon as the maximum is back, so the long deadline costs time only when the test
  // fails.
  EXPECT_TRUE(QTest::qWaitFor([&] { return janela.Valores().vRpmMax == 2000; }, fumetra::testing::kPrazoGenerosoMs));
}

TEST_F(JanelaSimulador, ClosingDetachesTheHandlers) {
  {
    // The inner block destroys the window while the drivers live on. A handler left behind would
    // call into a window that no longer exists.
    TfrmDebug janela(nullptr, Drivers());
    janela.findChild<QSlider*>("trOpac")->setValue(900);
  }
  EXPECT_FALSE(k7_.Debug());
  EXPECT_FALSE(k7_.OnWriteDebug);
  EXPECT_FALSE(k7_.OnReadDebug);
  // A reading between two tests reaches no window: the values stay as they were.
  ASSERT_EQ(opa_.IdentificaOpacimetro(false), TResultado::tErrNone);
  ASSERT_EQ(opa_.ObterValores(), TResultado::tErrNone);
  // Had the slider's 900 still reached the driver, this would be 9.
  EXPECT_EQ(opa_.Medicoes().Opacidade_Inst, 0);
}

// Mouse events as the platform delivers them to the window, where a modal window blocks them.
void Clica(QWidget& alvo, QPoint ponto) {
  // The native window exists only once the widget has been shown, so callers show it first.
  QWindow* janela = alvo.window()->windowHandle();
  const QPoint naJanela = alvo.mapTo(alvo.window(), ponto);
  QTest::mousePress(janela, Qt::LeftButton, {}, naJanela);
  QTest::mouseRelease(janela, Qt::LeftButton, {}, naJanela);
}

// Drags the simulator by its body (a label, not a slider) by `passo`.
void ArrastaCorpo(TfrmDebug& janela, QPoint passo) {
  QWidget& corpo = janela.Rotulo(TIndiceSlider::HC);
  QWindow* w = janela.windowHandle();
  const QPoint pegada = corpo.mapTo(&janela, corpo.rect().center());
  QTest::mousePress(w, Qt::LeftButton, {}, pegada);
  // The window moves with the mouse: each position is taken where the window then is.
  QTest::mouseMove(w, pegada + passo);
  // Released at the grip point again: after the window has moved by the step, the mouse is over
  // the same spot of the label.
  QTest::mouseRelease(w, Qt::LeftButton, {}, pegada);
}

// Screen coordinates, so that widgets of different windows can be compared.
QRect NaTela(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

TEST_F(JanelaSimulador, ItStartsAtTheTopLeftOfTheWorkAreaAndIsDraggedByItsBodyAlsoWhileAModalScreenWaits) {
  fumetra::ui::SetRetanguloTrabalho(QRect(0, 66, 1280, 668));
  QWidget teste(nullptr, Qt::FramelessWindowHint);
  teste.setGeometry(0, 66, 1280, 734);
  teste.show();
  TfrmDebug janela(&teste, Drivers());
  janela.show();
  // Four pixels inside the work area's corner at (0, 66).
  EXPECT_EQ(janela.pos(), QPoint(4, 70));
  ArrastaCorpo(janela, QPoint(300, 120));
  EXPECT_EQ(janela.pos(), QPoint(304, 190));
  // A slider keeps its own drag.
  QSlider& hc = janela.Slider(TIndiceSlider::HC);
  const int antes = hc.value();
  // Sent to the slider itself, near its lower end: the value must change while the window stays
  // put.
  QTest::mousePress(&hc, Qt::LeftButton, {}, QPoint(hc.width() / 2, hc.height() - 4));
  QTest::mouseRelease(&hc, Qt::LeftButton, {}, QPoint(hc.width() / 2, hc.height() - 4));
  EXPECT_EQ(janela.pos(), QPoint(304, 190));
  EXPECT_NE(hc.value(), antes);

  // A modal screen blocks every other window; the simulator still takes the drag and the sliders.
  QDialog tela(&teste);
  tela.setGeometry(900, 500, 200, 100);
  QPoint depois;
  // A value no reading gives, so the check at the end fails if the steps inside the modal screen
  // never ran.
  int rpm = -1;
  // exec() blocks until the screen closes, so the steps are queued beforehand and run in its event
  // loop.
  QTimer::singleShot(0, &tela, [&] {
    // The simulator follows the modal screen once its show has gone through the event queue, which
    // takes a while on a loaded machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.windowHandle()->transientParent() == tela.windowHandle(); }, 10000));
    ArrastaCorpo(janela, QPoint(-100, -50));
    depois = janela.pos();
    QSlider& slider = janela.Slider(TIndiceSlider::Rpm);
    Clica(slider, QPoint(slider.width() / 2, slider.height() - 2));
    rpm = slider.value();
    tela.done(1);
  });
  tela.exec();
  // From (304, 190) by (-100, -50).
  EXPECT_EQ(depois, QPoint(204, 140));
  EXPECT_GT(rpm, 600);  // a touch near the bottom end puts the handle there
}

TEST_F(JanelaSimulador, ItLeavesWhatTheScreensUnderItShowClearAndKeepsADragUntilAnotherScreenShows) {
  fumetra::ui::SetRetanguloTrabalho(QRect(0, 66, 1280, 668));
  QWidget teste(nullptr, Qt::FramelessWindowHint);
  teste.setGeometry(0, 66, 1280, 734);
  auto* captura = new QPushButton(QStringLiteral("RPM"), &teste);
  // On the screen this is (100, 126), since the parent starts at y = 66. It is hidden at first, so
  // the simulator opens in its usual corner and has to move away once the button shows.
  captura->setGeometry(100, 60, 64, 44);
  captura->hide();
  teste.show();
  TfrmDebug janela(&teste, Drivers());
  janela.show();
  EXPECT_EQ(janela.pos(), QPoint(4, 70));
  captura->show();  // the test's panels come up under the simulator
  QApplication::processEvents();
  EXPECT_FALSE(janela.frameGeometry().intersects(NaTela(*captura)));

  // Dragged over the button, it stays where the operator put it...
  const QPoint sobre = NaTela(*captura).topLeft() - QPoint(10, 10);
  ArrastaCorpo(janela, sobre - janela.pos());
  QApplication::processEvents();
  EXPECT_EQ(janela.pos(), sobre);
  // ...until a screen shows: then it leaves that screen's controls and the button clear.
  QDialog tela(&teste);
  tela.setGeometry(0, 66, 1280, 668);
  auto* pergunta = new QLabel(QStringLiteral("Tipo de veículo"), &tela);
  // Placed at y = 220 on the screen, converted to the dialog's coordinates by taking off its top
  // of 66.
  pergunta->setGeometry(NaTela(*captura).left() - 20, 220 - 66, 400, 40);
  QRect lugar;
  QTimer::singleShot(0, &tela, [&] {
    // The second pass handles what the first one queued.
    QApplication::processEvents();
    QApplication::processEvents();
    // Taken while the screen is still open, as that is when its controls must be clear.
    lugar = janela.frameGeometry();
    tela.done(1);
  });
  tela.exec();
  EXPECT_FALSE(lugar.intersects(NaTela(*pergunta))) << lugar.x() << "," << lugar.y();
  EXPECT_FALSE(lugar.intersects(NaTela(*captura)));
  // Moving aside must not push the simulator out of the work area.
  EXPECT_TRUE(QRect(0, 66, 1280, 668).contains(lugar));
}

TEST_F(JanelaSimulador, ItsSizeIsFixedAndItsHandlesAreLargeEnoughToTouch) {
  TfrmDebug janela(nullptr, Drivers());
  janela.show();
  QApplication::processEvents();
  // Size and slider geometry are noted before the values change, because a longer label text could
  // otherwise widen the layout.
  const QSize tamanho = janela.size();
  const QRect rpm = janela.Slider(TIndiceSlider::Rpm).geometry();
  janela.Slider(TIndiceSlider::Rpm).setValue(450);
  janela.Slider(TIndiceSlider::CO2).setValue(999);
  QApplication::processEvents();
  EXPECT_EQ(janela.Rotulo(TIndiceSlider::Rpm).text(), "RPM: 4500");
  EXPECT_EQ(janela.size(), tamanho);
  EXPECT_EQ(janela.Slider(TIndiceSlider::Rpm).geometry(), rpm);
  for (size_t i = 0; i < fumetra::services::simulador::kNumSliders; ++i) {
    QSlider& slider = janela.Slider(static_cast<TIndiceSlider>(i));
    // The handle is measured as the style lays it out; the slider's own size would say nothing
    // about the part that is touched.
    const QRect alca = fumetra::testing::AlcaDoSlider(slider);
    EXPECT_GE(alca.width(), 44) << slider.objectName().toStdString();
    EXPECT_GE(alca.height(), 44) << slider.objectName().toStdString();
    // Every label's words fit its column.
    QLabel& rotulo = janela.Rotulo(static_cast<TIndiceSlider>(i));
    // Measured with the label's alignment and word wrap. Text too large for the column gives a
    // rectangle that reaches outside it.
    const QRect texto = rotulo.fontMetrics().boundingRect(rotulo.contentsRect(), rotulo.alignment() | Qt::TextWordWrap,
                                                          rotulo.text());
    EXPECT_TRUE(rotulo.contentsRect().contains(texto)) << rotulo.text().toStdString();
  }
}

TEST_F(JanelaSimulador, ItComesBackInFrontOfTheStationsScreensButNeverOfMessagesKeyboardOrProgress) {
  // None of these screens is shown: the decision depends on the object passed, not on what is
  // visible. The plain dialog counts as a message by its object name alone.
  fumetra::ui::TfrmOpcoes opcoes(nullptr);
  fumetra::ui::TfrmOnCount contagem;
  fumetra::ui::TfrmMsgAguarde aguarde;
  fumetra::ui::TfrmBuscandoEquip busca;
  fumetra::ui::TfrmTeclado teclado(nullptr);
  QDialog mensagem;
  mensagem.setObjectName("frmCustomMsg");
  EXPECT_TRUE(TfrmDebug::FicaAcimaDe(opcoes));
  EXPECT_FALSE(TfrmDebug::FicaAcimaDe(contagem));
  EXPECT_FALSE(TfrmDebug::FicaAcimaDe(aguarde));
  EXPECT_FALSE(TfrmDebug::FicaAcimaDe(busca));
  EXPECT_FALSE(TfrmDebug::FicaAcimaDe(teclado));
  EXPECT_FALSE(TfrmDebug::FicaAcimaDe(mensagem));
}

// The station's own recognition and drivers in simulator mode.
class ModoSimulador : public JanelaSimulador {
 protected:
  void SetUp() override {
    auto& equip = fumetra::services::reconhecimento::EquipGeral();
    equip.DebugAtivo = true;
    // The recognition object is shared, so an instrument simulated in an earlier test must be
    // forgotten before the hook is asked again.
    equip.EsqueceEquipamentoSimulado();
  }
  void TearDown() override {
    auto& equip = fumetra::services::reconhecimento::EquipGeral();
    equip.DebugAtivo = false;
    // Removed so that no later test gets an instrument chosen here.
    equip.Ganchos.OnDebugEquip = nullptr;
    JanelaSimulador::TearDown();
  }
  static void Simula(TEquipamento equipamento) {
    // Answers at once in place of the screen on which an operator would choose the instrument.
    fumetra::services::reconhecimento::EquipGeral().Ganchos.OnDebugEquip = [equipamento] { return equipamento; };
  }
  fumetra::testing::ExibicaoGravada exibicao_;
};

TEST_F(ModoSimulador, TheInstrumentFunctionsRunAgainstTheSimulatorOfTheirSession) {
  Simula(TEquipamento::eqK7);
  fumetra::ui::TSessaoSimulador sessao;
  // The session opens its window before the search, so the K7 driver has a simulator to answer it.
  sessao.Inicia(nullptr);
  ASSERT_NE(sessao.Janela(), nullptr);
  EXPECT_TRUE(sessao.Janela()->isVisible());
  EXPECT_EQ(fumetra::services::reconhecimento::EquipGeral().BuscaEquipamento(), TResultado::tErrNone);
  {
    fumetra::ui::TfrmEquipamento funcoes(nullptr);
    // click() runs the connected handler before it returns, so the message can be looked for right
    // afterwards.
    funcoes.findChild<QPushButton*>("sbtAutoZero")->click();
  }
  EXPECT_NE(std::find(exibicao_.vistas.begin(), exibicao_.vistas.end(), "1|0|msgAutoZeroOk"), exibicao_.vistas.end());
  sessao.Finaliza();
  EXPECT_EQ(sessao.Janela(), nullptr);
  // The session used the shared driver, not the fixture's, and must leave it out of debug mode.
  EXPECT_FALSE(fumetra::services::k7::TEquipamentoK7::GI().Debug());
}

TEST_F(ModoSimulador, ASimulatedOpacimeterIsFoundWithoutTheSimulatorWindowAndWithoutAPort) {
  Simula(TEquipamento::eqOpacimetro);
  auto& opa = fumetra::services::opacimetro::TOpacimetro::GI();
  // No session is started here: the search itself puts the shared driver into debug mode and finds
  // it without opening a port.
  EXPECT_EQ(fumetra::services::reconhecimento::EquipGeral().BuscaEquipamento(), TResultado::tErrNone);
  EXPECT_TRUE(opa.Debug());
  EXPECT_TRUE(opa.Ligado());
  EXPECT_TRUE(opa.Porta().empty());
  EXPECT_EQ(opa.EquipSel(), fumetra::services::opacimetro::TEquipSel::Nenhum);
  // Searching backwards from position 0 matches only at the start, so this rejects recorded
  // exceptions and lets other messages pass.
  for (const std::string& vista : exibicao_.vistas) EXPECT_EQ(vista.rfind("except|", 0), std::string::npos) << vista;
}

}  // namespace
