// The pre-test steps in-process against the scripted host on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "ensaio_em_processo.h"
#include "limites_exemplo.h"

namespace {

using fumetra::domain::TResultado;
using fumetra::normframework::TMotivoRepInterr;
using fumetra::normframework::TResultadoLocal;
using fumetra::normframework::TResultadoTeste;
using fumetra::normframework::TTipoRotacao;
using fumetra::testing::kRespostasPadrao;
using fumetra::testing::LimitesGeralCarro;
using fumetra::testing::TabelaCarro;
using fumetra::testing::TEnsaioEmProcesso;
using fumetra::testing::TFoto;
using fumetra::testing::TNormaEnsaio;

// Writes one line of the host's script: the values read from desdeMs on. The lines can be joined,
// so Leitura(0, 800, 40) + Leitura(3000, 800, 85) is an engine at 40 degrees that reads 85 from
// 3000 ms on. The defaults describe a warm engine with little residual HC, which lets a test vary
// only what it is about.
std::string Leitura(uint64_t desdeMs, uint32_t rpm, uint32_t temp = 90, double hc = 15) {
  return "reading " + std::to_string(desdeMs) + " rpm=" + std::to_string(rpm) + " temp=" + std::to_string(temp) +
         " hc=" + std::to_string(hc) + " co=0,2 co2=14,5 o2=0,3\n";
}

// Each test sets its limits, runs one step through Etapa and then judges it by the returned
// result, the host calls in the transcript, the virtual time used and the copies of the test's
// state kept below.
class PreTeste : public ::testing::Test {
 protected:
  // The base limits without changes; a test that needs other settings calls Limites again before
  // it runs the step.
  void SetUp() override { Limites({}); }

  void Limites(std::vector<std::string> alteracoes) {
    ensaio.LimitesCarro(LimitesGeralCarro(alteracoes), TabelaCarro());
    ensaio.Configuracao("fLimiteLeiturasInstaveis", 0);
  }

  // The pre-test alone on a fresh reading.
  TResultado Executa(const std::string& cenario) {
    return Etapa(cenario, [](TNormaEnsaio& n) { return n.ExecutaPreTeste(); });
  }

  // The standard answers go ahead of the scenario in the script. The step runs inside the frame of
  // a whole test, so the transcript also holds calls that the frame makes after the step, such as
  // the last pump switch.
  TResultado Etapa(const std::string& cenario, std::function<TResultado(TNormaEnsaio&)> etapa) {
    return ensaio.Executa(kRespostasPadrao + cenario, [this, etapa](TNormaEnsaio& n) {
      n.NovaLeituraOficial();
      const TResultado r = etapa(n);
      // Copied before the callback returns, so the tests see the state as the step left it and not
      // what the frame does with it afterwards.
      foto = n.Foto();
      preInspecao = n.PreInspecao();
      inspecao = n.Inspecao();
      return r;
    });
  }

  // The text of a message key as the transcript quotes it (line breaks written as \r).
  std::string Citado(const std::string& chave) {
    std::string citado;
    for (const char c : ensaio.Norma().GetMensagem(chave)) citado += c == '\r' ? std::string("\\r") : std::string(1, c);
    return "\"" + citado + "\"";
  }
  // The searched text ends at the closing quote: the message counts whatever type argument follows
  // it, and a longer text with the same beginning does not.
  size_t Mensagens(const std::string& chave) { return ensaio.Chamadas("Msg(" + Citado(chave)).size(); }

  // Loops run it several times within one test and still expect single calls on each pass, so the
  // transcript must cover the latest run only.
  TEnsaioEmProcesso ensaio;
  TFoto foto;
  std::vector<std::string> preInspecao, inspecao;
};

TEST_F(PreTeste, WithEverySwitchOffItStillChecksTheInstrumentAndSwitchesThePump) {
  EXPECT_EQ(Executa(Leitura(0, 800)), TResultado::tErrNone);
  // On, off, on again; the last one is the frame's at the end of the test.
  const std::vector<std::string> bomba = ensaio.Chamadas("SolicitaBomba");
  // The whole list is compared, so an extra switch, a missing one or an answer other than 0 fails
  // the test as much as a wrong order does.
  EXPECT_EQ(bomba, (std::vector<std::string>{"SolicitaBomba(true, feNil) -> 0", "SolicitaBomba(false, feNil) -> 0",
                                             "SolicitaBomba(true, feNil) -> 0", "SolicitaBomba(false, feNil) -> 0"}));
  EXPECT_EQ(ensaio.Chamadas("VerificaEquipamento").size(), 1u);
  EXPECT_EQ(ensaio.Chamadas("MostraPaineis(true, true)").size(), 1u);
  // Neither the purge nor the checklists may reach the host while their switches are off; the
  // tests below turn on VerificaPurga and VerificaInspVisual and expect these same calls.
  EXPECT_TRUE(ensaio.Chamadas("Equipamento(").empty());
  EXPECT_TRUE(ensaio.Chamadas("SolicitaPreInspecao").empty());
}

// The fault on the first Equipamento call plays the cancelled purge. With PurgaOpcional=1 the step
// goes on and notes the cancellation in the test; with 0 it ends as interrupted and the note stays
// off.
TEST_F(PreTeste, CancelledPurgeIsAcceptedOnlyWhenOptional) {
  for (const bool opcional : {true, false}) {
    SCOPED_TRACE(opcional);
    Limites({"PreTeste.VerificaPurga=1", opcional ? "PreTeste.PurgaOpcional=1" : "PreTeste.PurgaOpcional=0"});
    const TResultado r = Executa("fault Equipamento 1 5\n" + Leitura(0, 800));
    EXPECT_EQ(ensaio.Chamadas("Equipamento(fePurga, 15000)").size(), 1u);
    EXPECT_EQ(Mensagens("msgArComprimido"), 1u);
    if (opcional) {
      EXPECT_EQ(r, TResultado::tErrNone);
      EXPECT_TRUE(foto.PurgaCancelada);
    } else {
      EXPECT_EQ(r, TResultado::tResLoopInterr);
      EXPECT_FALSE(foto.PurgaCancelada);
      // A pre-test that goes through shows the panels, so their absence tells that the required
      // purge stopped it earlier.
      EXPECT_TRUE(ensaio.Chamadas("MostraPaineis(true").empty());
    }
  }
}

// The checklist answers are used in order, the first for the pre-inspection and the second for the
// inspection. A defect in the first rejects the vehicle and ends the step, while one in the second
// only marks the test as failed.
TEST_F(PreTeste, ChecklistsRejectFailOrCancelTheTest) {
  struct Caso {
    const char* nome;
    std::string respostas;
    TResultado resultado;
    TResultadoTeste teste;
    size_t checklists;
  };
  Limites({"PreTeste.VerificaInspVisual=1"});
  const std::vector<Caso> casos = {
      {"no defects", "checklist 1\nchecklist 1\n", TResultado::tErrNone, TResultadoTeste::resSemMedicao, 2},
      {"a rejecting pre-inspection never shows the inspection", "checklist 1 preinsp.Pneu=1\n",
       TResultado::tResLoopInterr, TResultadoTeste::resRejeitado, 1},
      {"a failing inspection goes on", "checklist 1\nchecklist 1 insp.Farol=1 insp.Escapamento=1\n",
       TResultado::tErrNone, TResultadoTeste::resReprovado, 2},
      {"a cancelled checklist", "checklist cancel\n", TResultado::tResLoopInterr, TResultadoTeste::resSemMedicao, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ensaio.Veiculo();
    EXPECT_EQ(Executa(c.respostas + Leitura(0, 800)), c.resultado);
    EXPECT_EQ(foto.Teste.Resultado, c.teste);
    const auto listas = ensaio.Chamadas("SolicitaPreInspecao");
    // An assertion rather than an expectation, because the next line reads the first element.
    ASSERT_EQ(listas.size(), c.checklists);
    EXPECT_NE(listas[0].find("\\data\\Normas\\Cendoro\\Carro\\pre_insp.xml"), std::string::npos) << listas[0];
    if (c.teste == TResultadoTeste::resReprovado) {
      // Only the items marked as defects are kept, in the order in which they were answered.
      EXPECT_EQ(inspecao, (std::vector<std::string>{"Farol=1", "Escapamento=1"}));
      EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::repInspVisual);
      EXPECT_EQ(Mensagens("msg_ReprovadoInspVisual"), 1u);
    }
    if (c.teste == TResultadoTeste::resRejeitado) {
      EXPECT_EQ(preInspecao, (std::vector<std::string>{"Pneu=1"}));
      EXPECT_EQ(Mensagens("msg_RejeitadoPreInspVisual"), 1u);
    }
  }
}

// The engine stays at 40 degrees, so nothing but the longest wait of 20000 ms can end the step.
// The upper bound of 21000 ms makes sure that the shortest wait is not added on top.
TEST_F(PreTeste, ColdEngineThatNeverWarmsUpEndsTheTestAfterTheLongestWait) {
  Limites({"PreTeste.AguardaTemperatura=1", "Temperatura.AguardaTempoMaxSCat=20000",
           "Temperatura.AguardaTempoMinSCat=5000"});
  EXPECT_EQ(Executa(Leitura(0, 800, 40)), TResultado::tResLoopInterr);
  EXPECT_EQ(Mensagens("msgTempMinErro"), 1u);
  EXPECT_EQ(Mensagens("msgTempInterrompido"), 1u);
  EXPECT_GE(ensaio.Duracao(), 20000u);
  EXPECT_LT(ensaio.Duracao(), 21000u);
  // The counter counts the longest wait down and never below 0.
  const auto& banners = ensaio.Banners();
  ASSERT_FALSE(banners.empty());
  // The counter is in milliseconds and starts from the longest wait: a first banner above 19000
  // means that it appeared within the first second of the 20000.
  EXPECT_GT(banners.front().Contador, 19000);
  for (const auto& b : banners) EXPECT_GE(b.Contador, 0);
  // The engine is not measured after it: the pump stays off.
  EXPECT_EQ(ensaio.Chamadas("SolicitaBomba(true").size(), 1u);
}

// The engine is warm from 3000 ms on, yet the step holds until the shortest wait of 8000 ms is
// over. A change that leaves at the first warm reading would fail the lower bound.
TEST_F(PreTeste, EngineWarmingUpDuringTheWaitGoesOnAfterTheShortestWait) {
  Limites({"PreTeste.AguardaTemperatura=1", "Temperatura.AguardaTempoMinSCat=8000"});
  EXPECT_EQ(Executa(Leitura(0, 800, 40) + Leitura(3000, 800, 85)), TResultado::tErrNone);
  EXPECT_GE(ensaio.Duracao(), 8000u);
  EXPECT_LT(ensaio.Duracao(), 9000u);
  EXPECT_EQ(Mensagens("msgTempInterrompido"), 0u);
}

// The third read fails while the engine is still cold. The host's error must come back as it is,
// and not be turned into an interruption with its message.
TEST_F(PreTeste, ReadErrorDuringTheTemperatureWaitIsTheHostsError) {
  Limites({"PreTeste.AguardaTemperatura=1"});
  EXPECT_EQ(Executa("fault SolicitaGetData 3 2\n" + Leitura(0, 800, 40)), TResultado::tErrConexPort);
  EXPECT_EQ(Mensagens("msgTempInterrompido"), 0u);
}

// The residual HC reads 60 and drops to 10 at 3000 ms. The step must end within half a second of
// the drop, so no fixed extra wait may follow it.
TEST_F(PreTeste, HCDecontaminationWaitsForTheResidualHCToFall) {
  Limites({"PreTeste.DescontaminaHC=1"});
  EXPECT_EQ(Executa(Leitura(0, 800, 90, 60) + Leitura(3000, 800, 90, 10)), TResultado::tErrNone);
  EXPECT_GE(ensaio.Duracao(), 3000u);
  EXPECT_LT(ensaio.Duracao(), 3500u);
  const std::string elevado = ensaio.Norma().GetMensagem("msgHCElevado");
  EXPECT_TRUE(std::any_of(ensaio.Banners().begin(), ensaio.Banners().end(),
                          [&](const auto& b) { return b.Texto.find(elevado) != std::string::npos; }));
  // The residual HC is read without the speed and temperature update.
  EXPECT_FALSE(ensaio.Chamadas("SolicitaGetData(false)").empty());
}

// The engine stays at 2500 rpm and never comes down to idle, so only the interruption scripted at
// the second read ends the wait. Exactly two reads show that no further sample is taken after it.
TEST_F(PreTeste, HCDecontaminationReturnsAnInterruptedWaitForIdle) {
  bool hcOk = true;
  const TResultado r = Etapa("at SolicitaGetData 2 Interrompe\n" + Leitura(0, 2500, 90, 60), [&](TNormaEnsaio& n) {
    return n.ExecutaDescontaminacaoHC(TTipoRotacao::rML, 0, hcOk);
  });
  EXPECT_EQ(r, TResultado::tResLoopInterr);
  EXPECT_EQ(ensaio.Chamadas("SolicitaGetData").size(), 2u);
}

// Idle alternating between 800 and 950 rpm every half second: with a spread of at most 100 rpm
// the idle is unstable after the capture.
std::string MarchaLentaInstavel() {
  std::string leituras;
  // t = 0 gives 800, 500 gives 950 and 1000 gives 800 again: a spread of 150 rpm, above the 100
  // allowed, kept up through two minutes of script.
  for (uint64_t t = 0; t < 120000; t += 500) leituras += Leitura(t, (t / 500) % 2 ? 950 : 800);
  return leituras;
}

// The setting counts all tries, the first included, so 1 gives no repeat message and 2 gives one.
// When they are used up the test is marked as failed, but the step itself still returns tErrNone.
TEST_F(PreTeste, IdleStabilityRetriesAsOftenAsAllowed) {
  for (const uint32_t tentativas : {1u, 2u}) {
    SCOPED_TRACE(tentativas);
    Limites({"PreTeste.VerificaEstabilizacaoML=1", "Rotacao.MLVariacaoMax=100",
             "Rotacao.TentativasEstabilizacao=" + std::to_string(tentativas)});
    EXPECT_EQ(Executa(MarchaLentaInstavel()), TResultado::tErrNone);
    EXPECT_EQ(Mensagens("msgReprovadoRotacao_Repetir"), tentativas - 1);
    EXPECT_EQ(foto.Teste.Rpm.Resultado, TResultadoLocal::rpmInstavel);
    EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resReprovado);
    EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::repRpmInstavel);
  }
}

TEST_F(PreTeste, StableIdleHoldsForTheConfiguredTime) {
  Limites({"PreTeste.VerificaEstabilizacaoML=1"});
  EXPECT_EQ(Executa(Leitura(0, 800)), TResultado::tErrNone);
  // Capture (5 s) and stability (10 s) of the installation's equipamento.ini.
  EXPECT_GE(ensaio.Duracao(), 15000u);
  // The bound leaves 1.5 s beyond the 15 s of capture and hold, too little for a second hold of 10
  // s.
  EXPECT_LT(ensaio.Duracao(), 16500u);
  EXPECT_EQ(foto.Teste.Rpm.Resultado, TResultadoLocal::rpmOk);
  EXPECT_EQ(foto.Teste.Rpm.MedidoML, 800u);
}

// No tries left to spend, or no time to hold the idle (a negative configured time included): the
// first sample after the capture ends the check, and the speed it shows decides.
TEST_F(PreTeste, IdleStabilityWithoutTriesOrTimeEndsAfterItsFirstSample) {
  struct Caso {
    const char* tentativas;
    int32_t tempo;
  };
  // The first row lacks only the tries, the second only the time and the third both, so each
  // condition has to end the check by itself. A time of -1 taken as unsigned 32-bit milliseconds
  // would be a hold of about 49 days.
  for (const Caso& c : {Caso{"Rotacao.TentativasEstabilizacao=0", 10000}, Caso{"Rotacao.TentativasEstabilizacao=1", -1},
                        Caso{"Rotacao.TentativasEstabilizacao=0", -10000}}) {
    SCOPED_TRACE(std::string(c.tentativas) + " " + std::to_string(c.tempo));
    Limites({"PreTeste.VerificaEstabilizacaoML=1", c.tentativas});
    ensaio.Configuracao("fTimeEstabilidade", c.tempo);
    EXPECT_EQ(Executa(Leitura(0, 800)), TResultado::tErrNone);
    // The capture's 5 s and one sample, not the 10 s hold.
    EXPECT_GE(ensaio.Duracao(), 5000u);
    EXPECT_LT(ensaio.Duracao(), 6000u);
    EXPECT_EQ(foto.Teste.Rpm.Resultado, TResultadoLocal::rpmOk);
    EXPECT_EQ(foto.Teste.Rpm.MedidoML, 800u);
    EXPECT_EQ(Mensagens("msgReprovadoRotacao_Repetir"), 0u);
  }
}

// The operator accepts the first message and cancels the confirmation, which counts as black smoke
// seen. Unlike the unstable idle, this failure also has a return code of its own.
TEST_F(PreTeste, BlackSmokeAnsweredByTheOperatorFailsTheTest) {
  Limites({"PreTeste.VerificaFumacaPreta=1", "FumacaPreta.Msg=msgFumacaPreta",
           "FumacaPreta.MsgConfirmacao=msgConfirmaFumacaPreta"});
  EXPECT_EQ(Executa("msg ok\nmsg cancel\n" + Leitura(0, 800)), TResultado::tReprovadoFumacaPreta);
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::repFumacaPreta);
  EXPECT_EQ(ensaio.Chamadas("Msg(" + Citado("msgConfirmaFumacaPreta") + ", tMsgConfirmacao)").size(), 1u);
}

// Leitura reports a CO2 of 14,5, which lets the check finish on its first read under the base
// limits.
TEST_F(PreTeste, ProbeCheckWithoutCO2MinimumEndsAfterOneSample) {
  EXPECT_EQ(Etapa(Leitura(0, 800), [](TNormaEnsaio& n) { return n.VerificaSonda(); }), TResultado::tErrNone);
  EXPECT_EQ(ensaio.Chamadas("SolicitaGetData").size(), 1u);
}

// Under the same limits a CO2 of 0,5 keeps the check waiting. After ten seconds it gives up and
// still returns tErrNone, so a low CO2 delays the test without ending it.
TEST_F(PreTeste, ProbeCheckWaitsForCO2AtMostTenSeconds) {
  const TResultado r = Etapa("reading 0 rpm=800 hc=0 co=0 co2=0,5 o2=20\n",
                             [](TNormaEnsaio& n) { return n.VerificaSonda(); });
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_GE(ensaio.Duracao(), 10000u);
  EXPECT_LT(ensaio.Duracao(), 10500u);
}

// The speed is steady at 2500 rpm from the start, so the time used is the 6000 ms asked for plus
// less than a second.
TEST_F(PreTeste, CrankcaseDecontaminationHoldsTheAcceleratedSpeed) {
  Limites({"Teste.DescontaminacaoCarter=1"});
  EXPECT_EQ(Etapa(Leitura(0, 2500), [](TNormaEnsaio& n) { return n.DescontaminaCarter(6000); }),
            TResultado::tErrNone);
  EXPECT_GE(ensaio.Duracao(), 6000u);
  EXPECT_LT(ensaio.Duracao(), 7000u);
}

}  // namespace
