#include "simulador/frm_debug.h"

#include <gtest/gtest.h>

#include <QTest>

#include "config/conf_geral.h"
#include "k7/equipamento_k7.h"
#include "opacimetro/opacimetro.h"
#include "qt_app.h"
#include "support/fake_runtime.h"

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

TEST_F(JanelaSimulador, StaysOnTopAndSwitchesBothDriversToSimulation) {
  TfrmDebug janela(nullptr, Drivers());
  EXPECT_EQ(janela.windowTitle(), "Simulador");
  EXPECT_TRUE(janela.windowFlags() & Qt::WindowStaysOnTopHint);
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
  EXPECT_TRUE(QTest::qWaitFor([&] { return janela.Valores().vRpmMax == 2000; }, 2000));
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

}  // namespace
