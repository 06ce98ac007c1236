// The opacity cycle's pure rules: the repeatability window over the peaks, the verdict by the
// mean, highest or lowest peak, and the cut-off arrival attempts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini/ini_document.h"
#include "opacity/repetibilidade.h"
#include "opacity/tentativas_corte.h"

namespace fumetra::normframework {
namespace {

// A diesel reading whose limits come from an [EnsaioOpac] section (defaults for what is left out).
class OpacityReading {
 public:
  explicit OpacityReading(const std::string& ensaioOpac, double opacMax = 1.5) {
    const ini::IniDocument geral("[EnsaioOpac]\r\n" + ensaioOpac);
    TVeiculoLimites veiculo;
    veiculo.Tipo = TCategoriaVeiculo::Diesel;
    veiculo.ConfDiesel.OpacMax = opacMax;
    TAmbienteLimites ambiente;
    ambiente.Equipamento = domain::TEquipamento::eqOpacimetro;
    leitura.Limites.CarregaLimites(&geral, nullptr, veiculo, ambiente);
    leitura.VariacaoOpac = kVariacaoNaoAvaliada;
  }

  // Records the peaks one by one as the cycle does, evaluating after each; returns how many were
  // recorded when the window agreed, or 0 when it never did within QtdMedicoesMax.
  size_t Cycle(const std::vector<double>& peaks) {
    const TEnsaioOpacidade& ensaio = leitura.Limites.EnsaioOpac();
    for (size_t i = 0; i < peaks.size() && i < ensaio.QtdMedicoesMax; ++i) {
      TOpacidadeLida peak;
      peak.Valor = peaks[i];
      leitura.OpacLida.push_back(peak);
      if (AvaliaVariacaoOpacidade(leitura, ensaio, static_cast<uint16_t>(i))) return i + 1;
    }
    return 0;
  }

  TLeituraOficial leitura;
};

TEST(OpacityRepeatability, DefaultsStopOnceTheLastThreePeaksAgree) {
  OpacityReading r("");
  EXPECT_EQ(r.Cycle({1.20, 1.00, 1.10, 1.05}), 4u);
  EXPECT_DOUBLE_EQ(r.leitura.VariacaoOpac, 0.10);
  EXPECT_DOUBLE_EQ(r.leitura.MediaOpac, 1.05);
  EXPECT_DOUBLE_EQ(r.leitura.MenorValorValido, 1.00);
  EXPECT_DOUBLE_EQ(r.leitura.MaiorValorValido, 1.10);
}

TEST(OpacityRepeatability, PeaksThatNeverSettleUseEveryAccelerationAndFail) {
  OpacityReading r("QtdMedicoesMax=10\r\n");
  EXPECT_EQ(r.Cycle({1.0, 2.0, 1.0, 2.0, 1.0, 2.0, 1.0, 2.0, 1.0, 2.0, 1.0}), 0u);
  EXPECT_EQ(r.leitura.OpacLida.size(), 10u);
  EXPECT_DOUBLE_EQ(r.leitura.VariacaoOpac, 1.0);
  TGeral teste;
  AvaliaResultadoOpacidade(r.leitura, teste);
  EXPECT_EQ(r.leitura.Geral.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(teste.Resultado, TResultadoTeste::resReprovado);
}

// 1.10 - 0.60 is 0.5000000000000001 in doubles; the spread is kept as 0.5, which the limit allows.
TEST(OpacityRepeatability, TheSpreadIsKeptRoundedAndMeetsAnEqualLimit) {
  OpacityReading r("VariacaoMax=0,5\r\nQtdMedicoesMin=3\r\nDescarte=0\r\n");
  EXPECT_EQ(r.Cycle({1.10, 0.60, 0.80}), 3u);
  EXPECT_EQ(r.leitura.VariacaoOpac, 0.5);
}

TEST(OpacityRepeatability, AnEqualSpreadKeepsTheWindowWithTheLowerMean) {
  // Windows 2.0/1.5/1.8 (spread 0.5, mean 1.77) then 1.5/1.8/1.3 (0.5, mean 1.53): the second is
  // kept; then 1.8/1.3/1.8 (0.5, mean 1.63) is not.
  OpacityReading r("VariacaoMax=0,2\r\nQtdMedicoesMin=3\r\nDescarte=0\r\nQtdMedicoesMax=5\r\n");
  EXPECT_EQ(r.Cycle({2.0, 1.5, 1.8, 1.3, 1.8}), 0u);
  EXPECT_DOUBLE_EQ(r.leitura.VariacaoOpac, 0.5);
  EXPECT_DOUBLE_EQ(r.leitura.MediaOpac, 1.53);
  EXPECT_DOUBLE_EQ(r.leitura.MenorValorValido, 1.3);
}

TEST(OpacityRepeatability, NoWindowBeforeDiscardMinimumOrAFullWindow) {
  struct Case {
    std::string settings;
    std::vector<double> peaks;
  };
  const std::vector<Case> cases = {
      {"QtdMedicoesMax=3\r\n", {1.0, 1.0, 1.0}},                       // fewer than the minimum of 4
      {"QtdMedicoesMax=2\r\nQtdMedicoesMin=4\r\n", {1.0, 1.0}},        // maximum below the minimum
      {"Media=6\r\nQtdMedicoesMax=5\r\n", {1.0, 1.0, 1.0, 1.0, 1.0}},  // a window larger than the peaks
      {"Media=0\r\n", {1.0, 1.0, 1.0, 1.0, 1.0}},
      {"Descarte=9\r\nQtdMedicoesMax=6\r\n", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    OpacityReading r(c.settings);
    EXPECT_EQ(r.Cycle(c.peaks), 0u);
    EXPECT_EQ(r.leitura.VariacaoOpac, kVariacaoNaoAvaliada);
    EXPECT_EQ(r.leitura.MediaOpac, 0.0);
    // Never evaluated: not measured, and an approved test does not stay approved on a mean of 0.
    TGeral teste;
    teste.Resultado = TResultadoTeste::resAprovado;
    AvaliaResultadoOpacidade(r.leitura, teste);
    EXPECT_EQ(r.leitura.Geral.Resultado, TResultadoTeste::resSemMedicao);
    EXPECT_EQ(teste.Resultado, TResultadoTeste::resSemMedicao);
  }
}

TEST(OpacityVerdict, OpacByChoosesTheValueJudgedAgainstTheLimit) {
  struct Case {
    int opacBy;
    std::vector<double> peaks;
    TResultadoTeste expected;
  };
  // Windows of three: 1.2 .. 1.5 (mean 1.37) and 1.2 .. 1.6 (mean 1.4), VariacaoMax 0.5, limit 1.5.
  const std::vector<Case> cases = {
      {1, {9.0, 1.2, 1.5, 1.3}, TResultadoTeste::resAprovado},
      {1, {9.0, 1.2, 1.6, 1.4}, TResultadoTeste::resReprovado},
      {0, {9.0, 1.2, 1.6, 1.4}, TResultadoTeste::resAprovado},
      {0, {9.0, 1.5, 1.6, 1.6}, TResultadoTeste::resReprovado},
      {2, {9.0, 1.5, 1.6, 1.7}, TResultadoTeste::resAprovado},
      {2, {9.0, 1.6, 1.7, 1.8}, TResultadoTeste::resReprovado},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "OpacBy " << c.opacBy << " last " << c.peaks.back());
    OpacityReading r("OpacBy=" + std::to_string(c.opacBy) + "\r\n");
    ASSERT_EQ(r.Cycle(c.peaks), 4u);
    TGeral teste;
    AvaliaResultadoOpacidade(r.leitura, teste);
    EXPECT_EQ(r.leitura.Geral.Resultado, c.expected);
    EXPECT_EQ(teste.Resultado, c.expected);
  }
}

TEST(OpacityVerdict, APassingReadingDoesNotClearAnEarlierFailure) {
  for (TResultadoTeste earlier : {TResultadoTeste::resReprovado, TResultadoTeste::resRejeitado}) {
    OpacityReading r("");
    ASSERT_EQ(r.Cycle({1.20, 1.00, 1.10, 1.05}), 4u);
    TGeral teste;
    teste.Resultado = earlier;
    AvaliaResultadoOpacidade(r.leitura, teste);
    EXPECT_EQ(r.leitura.Geral.Resultado, TResultadoTeste::resAprovado);
    EXPECT_EQ(teste.Resultado, earlier);
  }
}

TEST(OpacityPeaks, LowestAndHighestOfARangeCutToTheList) {
  TLeituraOficial l;
  for (double v : {1.3, 0.9, 1.7}) l.OpacLida.push_back(TOpacidadeLida{v, 0, 0, {}});
  EXPECT_EQ(l.GetOpacMinLida(0, 2), 0.9);
  EXPECT_EQ(l.GetOpacMaxLida(0, 2), 1.7);
  EXPECT_EQ(l.GetOpacMaxLida(0, 1), 1.3);
  EXPECT_EQ(l.GetOpacMinLida(2, 60000), 1.7);
  EXPECT_EQ(l.GetOpacMinLida(3, 5), 0.0);
  EXPECT_EQ(l.GetOpacMaxLida(2, 1), 0.0);
  EXPECT_EQ(MediaOpacidade(l, 2), 1.3);
  EXPECT_EQ(MediaOpacidade(l, 9), 1.3);
  EXPECT_EQ(MediaOpacidade(TLeituraOficial{}, 3), 0.0);
}

// Each row: attempts allowed (missed, late), validation time, then the arrivals of one cycle as
// (cut-off speed, ms to reach it), a new acceleration starting after every measured one, and the
// decisions expected.
TEST(OpacityArrivals, MissedAndLateArrivalsAreCountedWithoutWrapping) {
  using D = TDecisaoCorte;
  struct Arrival {
    uint32_t corte, ms;
  };
  struct Case {
    const char* name;
    uint16_t chegadas, validacao;
    uint32_t tempoMax;
    std::vector<Arrival> arrivals;
    std::vector<D> expected;
  };
  const std::vector<Case> cases = {
      {"in time", 2, 2, 2000, {{4000, 1500}}, {D::Mede}},
      {"missed twice fails", 2, 2, 2000, {{0, 0}, {0, 0}}, {D::RepeteNaoAtingida, D::NaoAtingida}},
      {"missed once then reached", 2, 2, 2000, {{0, 0}, {4000, 900}}, {D::RepeteNaoAtingida, D::Mede}},
      {"late twice rejects", 2, 2, 2000, {{4000, 2500}, {4000, 2001}}, {D::RepeteAcimaTempo, D::AcimaTempo}},
      // Late arrivals count over the whole cycle; missed ones per acceleration.
      {"late kept over accelerations", 2, 2, 2000, {{4000, 2500}, {4000, 100}, {4000, 2500}},
       {D::RepeteAcimaTempo, D::Mede, D::AcimaTempo}},
      {"missed reset per acceleration", 2, 2, 2000, {{0, 0}, {4000, 100}, {0, 0}, {4000, 100}},
       {D::RepeteNaoAtingida, D::Mede, D::RepeteNaoAtingida, D::Mede}},
      {"no late attempt at all", 2, 0, 2000, {{4000, 2500}}, {D::AcimaTempo}},
      {"no missed attempt at all", 0, 2, 2000, {{0, 0}}, {D::NaoAtingida}},
      {"no validation time: late is in time", 2, 2, 0, {{4000, 9000}}, {D::Mede}},
      {"no validation time: missed repeats", 1, 1, 0, {{0, 0}, {0, 0}, {0, 0}},
       {D::RepeteSemAviso, D::RepeteSemAviso, D::RepeteSemAviso}},
      {"no validation time, no attempts", 0, 1, 0, {{0, 0}}, {D::NaoAtingida}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTentativasCorte tentativas(c.chegadas, c.validacao, c.tempoMax);
    tentativas.NovaAceleracao();
    std::vector<D> decisions;
    for (const Arrival& a : c.arrivals) {
      TTemposRPM tempos;
      tempos.Corte = a.corte;
      tempos.ChegadaRMAC = a.ms;
      decisions.push_back(tentativas.Avalia(tempos));
      if (decisions.back() == D::Mede) tentativas.NovaAceleracao();
    }
    EXPECT_EQ(decisions, c.expected);
  }
}

}  // namespace
}  // namespace fumetra::normframework
