// What the host writes into a plug-in's reading, as tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hospedeiro/calculados.h"
#include "hospedeiro/leitura_plugin.h"

namespace fumetra::services::hospedeiro {
namespace {

using fumetra::domain::TLeituraEquip;

TEST(LeituraPlugin, GasesAreRoundedToTwoDecimalsAndNOxFollowsItsPanel) {
  // Hundredths are rounded with halves to even: 0.125 is 12.5 hundredths and becomes 0.12, while
  // 14.875 is 1487.5 and becomes 14.88.
  const struct {
    double co, co2, o2, nox;
    bool nox_habilitado;
    double co_esperado, co2_esperado, o2_esperado, nox_esperado;
  } casos[] = {
      {0.125, 14.875, 0.205, 310, true, 0.12, 14.88, 0.2, 310},  // halves go to the even neighbour
      {0.135, 14.8, 20.93, 310, false, 0.14, 14.8, 20.93, 0},    // the bench measures NOx, the panel is off
      {1.0049, 0, 0.0051, 0, true, 1.0, 0, 0.01, 0},
  };
  for (const auto& c : casos) {
    TLeituraEquip l;
    PreencheGases(l, 120, c.co, c.co2, c.o2, c.nox, c.nox_habilitado);
    EXPECT_DOUBLE_EQ(l.Gases.HC(), 120) << c.co;
    EXPECT_DOUBLE_EQ(l.Gases.CO(), c.co_esperado) << c.co;
    EXPECT_DOUBLE_EQ(l.Gases.CO2(), c.co2_esperado) << c.co2;
    EXPECT_DOUBLE_EQ(l.Gases.O2(), c.o2_esperado) << c.o2;
    // The measured 310 is handed over only when the panel is enabled; otherwise the field is 0.
    EXPECT_DOUBLE_EQ(l.Gases.NOx(), c.nox_esperado) << c.nox;
  }
}

TEST(LeituraPlugin, SpeedAndTemperatureAreZeroWhileTheirCaptureIsOff) {
  const struct {
    bool rpm, temp;
    uint32_t rpm_esperado, temp_esperado;
  } casos[] = {{true, true, 2460, 85}, {false, true, 0, 85}, {true, false, 2460, 0}, {false, false, 0, 0}};
  for (const auto& c : casos) {
    TLeituraEquip l;
    // Starting from 7 shows that a zero was really written and is not just the initial value.
    l.Rpm = 7, l.Temp = 7;
    // Each value is followed by its own switch, so turning one capture off leaves the other value
    // alone: with speed off the result is 0 and 85.
    PreencheRpmTemp(l, 2460, c.rpm, 85, c.temp);
    EXPECT_EQ(l.Rpm, c.rpm_esperado);
    EXPECT_EQ(l.Temp, c.temp_esperado);
  }
}

TEST(LeituraPlugin, OpacityKeepsThePercentAsMeasuredAndNeverHandsOverANegative) {
  TLeituraEquip l;
  PreencheOpacidade(l, false, 1.2551, 41.567);
  // The flag picks the peak fields instead of the current ones, so this second call must leave the
  // values of the first in place. Only the first figure of each pair is rounded, 2.3449 to 2.34,
  // while 66.666 stays as it is.
  PreencheOpacidade(l, true, 2.3449, 66.666);
  EXPECT_DOUBLE_EQ(l.Opacidade.OpacInst, 1.26);
  EXPECT_DOUBLE_EQ(l.Opacidade.OpacPorc, 41.567);
  EXPECT_DOUBLE_EQ(l.Opacidade.OpacInstPico, 2.34);
  EXPECT_DOUBLE_EQ(l.Opacidade.OpacPorcPico, 66.666);
  // The order is current value, its peak, current percent, its peak. -0.01 and -3 must become 0
  // while 0.5 stays.
  l.Opacidade = {-0.01, 0.5, -3, -0.0};
  ZeraOpacidadesNegativas(l);
  EXPECT_EQ(l.Opacidade.OpacInst, 0);
  EXPECT_EQ(l.Opacidade.OpacInstPico, 0.5);
  EXPECT_EQ(l.Opacidade.OpacPorc, 0);
  EXPECT_EQ(l.Opacidade.OpacPorcPico, 0);
}

TEST(LeituraPlugin, ThePumpIsReadyAfterFourteenWholeSeconds) {
  // Both conditions are needed: 13 seconds are too few, and a pump that is not on is not ready
  // even after 600.
  EXPECT_FALSE(BombaPronta(true, 13));
  EXPECT_TRUE(BombaPronta(true, 14));
  EXPECT_FALSE(BombaPronta(false, 600));
}

}  // namespace
}  // namespace fumetra::services::hospedeiro

namespace fumetra::services::hospedeiro {
namespace {

TEST(Calculados, NamesGoToTheirDisplaysAndNamesWithoutAValueAreSkipped) {
  // Destinations append to one list, so the comparison also covers the order of the calls.
  std::vector<std::string> vistos;
  TDestinosCalculados d;
  d.rpm = [&](uint32_t v) { vistos.push_back("rpm " + std::to_string(v)); };
  d.temp = [&](uint16_t v) { vistos.push_back("temp " + std::to_string(v)); };
  d.painel = [&](const std::string& n, double v) { vistos.push_back(n + " " + std::to_string(v)); };
  // There are five names but four values, so vDiluicao has none and must not reach any display.
  const std::vector<std::string> nomes = {"vRpm", "vTemp", "vCOc", "vLambda", "vDiluicao"};
  const std::vector<double> valores = {2500.5, 90.5, 0.25, 1.5};
  // Speed and temperature go out as integers with halves to even, 2500.5 as 2500 and 90.5 as 90.
  // Other names reach the panel unrounded; the six decimals come from std::to_string.
  DistribuiCalculados(nomes, valores, d);
  EXPECT_EQ(vistos, (std::vector<std::string>{"rpm 2500", "temp 90", "vCOc 0.250000", "vLambda 1.500000"}));
}

TEST(Calculados, DisplayIntegersRoundHalfToEvenWithinTheirRange) {
  // Negative numbers and NaN give 0, and 70000 is cut to its maximum of 65535. 65534.6 rounds up
  // to exactly the maximum.
  const struct {
    double valor;
    uint32_t maximo, esperado;
  } casos[] = {{2.5, 100, 2}, {3.5, 100, 4}, {-7, 100, 0}, {std::nan(""), 100, 0}, {70000, 65535, 65535}, {65534.6, 65535, 65535}};
  for (const auto& c : casos) EXPECT_EQ(InteiroDeExibicao(c.valor, c.maximo), c.esperado) << c.valor;
}

}  // namespace
}  // namespace fumetra::services::hospedeiro
