/*
 * Exercises the simulator's values from slider positions to what the instrument drivers read.
 * Positions enter through Atualiza, which scales them and keeps running maxima. A gas-analyser
 * request then goes through PreparaResposta, which builds the answer bytes, and EntregaResposta,
 * which hands them over once; the opacimeter's readings are filled in directly by
 * PreencheOpacimetro. The first tests check these calls alone, and the later ones connect them to
 * the real driver classes through their debug callbacks.
 */
#include "simulador/valores_simulador.h"

#include <gtest/gtest.h>

#include <vector>

#include "k7/equipamento_k7.h"
#include "opacimetro/opacimetro.h"
#include "support/fake_runtime.h"

namespace {

using fumetra::domain::TArrayByte;
using fumetra::domain::TMedicoesOpa;
using fumetra::domain::TResultado;
using namespace fumetra::services::simulador;

// Takes the base by value and returns the changed copy, so calls can be nested or chained to set
// several sliders. Sliders not named keep their initial positions, which is why CO and CO2 show up
// in answers that never set them.
TPosicoes Com(TIndiceSlider slider, int posicao, TPosicoes base = PosicoesIniciais()) {
  base[static_cast<size_t>(slider)] = posicao;
  return base;
}

TEST(ValoresSimulador, LabelsShowTheScaledPositionWithADecimalComma) {
  struct Caso {
    TIndiceSlider slider;
    int posicao;
    const char* texto;
  } casos[] = {
      {TIndiceSlider::HC, 98, "HC: 98"},      {TIndiceSlider::CO, 280, "CO: 2,8"},
      {TIndiceSlider::CO2, 126, "CO2: 12,6"}, {TIndiceSlider::O2, 5, "O2: 0,05"},
      {TIndiceSlider::NOx, 0, "NOx: 0"},      {TIndiceSlider::Rpm, 700, "RPM: 7000"},
      {TIndiceSlider::Temp, 130, "Temp: 130"}, {TIndiceSlider::Opac, 1575, "Opac: 15,75"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TextoRotulo(c.slider, c.posicao), c.texto);
}

TEST(ValoresSimulador, ReadingAnswerCarriesEveryValueAsALittleEndianWord) {
  TValoresSimulador valores;
  TPosicoes p = Com(TIndiceSlider::Rpm, 700);
  p = Com(TIndiceSlider::Temp, 93, p);
  p = Com(TIndiceSlider::HC, 6000, p);
  p = Com(TIndiceSlider::NOx, 1000, p);
  valores.Atualiza(p);
  const std::vector<uint8_t> requisicao{3, 0, 0, 0, 0, 0xFD};
  valores.PreparaResposta(requisicao);
  // After the six leading bytes come seven words, low byte first: HC 6000 is 0x1770, sent as 0x70,
  // 0x17, and CO 280 is 24 + 1 * 256. CO2, O2, NOx, speed and temperature follow. The words carry
  // scaled values, so speed position 700 travels as 7000, or 0x1B58.
  const std::vector<uint8_t> esperada{3, 6, 0, 0, 0, 0, 0x70, 0x17, 24, 1, 126, 0, 0, 0, 0xE8, 3, 0x58, 0x1B, 93, 0};
  EXPECT_EQ(valores.RespostaPreparada(), esperada);
}

TEST(ValoresSimulador, StatusAndOtherCommandsAndPositionsOutOfRange) {
  TValoresSimulador valores;
  valores.PreparaResposta(std::vector<uint8_t>{4, 1, 2});
  EXPECT_EQ(valores.RespostaPreparada(), (std::vector<uint8_t>{4, 0, 0, 0, 0, 0, 0}));
  // Commands other than 3 and 4 are answered with the command byte alone; the rest of the request
  // is ignored.
  for (uint8_t comando : {uint8_t{2}, uint8_t{8}, uint8_t{12}, uint8_t{255}}) {
    valores.PreparaResposta(std::vector<uint8_t>{comando, 9, 9});
    EXPECT_EQ(valores.RespostaPreparada(), std::vector<uint8_t>{comando});
  }
  // An empty request has no command to echo. It must also discard the answer left by the previous
  // command, here the single byte 255.
  valores.PreparaResposta({});
  EXPECT_TRUE(valores.RespostaPreparada().empty());

  // A position outside a slider's range is taken at the range's end.
  valores.Atualiza(Com(TIndiceSlider::HC, -5, Com(TIndiceSlider::Rpm, 9000)));
  EXPECT_EQ(valores.vHC, 0);
  // The limit applies to the position before scaling: 9000 is cut to 700, and times 10 that gives
  // 7000.
  EXPECT_EQ(valores.vRpm, 7000u);
}

TEST(ValoresSimulador, AnswerIsHandedOverOnce) {
  TValoresSimulador valores;
  valores.PreparaResposta(std::vector<uint8_t>{4});
  // The buffer starts with unrelated bytes to show that delivery replaces its contents. The second
  // delivery succeeds too but leaves it empty, because the first one consumed the prepared answer.
  TArrayByte resposta{1, 2, 3};
  EXPECT_EQ(valores.EntregaResposta(resposta), TResultado::tErrNone);
  EXPECT_EQ(resposta.size(), 7u);
  EXPECT_EQ(valores.EntregaResposta(resposta), TResultado::tErrNone);
  EXPECT_TRUE(resposta.empty());
}

TEST(ValoresSimulador, PeakRequestsReportTheMaximaSinceThePreviousOne) {
  TValoresSimulador valores;
  valores.Atualiza(Com(TIndiceSlider::Rpm, 300, Com(TIndiceSlider::Opac, 900, Com(TIndiceSlider::Temp, 80))));
  // The second update is lower on all three sliders, so current values and maxima differ: the
  // speed is now 1000 while its maximum stays 3000.
  valores.Atualiza(Com(TIndiceSlider::Rpm, 100, Com(TIndiceSlider::Opac, 50, Com(TIndiceSlider::Temp, 70))));

  TMedicoesOpa medicao;
  medicao.Opacidade_Porc = 42;
  // A request for current values must not reset the maxima, since the peak request below still
  // finds 3000. It leaves the peak fields alone as well.
  valores.PreencheOpacimetro(medicao, false);
  EXPECT_EQ(medicao.Rotacao, 1000);
  EXPECT_EQ(medicao.Temperatura_Motor, 70);
  EXPECT_DOUBLE_EQ(medicao.Opacidade_Inst, 0.5);
  EXPECT_EQ(medicao.RotacaoPico, 0);

  valores.PreencheOpacimetro(medicao, true);
  EXPECT_EQ(medicao.RotacaoPico, 3000);
  // The engine temperature has no separate peak field here, so a peak request overwrites the
  // current one with the maximum: 80 instead of 70.
  EXPECT_EQ(medicao.Temperatura_Motor, 80);
  EXPECT_DOUBLE_EQ(medicao.Opacidade_InstPico, 9);
  EXPECT_EQ(medicao.Opacidade_Porc, 42);  // untouched

  // Nothing moved since: the second peak request reports 0.
  valores.PreencheOpacimetro(medicao, true);
  EXPECT_EQ(medicao.RotacaoPico, 0);
  EXPECT_EQ(medicao.Temperatura_Motor, 0);
  EXPECT_EQ(medicao.Opacidade_InstPico, 0);
}

// The gas-analyser driver in simulation, answered by the simulator's values.
class DriverSimulado : public ::testing::Test {
 protected:
  // Stands in for the cable: each frame the driver writes prepares an answer, and its next read
  // collects it. Debug mode and both callbacks have to be in place before the first driver call.
  void SetUp() override {
    k7_.SetDebug(true);
    k7_.OnWriteDebug = [this](std::span<const uint8_t> frame) { valores_.PreparaResposta(frame); };
    k7_.OnReadDebug = [this](fumetra::domain::PArrayByte resposta) { return valores_.EntregaResposta(*resposta); };
  }
  // Both callbacks capture the fixture, so they are detached before its members are destroyed.
  void TearDown() override {
    k7_.OnWriteDebug = {};
    k7_.OnReadDebug = {};
  }

  // Declared first so that it is built before the driver and destroyed after it.
  fumetra::testing::FakeRuntime runtime_;
  TValoresSimulador valores_;
  fumetra::services::k7::TEquipamentoK7 k7_{{}};
};

TEST_F(DriverSimulado, InitialPositionsReadAsTheDriverScalesThem) {
  ASSERT_EQ(k7_.GetData(), TResultado::tErrNone);
  EXPECT_DOUBLE_EQ(k7_.Gases().HC(), 98);
  EXPECT_DOUBLE_EQ(k7_.Gases().CO(), 2.8);
  EXPECT_DOUBLE_EQ(k7_.Gases().CO2(), 12.6);
  EXPECT_DOUBLE_EQ(k7_.Gases().O2(), 0);
  EXPECT_DOUBLE_EQ(k7_.Gases().NOx(), 0);

  // The driver keeps no copy of the positions: the new values reach it with the next GetData.
  valores_.Atualiza(Com(TIndiceSlider::Rpm, 700, Com(TIndiceSlider::Temp, 85)));
  ASSERT_EQ(k7_.GetData(), TResultado::tErrNone);
  EXPECT_EQ(k7_.RPM(), 7000u);
  EXPECT_EQ(k7_.Temp(), 85u);
}

TEST_F(DriverSimulado, StatusAndOneByteEchoesAreSuccesses) {
  EXPECT_EQ(k7_.ConectaEquipamento(), TResultado::tErrNone);
  EXPECT_EQ(k7_.GetStatus(), TResultado::tErrNone);
  EXPECT_EQ(k7_.VerificaEquip(), TResultado::tErrNone);
  EXPECT_EQ(k7_.GetVersion(), TResultado::tErrNone);
  EXPECT_EQ(k7_.DesligaBombaSolenoide(), TResultado::tErrNone);
  EXPECT_EQ(k7_.LigaBombaSolenoide(fumetra::services::k7::TSelBomba::tSbbBomba), TResultado::tErrNone);
}

TEST(OpacimetroSimulado, ReadingsComeFromTheSimulator) {
  fumetra::testing::FakeRuntime runtime;
  TValoresSimulador valores;
  valores.Atualiza(Com(TIndiceSlider::Rpm, 250, Com(TIndiceSlider::Opac, 125)));
  fumetra::services::opacimetro::TOpacimetro opa(0, {});
  opa.SetDebug(true);
  // The callback holds a reference to valores, which is declared before opa and therefore outlives
  // it.
  opa.SetOnGetDebugOpa([&](TMedicoesOpa& m, bool pico) { valores.PreencheOpacimetro(m, pico); });
  ASSERT_EQ(opa.IdentificaOpacimetro(false), TResultado::tErrNone);
  ASSERT_EQ(opa.ObterValores(), TResultado::tErrNone);
  EXPECT_EQ(opa.Medicoes().Rotacao, 2500);
  EXPECT_DOUBLE_EQ(opa.Medicoes().Opacidade_Inst, 1.25);
  ASSERT_EQ(opa.ObterValoresPico(), TResultado::tErrNone);
  EXPECT_EQ(opa.Medicoes().RotacaoPico, 2500);
  // The maxima start from the initial positions, not from zero. Opacity starts at position 280, or
  // 2.8, which is above the 1.25 set here, whereas the speed peak comes from the update.
  EXPECT_DOUBLE_EQ(opa.Medicoes().Opacidade_InstPico, 2.8);  // the initial position was higher
}

}  // namespace
