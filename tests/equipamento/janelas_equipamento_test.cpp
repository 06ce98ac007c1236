/*
 * Drives the equipment windows by clicking their buttons, with real driver objects whose exchanges
 * are answered by a simulator window. A click runs the window's routine on the driver, and the
 * test then looks at the window's result, the driver's state and the recorded messages. The
 * fixture builds the language texts and the simulator before each test, and a derived fixture
 * replaces one bench reply to give known calibration values. Modal windows opened by a click are
 * answered by an operator object that has to exist before that click.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "config/conf_geral.h"
#include "equipamento/frm_calibracao.h"
#include "equipamento/frm_equipamento.h"
#include "equipamento/frm_equipamento_opa.h"
#include "equipamento/frm_tempo_purga.h"
#include "k7/equipamento_k7.h"
#include "k7/k7_tempos.h"
#include "messages/language_form.h"
#include "operador_modal.h"
#include "opacimetro/opacimetro.h"
#include "qt_app.h"
#include "simulador/frm_debug.h"
#include "support/exibicao_gravada.h"
#include "support/fake_runtime.h"

namespace {

using fumetra::domain::T_TipoMsg;
using fumetra::domain::TResultado;
using namespace fumetra::ui;

// Finds a button by its Qt object name. A wrong name throws with that name as the text, so the
// test fails readably instead of dereferencing null.
QPushButton& Botao(QWidget& janela, const char* nome) {
  auto* botao = janela.findChild<QPushButton*>(QString::fromLatin1(nome));
  if (botao == nullptr) throw std::runtime_error(nome);
  return *botao;
}

// Both drivers in simulation, answered by the simulator window; messages recorded.
class JanelasEquipamento : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Qt needs an application object before the first widget is constructed, so this comes ahead
    // of any fixture instance.
    fumetra::testing::GaranteAplicacaoQt();
    fumetra::testing::InstalacaoDeTeste();
  }
  void SetUp() override {
    idioma_ = std::make_unique<fumetra::services::TfrmIdioma>(fumetra::testing::InstalacaoDeTeste());
    // The simulator receives functions that return the fixture's drivers, so it works on the same
    // objects the windows under test are given.
    simulador_ = std::make_unique<TfrmDebug>(
        nullptr, TDriversSimulados{[this]() -> fumetra::services::k7::TEquipamentoK7& { return k7_; },
                                   [this]() -> fumetra::services::opacimetro::TOpacimetro& { return opa_; }});
  }
  // The simulator can reach both drivers through its functions, so it is destroyed while they
  // still exist.
  void TearDown() override { simulador_.reset(); }

  // A recorded dialog reads as kind, flags and text: a notice starts with 1|0|, an error with 0|0|
  // and a confirmation with 2|1|. The match is on the whole string, not a part of it.
  bool Viu(const std::string& vista) const {
    return std::find(exibicao_.vistas.begin(), exibicao_.vistas.end(), vista) != exibicao_.vistas.end();
  }

  fumetra::testing::FakeRuntime runtime_;
  fumetra::testing::ExibicaoGravada exibicao_;
  std::unique_ptr<fumetra::services::TfrmIdioma> idioma_;
  fumetra::services::k7::TEquipamentoK7 k7_{{{}, std::make_shared<fumetra::services::k7::TemposConfGeral>(), nullptr}};
  fumetra::services::opacimetro::TOpacimetro opa_{0, {}};
  std::unique_ptr<TfrmDebug> simulador_;
};

TEST_F(JanelasEquipamento, GasFunctionsRunWithTheOverlayAndShowTheirResult) {
  TfrmEquipamento janela(nullptr, &k7_);
  EXPECT_EQ(Botao(janela, "AdvSmoothButton1").text(), "&Estanqueidade");
  // isVisibleTo answers as if the window were on screen, so these checks do not depend on it
  // having been shown.
  EXPECT_FALSE(Botao(janela, "sbtCal1Ponto").isVisibleTo(&janela));
  EXPECT_FALSE(janela.pnlAguarde().isVisibleTo(&janela));

  // Closing while the zero runs is ignored.
  bool cobertaDuranteZero = false;
  // The callback fires while the zero is running, the one moment at which the overlay can be seen
  // and the close button tried.
  k7_.OnAutoZero = [&](bool) {
    cobertaDuranteZero = janela.pnlAguarde().isVisibleTo(&janela);
    Botao(janela, "adbAvancar").click();
  };
  Botao(janela, "sbtAutoZero").click();
  EXPECT_TRUE(cobertaDuranteZero);
  // Still 0, so the click on adbAvancar made inside the callback did not close the window; the
  // same button gives 2 at the end of the test, when nothing is running.
  EXPECT_EQ(janela.result(), 0);
  // The callback holds references to local variables, so it is removed once its part of the test
  // is over.
  k7_.OnAutoZero = {};
  EXPECT_EQ(janela.pnlAguarde().geometry(), janela.pnlControle().rect());
  EXPECT_FALSE(janela.pnlAguarde().isVisibleTo(&janela));
  EXPECT_TRUE(Viu("1|0|msgAutoZeroOk"));

  // The simulated bench never reports low flow, so the sealed probe fails.
  Botao(janela, "AdvSmoothButton1").click();
  EXPECT_TRUE(Viu("1|0|msgEstanqueidadeReprovado"));
  Botao(janela, "AdvSmoothButton2").click();
  EXPECT_TRUE(Viu("1|0|msgO2Ok"));

  Botao(janela, "adbAvancar").click();
  EXPECT_EQ(janela.result(), 2);
}

TEST_F(JanelasEquipamento, PurgeRunsWithTheTimeJustChosen) {
  // The setting is in milliseconds while the window shows seconds, so 50000 must appear as 50.
  fumetra::config::TConfGeral::GI().SetTimePurga(50000);
  TfrmEquipamento janela(nullptr, &k7_);
  uint64_t inicio = 0, fim = 0;
  // Called with true when the purge starts and false when it ends; the fake clock's time is stored
  // for each, giving the duration without real waiting.
  k7_.OnPurga = [&](bool ligada) { (ligada ? inicio : fim) = runtime_.TickMs(); };
  QString rotulo;
  fumetra::testing::OperadorModal<TfrmTempoPurga> operador(
      [] { return qobject_cast<TfrmTempoPurga*>(QApplication::activeModalWidget()); },
      [&](TfrmTempoPurga& tempo) {
        rotulo = tempo.lblValor().text();
        // Five presses from 50 give 45, 40, 35 and 30, and the fifth changes nothing.
        for (int i = 0; i < 5; ++i) Botao(tempo, "adbOpcao02_01").click();
        Botao(tempo, "adbOK").click();
      });
  Botao(janela, "sbtPurga").click();
  ASSERT_TRUE(operador.Agiu());
  EXPECT_TRUE(rotulo.startsWith("50 "));
  // OK stored the new time before the purge began, so the run below lasts 30 seconds and not the
  // 50 configured at the start.
  EXPECT_EQ(fumetra::config::TConfGeral::GI().TimePurga(), 30000);
  EXPECT_GE(fim - inicio, 30000u);
  EXPECT_LT(fim - inicio, 31000u);
  EXPECT_FALSE(janela.pnlAguarde().isVisibleTo(&janela));
}

TEST_F(JanelasEquipamento, PurgeTimeWindowKeepsAnOffGridValue) {
  fumetra::config::TConfGeral::GI().SetTimePurga(248000);
  TfrmTempoPurga tempo(nullptr);
  const QString segundos = QString::fromStdString(idioma_->GetMsg("abrSegundos"));
  // An empty unit text would let the label comparisons pass without showing any unit.
  EXPECT_FALSE(segundos.isEmpty());
  EXPECT_EQ(tempo.lblValor().text(), "248 " + segundos);
  // This button raises and adbOpcao02_01 lowers. 248 cannot go up because 253 would exceed 250,
  // but it can go down to 243.
  Botao(tempo, "adbOpcao02_02").click();
  EXPECT_EQ(tempo.Value(), 248);
  Botao(tempo, "adbOpcao02_01").click();
  EXPECT_EQ(tempo.lblValor().text(), "243 " + segundos);
  Botao(tempo, "adbOK").click();
  EXPECT_EQ(tempo.result(), 1);
  EXPECT_EQ(fumetra::config::TConfGeral::GI().TimePurga(), 243000);
}

// The bench's calibration record answered on top of the simulator.
class CalibracaoNaBancada : public JanelasEquipamento {
 protected:
  void SetUp() override {
    // The base set-up has to come first: the callbacks copied next are those in place once the
    // simulator exists, and the replacements below forward to them.
    JanelasEquipamento::SetUp();
    auto escrita = k7_.OnWriteDebug;
    auto leitura = k7_.OnReadDebug;
    k7_.OnWriteDebug = [this, escrita](std::span<const uint8_t> frame) {
      // The first byte of the request is remembered so that the read callback knows which reply to
      // replace. An empty frame counts as command 0.
      comando_ = frame.empty() ? 0 : frame[0];
      ++requisicoes_;
      escrita(frame);
    };
    k7_.OnReadDebug = [this, leitura](fumetra::domain::PArrayByte resposta) {
      // The simulator answers first and its result code is kept; the reply's bytes are then
      // overwritten for command 5 alone, leaving other commands as simulated.
      const TResultado r = leitura(resposta);
      // HC 1200, CO 3,50 %, CO2 14,2 %, high HC 3000.
      if (comando_ == 5) *resposta = {5, 6, 0, 0, 0xB0, 0x04, 0x5E, 0x01, 0x8E, 0x00, 0xB8, 0x0B};
      return r;
    };
  }
  uint8_t comando_ = 0;
  int requisicoes_ = 0;
};

TEST_F(CalibracaoNaBancada, ShowsTheBenchValuesAndRefusesAnUnreadableOne) {
  TfrmCalibracao janela(nullptr, &k7_);
  EXPECT_EQ(janela.ledHC().text(), "1200");
  EXPECT_EQ(janela.ledCO().text(), "3,5");
  EXPECT_EQ(janela.ledCO2().text(), "14,2");
  EXPECT_EQ(janela.ledHiHC().text(), "3000");
  // The high HC value is loaded from the bench even though its field is both disabled and hidden.
  EXPECT_FALSE(janela.ledHiHC().isEnabled());
  EXPECT_FALSE(janela.ledHiHC().isVisibleTo(&janela));
  EXPECT_TRUE(exibicao_.vistas.empty());  // a successful reading has no message

  janela.ledCO().setText("3.5");
  // Opening the window already sent requests, so the count is taken here and compared after each
  // click on OK.
  const int antes = requisicoes_;
  Botao(janela, "adbOk").click();
  EXPECT_EQ(requisicoes_, antes);
  ASSERT_EQ(exibicao_.vistas.size(), 1u);
  EXPECT_EQ(exibicao_.vistas[0].substr(0, 4), "0|0|");
  EXPECT_NE(exibicao_.vistas[0].find("inválido"), std::string::npos);
  // The refused value leaves the window open, so the same window can be corrected and confirmed
  // below.
  EXPECT_EQ(janela.result(), 0);

  janela.ledCO().setText("3,5");
  Botao(janela, "adbOk").click();
  EXPECT_GT(requisicoes_, antes);
  EXPECT_EQ(janela.result(), 1);
}

TEST_F(CalibracaoNaBancada, HiddenButtonOpensTheCalibrationWithTheBenchMessagesShown) {
  TfrmEquipamento janela(nullptr, &k7_);
  QString hc;
  fumetra::testing::OperadorModal<TfrmCalibracao> operador(
      [] { return qobject_cast<TfrmCalibracao*>(QApplication::activeModalWidget()); },
      [&](TfrmCalibracao& calibracao) {
        hc = calibracao.ledHC().text();
        Botao(calibracao, "adbAvancar").click();
      });
  // Calls the routine directly instead of clicking. It returns after the operator has read the HC
  // text and closed the calibration window.
  janela.Calibracao1Ponto();
  ASSERT_TRUE(operador.Agiu());
  EXPECT_EQ(hc, "1200");
  ASSERT_TRUE(k7_.OnMsg);
  // The message handler is still set after the calibration window has closed, and it turns the
  // <BR> of a bench message into a carriage return.
  k7_.OnMsg("Conecte<BR>a garrafa", T_TipoMsg::tMsgAviso);
  EXPECT_TRUE(Viu("1|0|Conecte\ra garrafa"));
}

TEST_F(JanelasEquipamento, OpacimeterAutoZeroAndCalibration) {
  TfrmEquipamentoOpa janela(nullptr, &opa_);
  EXPECT_FALSE(janela.PodeFinalizar());
  Botao(janela, "sbtAutoZero").click();
  EXPECT_TRUE(Viu("1|0|msgAutoZeroOk"));

  // Cancelled in the value screen: nothing runs, and result 0 has no message.
  exibicao_.vistas.clear();
  // The connection is ended first, so that Ligado shows afterwards whether the calibration
  // identified the opacimeter again.
  opa_.FinalizaOpacimetro();
  double filtro = 0;
  // The handler captures filtro by reference, so the later change to 0.55 takes effect without
  // setting it again.
  janela.SetOnCalibracao([&] { return filtro; });
  EXPECT_EQ(janela.Calibracao(), TResultado::tErrNone);
  EXPECT_FALSE(opa_.Ligado());
  EXPECT_TRUE(exibicao_.vistas.empty());

  // A filter value: the opacimeter is identified again and calibrated; its messages are shown.
  // Closing meanwhile is ignored, so the connection stays for the calibration.
  janela.SetPodeFinalizar(true);
  // With PodeFinalizar set to true, a close that went through would end the connection. Trying it
  // in mid-calibration therefore proves that the click is ignored.
  opa_.OnStatusCalibracao = [&](bool) { Botao(janela, "adbAvancar").click(); };
  filtro = 0.55;
  Botao(janela, "AdvSmoothButton2").click();
  EXPECT_TRUE(opa_.Ligado());
  EXPECT_TRUE(janela.PodeFinalizar());
  EXPECT_EQ(janela.result(), 0);
  EXPECT_TRUE(Viu("1|0|msgInfoCalibração"));
  // The callback clicks a button of the local window, so it must not stay on the driver, which
  // outlives that window.
  opa_.OnStatusCalibracao = {};
  janela.SetPodeFinalizar(false);

  // Sets the button the recorded dialog answers with, which OnMsg must hand back to the driver as
  // its return value.
  exibicao_.botao = 2;
  EXPECT_EQ(opa_.OnMsg("Continuar?", T_TipoMsg::tMsgConfirmacao), 2u);
  EXPECT_TRUE(Viu("2|1|Continuar?"));
  opa_.OnMsg("Falha", T_TipoMsg::tMsgErro);
  EXPECT_TRUE(Viu("0|0|Falha"));
}

TEST_F(JanelasEquipamento, AnUnreadableFilterValueIsShownAndNothingRuns) {
  TfrmEquipamentoOpa janela(nullptr, &opa_);
  opa_.FinalizaOpacimetro();
  // The handler fails the way a text that is not a number would. The exception must end as a shown
  // message and not escape from the click.
  janela.SetOnCalibracao([]() -> double { throw std::invalid_argument("'abc' is not a valid floating point value"); });
  Botao(janela, "AdvSmoothButton2").click();
  EXPECT_FALSE(opa_.Ligado());
  EXPECT_EQ(exibicao_.vistas, std::vector<std::string>{"except|'abc' is not a valid floating point value"});
}

TEST_F(JanelasEquipamento, ClosingEndsTheConnectionOnlyWhenAsked) {
  for (bool podeFinalizar : {false, true}) {
    // Identified anew in each round, so both start connected whatever the previous one left
    // behind.
    ASSERT_EQ(opa_.IdentificaOpacimetro(false), TResultado::tErrNone);
    {
      TfrmEquipamentoOpa janela(nullptr, &opa_);
      janela.SetPodeFinalizar(podeFinalizar);
      Botao(janela, "adbAvancar").click();
      EXPECT_EQ(janela.result(), 2);
      // Closing clears the flag even in the round that had set it to true.
      EXPECT_FALSE(janela.PodeFinalizar());
    }
    // Checked after the inner block, when the window has been destroyed: the connection survives
    // with false and is ended with true.
    EXPECT_EQ(opa_.Ligado(), !podeFinalizar);
    EXPECT_FALSE(opa_.OnMsg);  // no message reaches the closed window
  }
}

}  // namespace
