#include "simulador/frm_debug.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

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
  void TearDown() override { fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqNil); }

  TDriversSimulados Drivers() {
    return {[this]() -> fumetra::services::k7::TEquipamentoK7& { return k7_; },
            [this]() -> fumetra::services::opacimetro::TOpacimetro& { return opa_; }};
  }

  fumetra::testing::FakeRuntime runtime_;
  fumetra::services::k7::TEquipamentoK7 k7_{{}};
  fumetra::services::opacimetro::TOpacimetro opa_{0, {}};
};

TEST_F(JanelaSimulador, ADialogWindowThatSwitchesBothDriversToSimulation) {
  TfrmDebug janela(nullptr, Drivers());
  EXPECT_EQ(janela.windowTitle(), "Simulador");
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

  ASSERT_EQ(k7_.GetData(), TResultado::tErrNone);
  EXPECT_DOUBLE_EQ(k7_.Gases().HC(), 98);
  EXPECT_DOUBLE_EQ(k7_.Gases().CO(), 2.8);
  EXPECT_DOUBLE_EQ(k7_.Gases().CO2(), 12.6);
}

TEST_F(JanelaSimulador, MovingASliderChangesLabelAndReadings) {
  TfrmDebug janela(nullptr, Drivers());
  janela.findChild<QSlider*>("trRpm")->setValue(700);
  janela.findChild<QSlider*>("trOpac")->setValue(1234);
  EXPECT_EQ(janela.Rotulo(TIndiceSlider::Rpm).text(), "RPM: 7000");
  EXPECT_EQ(janela.Rotulo(TIndiceSlider::Opac).text(), "Opac: 12,34");
  ASSERT_EQ(k7_.GetData(), TResultado::tErrNone);
  EXPECT_EQ(k7_.RPM(), 7000u);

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
  janela.OnGetDebugOpa(medicao, true);
  EXPECT_EQ(medicao.RotacaoPico, 2000);
  QTest::qWait(150);
  EXPECT_EQ(janela.Valores().vRpmMax, 0);

  fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqOpacimetro);
  EXPECT_TRUE(QTest::qWaitFor([&] { return janela.Valores().vRpmMax == 2000; }, fumetra::testing::kPrazoGenerosoMs));
}

TEST_F(JanelaSimulador, ClosingDetachesTheHandlers) {
  {
    TfrmDebug janela(nullptr, Drivers());
    janela.findChild<QSlider*>("trOpac")->setValue(900);
  }
  EXPECT_FALSE(k7_.Debug());
  EXPECT_FALSE(k7_.OnWriteDebug);
  EXPECT_FALSE(k7_.OnReadDebug);
  // A reading between two tests reaches no window: the values stay as they were.
  ASSERT_EQ(opa_.IdentificaOpacimetro(false), TResultado::tErrNone);
  ASSERT_EQ(opa_.ObterValores(), TResultado::tErrNone);
  EXPECT_EQ(opa_.Medicoes().Opacidade_Inst, 0);
}

TEST_F(JanelaSimulador, ItStartsAtTheTopLeftOfTheWorkAreaAndIsDraggedByItsBody) {
  fumetra::ui::SetRetanguloTrabalho(QRect(0, 66, 1280, 668));
  TfrmDebug janela(nullptr, Drivers());
  janela.show();
  EXPECT_EQ(janela.pos(), QPoint(8, 74));
  // Taken on a label (the body), not on a slider.
  QWidget& corpo = janela.Rotulo(TIndiceSlider::HC);
  const QPoint pegada = corpo.rect().center();
  QTest::mousePress(&corpo, Qt::LeftButton, {}, pegada);
  QTest::mouseMove(&corpo, pegada + QPoint(300, 120));
  QTest::mouseRelease(&corpo, Qt::LeftButton, {}, pegada + QPoint(300, 120));
  EXPECT_EQ(janela.pos(), QPoint(308, 194));
  // A slider keeps its own drag.
  QSlider& hc = janela.Slider(TIndiceSlider::HC);
  const int antes = hc.value();
  QTest::mousePress(&hc, Qt::LeftButton, {}, QPoint(hc.width() / 2, hc.height() - 4));
  QTest::mouseRelease(&hc, Qt::LeftButton, {}, QPoint(hc.width() / 2, hc.height() - 4));
  EXPECT_EQ(janela.pos(), QPoint(308, 194));
  EXPECT_NE(hc.value(), antes);
}

TEST_F(JanelaSimulador, AButtonItsWindowShowsUnderItSendsItToAFreeCornerUntilTheOperatorMovesIt) {
  fumetra::ui::SetRetanguloTrabalho(QRect(0, 66, 1280, 668));
  QWidget teste(nullptr, Qt::FramelessWindowHint);
  teste.setGeometry(0, 66, 1280, 734);
  auto* captura = new QPushButton(QStringLiteral("RPM"), &teste);
  captura->setGeometry(100, 60, 64, 44);
  captura->hide();
  teste.show();
  TfrmDebug janela(&teste, Drivers());
  janela.show();
  EXPECT_EQ(janela.pos(), QPoint(8, 74));
  captura->show();  // the test's panels come up under the simulator
  QApplication::processEvents();
  EXPECT_FALSE(janela.frameGeometry().intersects(QRect(captura->mapToGlobal(QPoint(0, 0)), captura->size())));
  EXPECT_EQ(janela.pos().y(), 74);  // the top right corner
  EXPECT_GT(janela.pos().x(), 8);

  QWidget& corpo = janela.Rotulo(TIndiceSlider::HC);
  const QPoint pegada = corpo.rect().center();
  QTest::mousePress(&corpo, Qt::LeftButton, {}, pegada);
  QTest::mouseMove(&corpo, pegada - QPoint(400, 0));
  QTest::mouseRelease(&corpo, Qt::LeftButton, {}, pegada - QPoint(400, 0));
  const QPoint colocada = janela.pos();
  auto* outro = new QPushButton(QStringLiteral("T"), &teste);
  outro->setGeometry(QRect(colocada - teste.pos() + QPoint(10, 10), QSize(44, 44)));
  outro->show();
  QApplication::processEvents();
  EXPECT_EQ(janela.pos(), colocada);  // where the operator put it
}

TEST_F(JanelaSimulador, ItComesBackInFrontOfTheStationsScreensButNeverOfMessagesKeyboardOrProgress) {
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
    equip.EsqueceEquipamentoSimulado();
  }
  void TearDown() override {
    auto& equip = fumetra::services::reconhecimento::EquipGeral();
    equip.DebugAtivo = false;
    equip.Ganchos.OnDebugEquip = nullptr;
    JanelaSimulador::TearDown();
  }
  static void Simula(TEquipamento equipamento) {
    fumetra::services::reconhecimento::EquipGeral().Ganchos.OnDebugEquip = [equipamento] { return equipamento; };
  }
  fumetra::testing::ExibicaoGravada exibicao_;
};

TEST_F(ModoSimulador, TheInstrumentFunctionsRunAgainstTheSimulatorOfTheirSession) {
  Simula(TEquipamento::eqK7);
  fumetra::ui::TSessaoSimulador sessao;
  sessao.Inicia(nullptr);
  ASSERT_NE(sessao.Janela(), nullptr);
  EXPECT_TRUE(sessao.Janela()->isVisible());
  EXPECT_EQ(fumetra::services::reconhecimento::EquipGeral().BuscaEquipamento(), TResultado::tErrNone);
  {
    fumetra::ui::TfrmEquipamento funcoes(nullptr);
    funcoes.findChild<QPushButton*>("sbtAutoZero")->click();
  }
  EXPECT_NE(std::find(exibicao_.vistas.begin(), exibicao_.vistas.end(), "1|0|msgAutoZeroOk"), exibicao_.vistas.end());
  sessao.Finaliza();
  EXPECT_EQ(sessao.Janela(), nullptr);
  EXPECT_FALSE(fumetra::services::k7::TEquipamentoK7::GI().Debug());
}

TEST_F(ModoSimulador, ASimulatedOpacimeterIsFoundWithoutTheSimulatorWindowAndWithoutAPort) {
  Simula(TEquipamento::eqOpacimetro);
  auto& opa = fumetra::services::opacimetro::TOpacimetro::GI();
  EXPECT_EQ(fumetra::services::reconhecimento::EquipGeral().BuscaEquipamento(), TResultado::tErrNone);
  EXPECT_TRUE(opa.Debug());
  EXPECT_TRUE(opa.Ligado());
  EXPECT_TRUE(opa.Porta().empty());
  EXPECT_EQ(opa.EquipSel(), fumetra::services::opacimetro::TEquipSel::Nenhum);
  for (const std::string& vista : exibicao_.vistas) EXPECT_EQ(vista.rfind("except|", 0), std::string::npos) << vista;
}

}  // namespace
