// One whole official gas procedure (pre-test with every step, then the accelerated and idle
// measurements) and fault sweeps over it: the station's stop at every reading and banner, and an
// error code at every call of each callback whose result the engine uses.
#include <gtest/gtest.h>

#include "ensaio_em_processo.h"
#include "limites_exemplo.h"

namespace {

using fumetra::domain::TResultado;
using fumetra::normframework::TMotivoRepInterr;
using fumetra::normframework::TResultadoTeste;
using fumetra::testing::kRespostasPadrao;
using fumetra::testing::LimitesGeralCarro;
using fumetra::testing::ProcedimentoGases;
using fumetra::testing::TabelaCarro;
using fumetra::testing::TEnsaioEmProcesso;
using fumetra::testing::TFoto;

// Idle and warm through the pre-test, 2500 rpm from 20 s, idle again from fimMA (a failing
// measurement at 2500 rpm runs its whole 30 s).
std::string Motor(const std::string& gases, uint64_t fimMA = 25000) {
  // With the default the engine stays at 2500 rpm for 5 s, from 20000 to 25000 ms; a caller whose
  // gases fail must pass a later end.
  return "reading 0 rpm=800 temp=90 " + gases + "\nreading 20000 rpm=2500 temp=90 " + gases + "\nreading " +
         std::to_string(fimMA) + " rpm=800 temp=90 " + gases + "\n";
}
constexpr const char* kMotorLimpoVarredura = "hc=15 co=0,2 co2=14,5 o2=0,3";

class ProcedimentoCompleto : public ::testing::Test {
 protected:
  void SetUp() override {
    // Turns the pre-test's optional steps on, so that the sweeps also pass through the callbacks
    // these steps make, such as the purge's Equipamento call.
    ensaio.LimitesCarro(LimitesGeralCarro({"PreTeste.TipoRegrigeracao=1", "PreTeste.VerificaInspVisual=1",
                                           "PreTeste.VerificaPurga=1", "PreTeste.DescontaminaHC=1",
                                           "PreTeste.AguardaTemperatura=1", "PreTeste.VerificaEstabilizacaoML=1"}),
                        TabelaCarro());
    ensaio.Configuracao("fLimiteLeiturasInstaveis", 0);
  }

  // Can be called repeatedly within one test, as the sweeps do: the vehicle is set again before
  // each run, and the default answers come ahead of the scenario's own lines. The return value is
  // the engine's code, while the verdict is left in foto.
  TResultado Executa(const std::string& cenario) {
    ensaio.Veiculo();
    return ensaio.Executa(kRespostasPadrao + cenario,
                          [this](fumetra::testing::TNormaEnsaio& n) { return ProcedimentoGases(n, foto); });
  }

  TEnsaioEmProcesso ensaio;
  TFoto foto;
};

TEST_F(ProcedimentoCompleto, CleanCarPasses) {
  EXPECT_EQ(Executa(Motor(kMotorLimpoVarredura)), TResultado::tErrNone);
  EXPECT_FALSE(ensaio.Reprodutor().Falhou());
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resAprovado);
  EXPECT_EQ(ensaio.Chamadas("Equipamento(fePurga").size(), 1u);
  EXPECT_EQ(ensaio.Chamadas("SolicitaPreInspecao").size(), 2u);
  EXPECT_EQ(ensaio.Chamadas("SolicitaForm(\"tipo_refrigeracao\"").size(), 1u);
}

TEST_F(ProcedimentoCompleto, HighCOFailsOnGases) {
  // A rejected car still ends with tErrNone, because the code tells how the run ended and the
  // verdict is separate. The measurement that starts at 20 s needs its whole 30 s, up to 50 s, so
  // the engine returns to idle only at 52 s.
  EXPECT_EQ(Executa(Motor("hc=15 co=3 co2=12 o2=0,3", 52000)), TResultado::tErrNone);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::repGases);
}

TEST_F(ProcedimentoCompleto, StationStopAtAnyReadingOrBannerEndsTheTestInterrupted) {
  ASSERT_EQ(Executa(Motor(kMotorLimpoVarredura)), TResultado::tErrNone);
  // The clean run's call counts set the bounds of the sweep, so they are taken before any stopped
  // run takes place. The minimum counts below keep the reading and pump loops from passing without
  // having tried anything.
  const size_t leituras = ensaio.Chamadas("SolicitaGetData").size();
  const size_t banners = ensaio.Chamadas("MsgOficial").size();
  const size_t bomba = ensaio.Chamadas("BombaPronta").size();
  ASSERT_GT(leituras, 50u);
  ASSERT_GT(bomba, 0u);
  for (const auto& [callback, total] : {std::pair{"SolicitaGetData", leituras}, std::pair{"MsgOficial", banners},
                                        std::pair{"BombaPronta", bomba}}) {
    // Calls are numbered from 1, and each k is a complete new run: "at BombaPronta 1 stop" stops
    // at the first pump check, and k equal to the total stops at the last one the clean run made.
    for (size_t k = 1; k <= total; ++k) {
      SCOPED_TRACE(std::string(callback) + " " + std::to_string(k));
      const TResultado r =
          Executa("at " + std::string(callback) + " " + std::to_string(k) + " stop\n" + Motor(kMotorLimpoVarredura));
      ASSERT_EQ(r, TResultado::tResLoopInterr);
      ASSERT_FALSE(ensaio.Reprodutor().Falhou()) << ensaio.Transcricao();
    }
  }
}

TEST_F(ProcedimentoCompleto, ErrorOfAnyUsedCallbackEndsTheTestWithItsCode) {
  ASSERT_EQ(Executa(Motor(kMotorLimpoVarredura)), TResultado::tErrNone);
  struct Alvo {
    const char* callback;
    size_t chamadas;
  };
  // The pump's fourth call is the frame's own after the test, whose answer changes nothing.
  const std::vector<Alvo> alvos = {{"SolicitaGetData", ensaio.Chamadas("SolicitaGetData").size()},
                                   {"Equipamento", 1},
                                   {"VerificaEquipamento", 1},
                                   {"SolicitaBomba", 3}};
  // Evaluating the table has already fixed the number of readings from the clean run, so the
  // shorter faulty runs below cannot change the bound.
  for (const Alvo& alvo : alvos) {
    for (size_t k = 1; k <= alvo.chamadas; ++k) {
      SCOPED_TRACE(std::string(alvo.callback) + " " + std::to_string(k));
      // The trailing 2 is the code the chosen call answers, and it must come out unchanged as
      // tErrConexPort: "fault SolicitaBomba 3 2" fails the third pump call. A stop by the station
      // ends in tResLoopInterr instead, so the two endings stay distinguishable.
      const TResultado r = Executa("fault " + std::string(alvo.callback) + " " + std::to_string(k) + " 2\n" +
                                   Motor(kMotorLimpoVarredura));
      ASSERT_EQ(r, TResultado::tErrConexPort);
      ASSERT_FALSE(ensaio.Reprodutor().Falhou());
    }
  }
}

}  // namespace
