// Gas measurement and verdict: the pure limit check, then whole measurements in-process.
#include <gtest/gtest.h>

#include "config/combustivel.h"
#include "ini/ini_file.h"
#include "ensaio_em_processo.h"
#include "geracoes/bracela/geracao_bracela.h"
#include "limites_exemplo.h"
#include "measure/compara_limites.h"
#include "measure/proxima_tentativa.h"

namespace {

using fumetra::config::TCombustivel;
using fumetra::domain::TResultado;
using fumetra::normframework::ComparaLimites;
using fumetra::normframework::IndiceVariavel;
using fumetra::normframework::RepeteTentativa;
using fumetra::normframework::TDiluicao;
using fumetra::normframework::TFimTentativa;
using fumetra::normframework::TGasesCalculados;
using fumetra::normframework::TMotivoRepInterr;
using fumetra::normframework::TResultadoLocal;
using fumetra::normframework::TResultadoTeste;
using fumetra::normframework::TTabelaLimite;
using fumetra::normframework::TTipoRotacao;
using fumetra::testing::LimitesGeralCarro;
using fumetra::testing::TabelaCarro;
using fumetra::testing::TEnsaioEmProcesso;
using fumetra::testing::TFoto;
using fumetra::testing::TNormaEnsaio;

TCombustivel Gasolina() {
  TCombustivel c;
  c.Codigo = 1;
  c.HCV = 1.85;
  c.OCV = 0;
  c.AF_Ideal = 14.7;
  c.CFator = 1;
  c.DivisorDil = 15;
  c.FatorLambda = 1;
  return c;
}

struct CasoLimite {
  const char* nome;
  TTabelaLimite tabela;
  double diluicaoMin;
  bool ignorarDiluicao;
  double hc, co, co2, o2, nox;
  std::vector<std::string> falhas;
};

TEST(ComparaLimites, ListsEveryFailedVariableInItsOrder) {
  const TCombustivel gasolina = Gasolina();
  TTabelaLimite co;
  co.COMax = 0.5;
  TTabelaLimite tudo;
  tudo.CO2Min = 6;
  tudo.COMax = 0.5;
  tudo.HCMax = 100;
  tudo.O2Max = 1;
  tudo.NOxMax = 500;
  tudo.DilMin = 12;
  TTabelaLimite diluicao;
  diluicao.DilMax = 16;
  diluicao.DilMin = 13;
  const std::vector<CasoLimite> casos = {
      {"a value equal to its limit passes", co, 0, false, 40, 0.5, 14, 0.3, 0, {}},
      {"just above fails", co, 0, false, 40, 0.51, 14, 0.3, 0, {"vCO"}},
      {"a limit of 0 is not applied", TTabelaLimite{}, 0, false, 9000, 9, 1, 20, 3000, {}},
      {"order of the checks", tudo, 0, false, 200, 1, 5, 2, 600, {"vCO2", "vHC", "vCO", "vO2", "vDiluicao", "vNOx"}},
      {"dilution below both minimums is listed twice", diluicao, 14, false, 40, 0.2, 12.5, 1, 0,
       {"vDiluicao", "vDiluicao"}},
      {"dilution above its maximum", diluicao, 0, false, 40, 2, 14.5, 1, 0, {"vDiluicao"}},
      {"an ignored dilution is never judged", diluicao, 14, true, 40, 0.2, 5, 1, 0, {}},
  };
  for (const CasoLimite& c : casos) {
    SCOPED_TRACE(c.nome);
    TGasesCalculados g(&gasolina);
    g.SetGases(c.hc, c.co, c.co2, c.o2, c.nox);
    TDiluicao d;
    d.DiluicaoMin = c.diluicaoMin;
    std::vector<std::string> falhas{"stale"};
    ComparaLimites(c.tabela, d, c.ignorarDiluicao, g, falhas);
    EXPECT_EQ(falhas, c.falhas);
    EXPECT_EQ(g.Aprovado, c.falhas.empty());
  }
}

TEST(ComparaLimites, CorrectedValuesAndLambda) {
  const TCombustivel gasolina = Gasolina();
  TTabelaLimite t;
  t.COcMax = 1.0;
  t.HCcMax = 100;
  t.LambdaMin = 0.97;
  t.LambdaMax = 1.03;
  TGasesCalculados g(&gasolina);
  // Diluted sample: factor 15 / 10 = 1.5 lifts CO 0.8 to 1.2 and HC 80 to 120; the oxygen of the
  // leaking air lifts lambda far above 1.
  g.SetGases(80, 0.8, 9.2, 5, 0);
  std::vector<std::string> falhas;
  ComparaLimites(t, TDiluicao{}, false, g, falhas);
  EXPECT_EQ(falhas, (std::vector<std::string>{"vCOc", "vHCc", "vLambda"}));
  EXPECT_EQ(IndiceVariavel("vHCc", falhas), 1);
  EXPECT_EQ(IndiceVariavel("vhcc", falhas), -1);
}

TEST(RepeteTentativa, ADilutedAttemptDecidesNothingAndACleanOneDecides) {
  using enum TMotivoRepInterr;
  using enum TResultadoTeste;
  struct Caso {
    const char* nome;
    TFimTentativa fim;
    bool repete;
  };
  // Loop, diluted, sample approved, attempts left, dilution retries left, reading's motive, verdict.
  const Caso casos[] = {
      // The reading still carries the approval it was given before measuring.
      {"diluted, retries left", {true, true, true, 1, 1, inFatorDilElevado, resAprovado}, true},
      {"diluted, no attempt left after failed samples", {true, true, true, 0, 1, inFatorDilElevado, resAprovado}, true},
      {"diluted, no retry left", {true, true, true, 1, 0, inFatorDilElevado, resAprovado}, false},
      {"diluted, interrupted", {false, true, true, 1, 1, inFatorDilElevado, resAprovado}, false},
      {"clean and approved", {true, false, true, 1, 1, inNil, resAprovado}, false},
      {"clean and failed", {true, false, false, 1, 1, repGases, resReprovado}, true},
      {"failed, no attempt left", {true, false, false, 0, 1, repGases, resReprovado}, false},
      {"failed, no dilution retry left", {true, false, false, 1, 0, repGases, resReprovado}, false},
      {"CO2 too low", {true, false, false, 1, 1, inCO2Baixo, resReprovado}, false},
      {"failed but the reading approved", {true, false, false, 1, 1, inNil, resAprovado}, false},
      {"failed, interrupted", {false, false, false, 1, 1, repGases, resReprovado}, false},
  };
  for (const Caso& c : casos) EXPECT_EQ(RepeteTentativa(c.fim), c.repete) << c.nome;
}

constexpr const char* kRespostasMedicao =
    "limit ms 600000\nselect * next Teste.ProntoPraTeste=1\ndefault msg ok\ndefault form next\ndefault checklist 1\n";

std::string LeituraMedicao(uint64_t desdeMs, uint32_t rpm, const std::string& gases) {
  return "reading " + std::to_string(desdeMs) + " rpm=" + std::to_string(rpm) + " temp=90 " + gases + "\n";
}

constexpr const char* kGasesLimpos = "hc=40 co=0,2 co2=14,5 o2=0,3";
constexpr const char* kGasesCOAlto = "hc=40 co=2,5 co2=13 o2=0,3";
constexpr const char* kDiluido = "hc=40 co=0,2 co2=4 o2=12";

class MedicaoGases : public ::testing::Test {
 protected:
  void SetUp() override {
    ensaio.LimitesCarro(LimitesGeralCarro(), TabelaCarro());
    ensaio.Configuracao("fLimiteLeiturasInstaveis", 0);
  }

  // A reading, approved before it is measured as the procedures do, then the measurement at MA
  // and at ML; the records are kept before the frame releases them.
  TResultado Mede(const std::string& cenario, bool soML = false) {
    return ensaio.Executa(kRespostasMedicao + cenario, [this, soML](TNormaEnsaio& n) {
      n.NovaLeituraOficial();
      n.LeituraCorrente()->Geral.Resultado = TResultadoTeste::resAprovado;
      TResultado r = TResultado::tErrNone;
      for (TTipoRotacao tipo : {TTipoRotacao::rMA, TTipoRotacao::rML}) {
        if (soML && tipo == TTipoRotacao::rMA) continue;
        uint32_t tempo = 30000;
        r = n.ExecutaEnsaio(tipo, tempo, 150000);
        tempoRestante = tempo;
        if (r != TResultado::tErrNone) break;
      }
      foto = n.Foto();
      return r;
    });
  }

  // Idle from the start; the MA phase accelerates once the reading at 0 gives way to 2500 rpm.
  static std::string MotorEmMA(const std::string& gases) { return LeituraMedicao(0, 2500, gases); }

  TEnsaioEmProcesso ensaio;
  TFoto foto;
  uint32_t tempoRestante = 0;
};

TEST_F(MedicaoGases, CleanEnginePassesAtBothSpeeds) {
  // At 2500 rpm, then at idle from 40 s on.
  const TResultado r = Mede(LeituraMedicao(0, 2500, kGasesLimpos) + LeituraMedicao(40000, 800, kGasesLimpos));
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resAprovado);
  EXPECT_EQ(foto.Leitura.Resultado, TResultadoTeste::resAprovado);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::inNil);
  EXPECT_TRUE(foto.AprovadoMA);
  EXPECT_TRUE(foto.AprovadoML);
  // A passing measurement ends at its first passing sample (no delay configured).
  EXPECT_LT(ensaio.Duracao(), 42000u);
  EXPECT_GT(tempoRestante, 29000u);
}

TEST_F(MedicaoGases, HighCorrectedCOFailsTheTestOnGases) {
  const TResultado r = Mede(LeituraMedicao(0, 2500, kGasesCOAlto) + LeituraMedicao(40000, 800, kGasesCOAlto), true);
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::repGases);
  EXPECT_EQ(foto.Leitura.MotivoRepInterr, TMotivoRepInterr::repGases);
  EXPECT_FALSE(foto.AprovadoML);
  // Two attempts at idle, each running its whole time: the remaining time comes back as 0.
  EXPECT_EQ(tempoRestante, 0u);
  EXPECT_GE(ensaio.Duracao(), 60000u);
}

TEST_F(MedicaoGases, OlderGenerationKeepsTheGasReasonOnTheTestOnly) {
  ensaio.Geracao<fumetra::normframework::TGeracaoBracela>();
  const TResultado r = Mede(LeituraMedicao(0, 2500, kGasesCOAlto) + LeituraMedicao(40000, 800, kGasesCOAlto), true);
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::repGases);
  EXPECT_EQ(foto.Leitura.MotivoRepInterr, TMotivoRepInterr::inNil);
  EXPECT_EQ(foto.Leitura.Resultado, TResultadoTeste::resReprovado);
  EXPECT_FALSE(foto.AprovadoML);
}

TEST_F(MedicaoGases, LimitsRetryThatPassesGivesAPass) {
  // Idle high in CO for the whole first attempt, clean after it.
  const TResultado r = Mede(LeituraMedicao(0, 800, kGasesCOAlto) + LeituraMedicao(31000, 800, kGasesLimpos), true);
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resAprovado);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::inNil);
  EXPECT_EQ(foto.Leitura.MotivoRepInterr, TMotivoRepInterr::inNil);
  EXPECT_TRUE(foto.AprovadoML);
}

TEST_F(MedicaoGases, LowCO2InterruptsTheTest) {
  const TResultado r = Mede(LeituraMedicao(0, 800, "hc=40 co=0,2 co2=3 o2=15"), true);
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_TRUE(foto.Teste.Interrompido);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::inCO2Baixo);
  EXPECT_EQ(foto.Leitura.MotivoRepInterr, TMotivoRepInterr::inCO2Baixo);
  // The interruption of the test is its own notice: the reading's message is not shown then.
  EXPECT_TRUE(ensaio.Chamadas("Msg(").empty());
  // No further attempt after an interruption of the test.
  EXPECT_LT(ensaio.Duracao(), 2000u);
}

TEST_F(MedicaoGases, PumpNotReadySkipsTheInterruptionChecks) {
  const TResultado r =
      Mede("fault BombaPronta 1 0\nfault BombaPronta 2 0\n" + LeituraMedicao(0, 800, "hc=40 co=0,2 co2=3 o2=15"), true);
  EXPECT_EQ(r, TResultado::tErrNone);
  // The first two samples are not checked: only the third one interrupts.
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::inCO2Baixo);
  EXPECT_EQ(ensaio.Chamadas("BombaPronta").size(), 3u);
}

TEST_F(MedicaoGases, HighDilutionFactorUsesUpTheRetriesAndFails) {
  ensaio.LimitesCarro(LimitesGeralCarro({"LimitesGeral.CO2Min=3"}), TabelaCarro());
  const TResultado r = Mede(LeituraMedicao(0, 800, kDiluido), true);
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_EQ(foto.Leitura.MotivoRepInterr, TMotivoRepInterr::inFatorDilElevado);
  EXPECT_FALSE(foto.Teste.Interrompido);  // only the reading is interrupted
  EXPECT_TRUE(foto.Teste.FatorDiluicaoElevado);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resReprovado);
  // The reading fails on its dilution too, not on the approval it was given before measuring.
  EXPECT_TRUE(foto.Leitura.FatorDiluicaoElevado);
  EXPECT_EQ(foto.Leitura.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(foto.TentativasDiluicao, 0);
  // Two attempts (Diluicao.Tentativas 2), the operator told once to repeat, one wait between.
  EXPECT_EQ(ensaio.Chamadas("Msg(\"" + ensaio.Norma().GetMensagem("msgInFatorDilElevado_Repetir")).size(), 1u);
  EXPECT_EQ(ensaio.Chamadas("MsgOficial(\"" + ensaio.Norma().GetMensagem("msgAguardaGases")).size(), 60u);
}

TEST_F(MedicaoGases, DilutionRetryThatPassesLeavesNoDilutionReason) {
  ensaio.LimitesCarro(LimitesGeralCarro({"LimitesGeral.CO2Min=3"}), TabelaCarro());
  // Diluted during the first attempt; the probe is put right during the wait that follows it,
  // which then ends early, and the second attempt passes.
  const TResultado r = Mede(LeituraMedicao(0, 800, kDiluido) + LeituraMedicao(10000, 800, kGasesLimpos), true);
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_EQ(foto.Leitura.MotivoRepInterr, TMotivoRepInterr::inNil);
  EXPECT_FALSE(foto.Leitura.Interrompido);
  EXPECT_FALSE(foto.Teste.FatorDiluicaoElevado);
  EXPECT_EQ(foto.Leitura.Resultado, TResultadoTeste::resAprovado);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resAprovado);
}

TEST_F(MedicaoGases, HCAboveTheInstrumentsCeilingFailsAndInterrupts) {
  const TResultado r = Mede(LeituraMedicao(0, 800, "hc=6000 co=0,2 co2=14,5 o2=0,3"), true);
  // The sample read itself stops the test; the operator is told.
  EXPECT_EQ(r, TResultado::tResLoopInterr);
  EXPECT_TRUE(foto.Teste.Interrompido);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::inHCElevado);
  EXPECT_EQ(ensaio.Chamadas("Msg(\"" + ensaio.Norma().GetMensagem("msgInHCElevado")).size(), 1u);
}

TEST_F(MedicaoGases, DelayKeepsAPassingMeasurementGoing) {
  ensaio.LimitesCarro(LimitesGeralCarro({"EnsaioML.DelayMedicao=10000"}), TabelaCarro());
  const TResultado r = Mede(LeituraMedicao(0, 800, kGasesLimpos), true);
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_GE(ensaio.Duracao(), 10000u);
  EXPECT_LT(ensaio.Duracao(), 11000u);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resAprovado);
}

TEST_F(MedicaoGases, MovingAverageIsWrittenToTheGasLog) {
  ensaio.LimitesCarro(LimitesGeralCarro({"EnsaioML.Media=3000", "EnsaioML.DelayMedicao=6000"}), TabelaCarro());
  const TResultado r =
      Mede(LeituraMedicao(0, 800, kGasesLimpos) + LeituraMedicao(3000, 800, "hc=60 co=0,4 co2=14,5 o2=0,3"), true);
  EXPECT_EQ(r, TResultado::tErrNone);
  const fumetra::ini::IniFile log(ensaio.Instalacao() + "/bin/log/gases.ini");
  // Four samples a second: after the first 3 s the window slides with eleven of them, the last
  // samples of the measurement only.
  EXPECT_EQ(log.ReadInteger("Geral", "QtdLeituras", 0), 11);
  EXPECT_DOUBLE_EQ(log.ReadFloat("Leitura0", "Co", 0), 0.4);
  EXPECT_DOUBLE_EQ(log.ReadFloat("Leitura10", "HC", 0), 60);
  EXPECT_FALSE(log.SectionExists("Leitura11"));
  EXPECT_DOUBLE_EQ(log.ReadFloat("Media", "Co", 0), 0.4);
  EXPECT_DOUBLE_EQ(log.ReadFloat("Media", "HCc", 0), 60.6);
  // One section per sample, its pairs in this order, every line ending in CR LF.
  const std::string texto = fumetra::testing::ReadText(ensaio.Instalacao() + "/bin/log/gases.ini");
  EXPECT_EQ(texto.substr(0, texto.find("DataHora=")), "[Geral]\r\nQtdLeituras=11\r\n[Leitura0]\r\n");
  EXPECT_NE(texto.find("\r\nCo=0,4\r\nCO2=14,5\r\nO2=0,3\r\nHC=60\r\nNOx=0\r\nFatorDil="), std::string::npos);
  EXPECT_EQ(texto.substr(texto.find("[Media]")).find("\r\nCOc="), texto.substr(texto.find("[Media]")).rfind("\r\nCOc="));
  EXPECT_EQ(texto.substr(texto.size() - 2), "\r\n");
}

TEST_F(MedicaoGases, ReadErrorLeavesNoVerdictNoGasLogAndTheTimeUntouched) {
  ensaio.LimitesCarro(LimitesGeralCarro({"EnsaioML.Media=3000", "EnsaioML.DelayMedicao=6000"}), TabelaCarro());
  // The first read is the wait for idle's; the error comes in the measurement's fifth sample.
  const TResultado r = Mede("fault SolicitaGetData 6 2\n" + LeituraMedicao(0, 800, kGasesCOAlto), true);
  EXPECT_EQ(r, TResultado::tErrConexPort);
  EXPECT_EQ(tempoRestante, 30000u);
  // No verdict: the reading keeps the one it was given before measuring.
  EXPECT_EQ(foto.Leitura.Resultado, TResultadoTeste::resAprovado);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resSemMedicao);
  EXPECT_TRUE(fumetra::testing::ReadText(ensaio.Instalacao() + "/bin/log/gases.ini").empty());
}

TEST_F(MedicaoGases, VehicleThatFailedAtMAIsMeasuredAtIdleWithoutVerdict) {
  ensaio.LimitesCarro(LimitesGeralCarro(), TabelaCarro());
  const TResultado r = Mede(LeituraMedicao(0, 2500, kGasesCOAlto) + LeituraMedicao(40000, 800, kGasesLimpos));
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_FALSE(foto.AprovadoMA);
  EXPECT_TRUE(foto.AprovadoML);  // never judged at idle
  EXPECT_EQ(foto.Leitura.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resReprovado);
}

TEST_F(MedicaoGases, MotorcycleFailingAtIdleIsToldToRepeatThenFails) {
  // Diluicao.Tentativas 0 allows no retry of any kind: the operator is not told of a repeat that
  // never comes, and the failed sample decides.
  for (const auto& [diluicoes, repeticoes] : {std::pair{"2", 1u}, std::pair{"0", 0u}}) {
    SCOPED_TRACE(diluicoes);
    ensaio.Limites("Moto", LimitesGeralCarro({std::string("Diluicao.Tentativas=") + diluicoes}), TabelaCarro());
    ensaio.Veiculo("", 1);
    const TResultado r = Mede(LeituraMedicao(0, 800, kGasesCOAlto), true);
    EXPECT_EQ(r, TResultado::tErrNone);
    EXPECT_EQ(ensaio.Chamadas("Msg(\"" + ensaio.Norma().GetMensagem("msgReprovadoLimites_Repetir")).size(),
              repeticoes);
    EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resReprovado);
    EXPECT_EQ(foto.Leitura.Resultado, TResultadoTeste::resReprovado);
  }
}

TEST_F(MedicaoGases, MotorcycleRetryKeepsAnEarlierSpeedFailure) {
  ensaio.Limites("Moto", LimitesGeralCarro(), TabelaCarro());
  ensaio.Veiculo("", 1);
  // The speed check failed the test before the measurement; the first idle attempt fails on
  // gases, the second passes: the speed failure stands.
  ensaio.Executa(
      std::string(kRespostasMedicao) + LeituraMedicao(0, 800, kGasesCOAlto) + LeituraMedicao(31000, 800, kGasesLimpos),
      [this](TNormaEnsaio& n) {
        n.NovaLeituraOficial();
        n.Geral()->Resultado = TResultadoTeste::resReprovado;
        n.Geral()->MotivoRepInterr = TMotivoRepInterr::repRpmForaFaixa;
        uint32_t tempo = 30000;
        const TResultado r = n.ExecutaEnsaio(TTipoRotacao::rML, tempo, 150000);
        foto = n.Foto();
        return r;
      });
  EXPECT_TRUE(foto.AprovadoML);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::repRpmForaFaixa);
}

TEST_F(MedicaoGases, InstrumentCeilingOfZeroChecksNoHC) {
  ensaio.LimitesCarro(LimitesGeralCarro({"HCGeral.HCMaxEquip=0"}), TabelaCarro());
  const TResultado r = Mede(LeituraMedicao(0, 800, "hc=6000 co=0,2 co2=14,5 o2=0,3"), true);
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_FALSE(foto.Teste.Interrompido);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::repGases);  // judged on its corrected HC only
}

TEST_F(MedicaoGases, AverageOverTheExhaustsDecidesTheTest) {
  struct Caso {
    const char* nome;
    const char* segundo;
    TResultadoTeste teste;
  };
  // The first exhaust passes (corrected CO about 0.81); the second fails on its own (1.11, 1.42);
  // the mean of the two passes (0.96) or fails (1.11).
  for (const Caso& c : {Caso{"mean passes", "hc=40 co=1,1 co2=13,7 o2=0,3", TResultadoTeste::resAprovado},
                        Caso{"mean fails", "hc=40 co=1,4 co2=13,4 o2=0,3", TResultadoTeste::resReprovado}}) {
    SCOPED_TRACE(c.nome);
    ensaio.Veiculo("", 0, 2);
    ensaio.Executa(std::string(kRespostasMedicao) + LeituraMedicao(0, 800, "hc=40 co=0,8 co2=14 o2=0,3") +
                       LeituraMedicao(600, 800, c.segundo),
                   [this](TNormaEnsaio& n) {
                     n.SetLimitesOfMediaEscap(true);
                     TResultado r = TResultado::tErrNone;
                     for (uint32_t escapamento : {0u, 1u}) {
                       n.Escapamento(escapamento);
                       n.NovaLeituraOficial();
                       uint32_t tempo = 30000;
                       r = n.ExecutaEnsaio(TTipoRotacao::rML, tempo, 150000);
                     }
                     foto = n.Foto();
                     return r;
                   });
    EXPECT_EQ(foto.Teste.Resultado, c.teste);
    EXPECT_EQ(foto.Teste.MotivoRepInterr,
              c.teste == TResultadoTeste::resReprovado ? TMotivoRepInterr::repGases : TMotivoRepInterr::inNil);
    // The second exhaust's own reading keeps its own failure.
    EXPECT_EQ(foto.Leitura.MotivoRepInterr, TMotivoRepInterr::repGases);
  }
}

TEST_F(MedicaoGases, RecalculationHookJudgesASampleThatFailedOnOxygenAgain) {
  ensaio.LimitesCarro(LimitesGeralCarro({"Recalcular.Enabled=1", "Recalcular.O2=vO2*0,25"}), TabelaCarro({"O2Max=1"}));
  for (const bool comHook : {false, true}) {
    SCOPED_TRACE(comHook);
    std::vector<std::string> falhas;
    TResultadoLocal resultado = TResultadoLocal::limOk;
    ensaio.Executa(std::string(kRespostasMedicao) + LeituraMedicao(0, 800, kGasesLimpos), [&](TNormaEnsaio& n) {
      n.NovaLeituraOficial();
      if (comHook) {
        n.SetRecalculaValores([](const TGasesCalculados& g, TTipoRotacao) {
          fumetra::domain::TGases novos;
          novos.SetGases(g.HC(), g.CO(), g.CO2(), g.O2() / 4, g.NOx());
          return novos;
        });
      }
      const TCombustivel gasolina = Gasolina();
      TGasesCalculados amostra(&gasolina);
      amostra.SetGases(40, 0.2, 14.5, 2, 0);
      resultado = n.VerificaLimites(amostra, falhas, TTipoRotacao::rML);
      return TResultado::tErrNone;
    });
    EXPECT_EQ(resultado, comHook ? TResultadoLocal::limOk : TResultadoLocal::limErro);
    EXPECT_EQ(falhas, comHook ? std::vector<std::string>{} : std::vector<std::string>{"vO2"});
    EXPECT_EQ(ensaio.Chamadas("AtualizaCalculados(vHCc=").size(), comHook ? 1u : 0u);
  }
}

TEST_F(MedicaoGases, AnInterruptedTestIsNeverJudged) {
  std::vector<std::string> falhas;
  TResultadoLocal resultado = TResultadoLocal::limOk;
  bool aprovadoAmostra = false;
  ensaio.Executa(std::string(kRespostasMedicao) + LeituraMedicao(0, 800, kGasesCOAlto), [&](TNormaEnsaio& n) {
    n.NovaLeituraOficial();
    n.Geral()->Interrompido = true;
    const TCombustivel gasolina = Gasolina();
    TGasesCalculados amostra(&gasolina);
    amostra.SetGases(40, 5, 10, 1, 0);
    resultado = n.VerificaLimites(amostra, falhas, TTipoRotacao::rML);
    aprovadoAmostra = amostra.Aprovado;
    foto = n.Foto();
    return TResultado::tErrNone;
  });
  EXPECT_EQ(resultado, TResultadoLocal::limErro);
  EXPECT_TRUE(falhas.empty());
  EXPECT_TRUE(aprovadoAmostra);
  EXPECT_TRUE(foto.AprovadoML);
}

}  // namespace
