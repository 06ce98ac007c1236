// The instrument callbacks of the host over a gas-analyser driver on a scripted line and an
// opacimeter driver over an in-process library, on the fake runtime.
#include <gtest/gtest.h>

#include "fixture_instrumentos.h"

namespace fumetra::testing {
namespace {

using fumetra::domain::TEquipamento;
using fumetra::domain::TFuncaoEquipamento;
using fumetra::domain::TLeituraEquip;
using fumetra::domain::TResultado;
using fumetra::services::hospedeiro::TManipuladoresInstrumento;

// Base classes are constructed before members, so the fake instruments are ready when m asks for
// the environment. The facade is still missing then; tests that need readings call CriaFachada
// first.
class Manipuladores : public ::testing::Test, public InstrumentosFalsos {
 protected:
  TManipuladoresInstrumento m{Ambiente()};
};

TEST_F(Manipuladores, WithoutAReadingsFacadeNothingIsAskedOfTheInstruments) {
  TLeituraEquip l;
  // A value no reading produced, so the check after the calls shows that the structure was not
  // touched.
  l.Rpm = 5;
  EXPECT_EQ(m.SolicitaGetData(l, true), TResultado::tErrNone);
  EXPECT_EQ(m.VerificaInstrumento(true), TResultado::tErrNone);
  EXPECT_EQ(m.Equipamento(TFuncaoEquipamento::fePurga, 0), TResultado::tErrNone);
  EXPECT_EQ(m.SolicitaBomba(true, TFuncaoEquipamento::feNil), TResultado::tErrNone);
  EXPECT_FALSE(m.BombaPronta());
  EXPECT_EQ(l.Rpm, 5u);
  EXPECT_TRUE(line.Sent().empty());
}

TEST_F(Manipuladores, AGasReadingHandsOverRoundedGasesSpeedTemperatureAndRefreshesTheDisplays) {
  CriaFachada();
  line.Bench().Settings().co = 12;   // 0.12 %
  line.Bench().Settings().nox = 310;
  line.Bench().Settings().rpm = 2460;
  // The factor multiplies the measured speed: 2460 times 2 gives the 4920 expected in both the
  // reading and the gauge.
  fachada->SetFatorRpm(2);
  TLeituraEquip l;
  ASSERT_EQ(m.SolicitaGetData(l, true), TResultado::tErrNone);
  // HC, CO2, O2 and the temperature are not set in this test; the expected figures are those the
  // bench model starts with.
  EXPECT_DOUBLE_EQ(l.Gases.HC(), 120);
  EXPECT_DOUBLE_EQ(l.Gases.CO(), 0.12);
  EXPECT_DOUBLE_EQ(l.Gases.CO2(), 14.8);
  EXPECT_DOUBLE_EQ(l.Gases.O2(), 20.93);
  EXPECT_DOUBLE_EQ(l.Gases.NOx(), 0);  // its panel is disabled
  EXPECT_EQ(l.Rpm, 4920u);
  EXPECT_EQ(l.Temp, 85u);
  EXPECT_EQ(gaugeRpm, 4920u);
  EXPECT_EQ(sliderTemp, 85);
  EXPECT_EQ(paineisAtualizados, 1);

  noxHabilitado = true;
  rpmHabilitado = false;
  tempHabilitado = false;
  // The same structure is used again, so the zeros below replace the 4920 and 85 of the first
  // reading. Passing false leaves the displays alone.
  ASSERT_EQ(m.SolicitaGetData(l, false), TResultado::tErrNone);
  EXPECT_DOUBLE_EQ(l.Gases.NOx(), 310);
  EXPECT_EQ(l.Rpm, 0u);
  EXPECT_EQ(l.Temp, 0u);
  EXPECT_EQ(gaugeRpm, 4920u);  // the gauges were not asked to move
  EXPECT_TRUE(mensagens.empty());
}

TEST_F(Manipuladores, AFailedGasReadingIsShownReturnedAndLeavesThePluginsReadingAlone) {
  CriaFachada();
  // The bench stops answering, so the reading fails in the driver.
  line.Bench().Settings().silent = true;
  TLeituraEquip l;
  // The order is HC, CO, CO2, O2, NOx, so CO holds 2 and must still do so after the failure.
  l.Gases.SetGases(1, 2, 3, 4, 5);
  l.Rpm = 900;
  const TResultado r = m.SolicitaGetData(l, true);
  EXPECT_NE(r, TResultado::tErrNone);
  EXPECT_EQ(mensagens, std::vector<int>{static_cast<int>(r)});
  EXPECT_DOUBLE_EQ(l.Gases.CO(), 2);
  EXPECT_EQ(l.Rpm, 900u);
  EXPECT_EQ(paineisAtualizados, 0);
}

TEST_F(Manipuladores, TheInstrumentCheckZeroesWhenAskedAndSwitchesThePumpOn) {
  CriaFachada();
  // The bench asks for a zero, which the check carries out before switching the pump on; the
  // calibration count below confirms that it ran once.
  line.Bench().Settings().zeroRequest = true;
  EXPECT_EQ(m.VerificaInstrumento(true), TResultado::tErrNone);
  EXPECT_EQ(line.Bench().ZeroCalibrations(), 1);
  EXPECT_TRUE(k7->StatusBomba().Medindo);
  EXPECT_NE(line.Bench().Outputs(), 0);
  EXPECT_FALSE(m.BombaPronta());
  // Moves the fake clock by the 14 seconds after which the pump counts as ready.
  runtime.Advance(14000);
  EXPECT_TRUE(m.BombaPronta());

  // Without the pump (VerificaEquipamento) the outputs stay as they are.
  ASSERT_EQ(k7->DesligaBombaSolenoide(), TResultado::tErrNone);
  EXPECT_EQ(m.VerificaInstrumento(false), TResultado::tErrNone);
  EXPECT_EQ(line.Bench().Outputs(), 0);
}

TEST_F(Manipuladores, AFailedAutoZeroInsideTheCheckIsReturnedWithoutAMessage) {
  CriaFachada();
  line.Bench().Settings().zeroRequest = true;
  line.Bench().Settings().zeroFails = true;
  // The failure comes back only as the return value, unlike a failed gas reading, which is shown
  // as well. The pump is not switched on after it.
  const TResultado r = m.VerificaInstrumento(true);
  EXPECT_NE(r, TResultado::tErrNone);
  // A successful zero has a code of its own, so ruling out tErrNone alone would not prove a
  // failure.
  EXPECT_NE(r, TResultado::tAutoZeroOk);
  EXPECT_TRUE(mensagens.empty());
  EXPECT_FALSE(k7->StatusBomba().Medindo);
}

TEST_F(Manipuladores, ThePumpCallbackSwitchesTheOutputsAndNamesTheirState) {
  CriaFachada();
  // The rows run in order on one driver, and the last depends on the one before: the auto-zero row
  // expects the Off state already left there.
  const struct {
    bool status;
    TFuncaoEquipamento funcao;
    const char* estado;
    bool medindo;
  } casos[] = {
      {true, TFuncaoEquipamento::feNil, "Medindo", true},
      {true, TFuncaoEquipamento::fePurga, "Dreno", false},
      {false, TFuncaoEquipamento::feNil, "Off", false},
      {true, TFuncaoEquipamento::feAutoZero, "Off", false},  // not a pump function: nothing changes
  };
  for (const auto& c : casos) {
    EXPECT_EQ(m.SolicitaBomba(c.status, c.funcao), TResultado::tErrNone) << c.estado;
    EXPECT_EQ(estadoBomba, c.estado);
    EXPECT_EQ(k7->StatusBomba().Medindo, c.medindo) << c.estado;
  }
  // With the opacimeter configured there is no pump: nothing is sent.
  equipamento = TEquipamento::eqOpacimetro;
  // Forgets the pump commands of the rows above, so that anything found afterwards comes from the
  // next call.
  line.ClearSent();
  EXPECT_EQ(m.SolicitaBomba(true, TFuncaoEquipamento::feNil), TResultado::tErrNone);
  EXPECT_TRUE(line.Sent().empty());
}

TEST_F(Manipuladores, InstrumentFunctionsRunTheirRoutineAndNilDoesNothing) {
  CriaFachada();
  line.ClearSent();
  EXPECT_EQ(m.Equipamento(TFuncaoEquipamento::feNil, 0), TResultado::tErrNone);
  EXPECT_TRUE(line.Sent().empty());
  // Success is reported as tAutoZeroOk and not tErrNone, which is why it shows up in the recorded
  // messages.
  EXPECT_EQ(m.Equipamento(TFuncaoEquipamento::feAutoZero, 0), TResultado::tAutoZeroOk);
  EXPECT_EQ(line.Bench().ZeroCalibrations(), 1);
  // The purge length is measured on the fake clock, so the 2000 ms pass without real waiting.
  const uint64_t antes = runtime.TickMs();
  m.Equipamento(TFuncaoEquipamento::fePurga, 2000);
  EXPECT_GE(runtime.TickMs() - antes, 2000u);
  // The purge adds no entry, so the single one belongs to the auto-zero.
  EXPECT_EQ(mensagens.size(), 1u);  // the auto-zero's success message
}

// Switches the fixture to the opacimeter and scripts its library by measurement mask. The values
// are written before the code is returned, so a test that sets falhaMedicao gets a failed call
// whose outputs are nevertheless filled.
class ManipuladoresOpacimetro : public Manipuladores {
 protected:
  ManipuladoresOpacimetro() {
    equipamento = TEquipamento::eqOpacimetro;
    nevoa2->medicao = [this](int32_t mascara, double& v1, double& v2, double& v3, double& v4) {
      if (mascara == services::opacimetro::TOpacimetro::kMascaraLeitura) v1 = 85, v2 = -0.004, v3 = 41.567, v4 = 790;
      if (mascara == services::opacimetro::TOpacimetro::kMascaraRotacao) v1 = 835;
      if (mascara == services::opacimetro::TOpacimetro::kMascaraPico) v1 = 2.3449, v2 = 66.6, v3 = 4100;
      return falhaMedicao;
    };
  }
  int32_t falhaMedicao = 0;
};

TEST_F(ManipuladoresOpacimetro, CurrentAndPeakReadingsFillTheirOwnFields) {
  // The opacimeter has to be identified before it can be read; the fake library answers on COM2.
  ASSERT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
  CriaFachada();
  TLeituraEquip l;
  l.Gases.SetGases(1, 2, 3, 4, 5);
  ASSERT_EQ(m.SolicitaGetDataOpa(l, true, false), TResultado::tErrNone);
  EXPECT_DOUBLE_EQ(l.Opacidade.OpacPorc, 41.567);
  EXPECT_EQ(l.Opacidade.OpacInst, 0);  // -0.004 rounds to -0, handed over as 0
  // The peak reading goes into the same structure and fills the peak fields, with 2.3449 rounded
  // to 2.34 and the percent kept.
  ASSERT_EQ(m.SolicitaGetDataOpa(l, false, true), TResultado::tErrNone);
  EXPECT_DOUBLE_EQ(l.Opacidade.OpacInstPico, 2.34);
  EXPECT_DOUBLE_EQ(l.Opacidade.OpacPorcPico, 66.6);
  EXPECT_DOUBLE_EQ(l.Gases.CO(), 2);  // an opacity reading leaves the gases alone
  // The speed is the 835 answered for the rotation mask, not the 790 or 4100 found in the other
  // two measurements.
  EXPECT_EQ(l.Rpm, 835u);
}

TEST_F(ManipuladoresOpacimetro, AFailedReadingStillClearsNegativeOpacities) {
  ASSERT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
  CriaFachada();
  // Set after the identification, so that only the reading fails.
  falhaMedicao = -3;
  TLeituraEquip l;
  // The order is current value, its peak, current percent, its peak. After the failure -1 and -3
  // become 0 and the peak of 2 stays, so the clearing does not depend on a successful reading.
  l.Opacidade = {-1, 2, -3, 4};
  l.Rpm = 700;
  const TResultado r = m.SolicitaGetDataOpa(l, true, false);
  EXPECT_NE(r, TResultado::tErrNone);
  EXPECT_EQ(l.Opacidade.OpacInst, 0);
  EXPECT_EQ(l.Opacidade.OpacInstPico, 2);
  EXPECT_EQ(l.Opacidade.OpacPorc, 0);
  // Apart from the negative opacities the earlier reading is kept, and the displays are not
  // refreshed.
  EXPECT_EQ(l.Rpm, 700u);
  EXPECT_EQ(paineisAtualizados, 0);
}

}  // namespace
}  // namespace fumetra::testing
