// The timed phases run in-process against the scripted host on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "ensaio_em_processo.h"
#include "geracoes/bracela/geracao_bracela.h"
#include "limites_exemplo.h"

namespace {

using fumetra::domain::TResultado;
using fumetra::normframework::TContador;
using fumetra::normframework::TTemposRPM;
using fumetra::normframework::TTipoRotacao;
using fumetra::testing::LimitesGeralCarro;
using fumetra::testing::TabelaCarro;
using fumetra::testing::TBannerVisto;
using fumetra::testing::TEnsaioEmProcesso;
using fumetra::testing::TNormaEnsaio;

// Fase puts these standing answers in front of the readings. The text ends with a newline, so
// whatever a test appends starts a new statement.
constexpr const char* kRespostasFases =
    "select * next Teste.ProntoPraTeste=1\ndefault msg ok\ndefault form next\ndefault checklist 1\n";
constexpr const char* kMotorLimpo = "hc=40 co=0,2 co2=14,5 o2=0,3";

// Builds one scenario statement: LeituraFases(2000, 2400) gives "reading 2000 rpm=2400 temp=90
// hc=40 co=0,2 co2=14,5 o2=0,3" and a newline. The values hold from desdeMs until the next reading
// takes over, so joined calls describe a course of speeds. Decimals in the gases are written with
// a comma.
std::string LeituraFases(uint64_t desdeMs, uint32_t rpm, const std::string& gases = kMotorLimpo, uint32_t temp = 90) {
  return "reading " + std::to_string(desdeMs) + " rpm=" + std::to_string(rpm) + " temp=" + std::to_string(temp) + " " +
         gases + "\n";
}

TEST(ContadorBanner, TimeLeftAndElapsedNeverWrap) {
  using fumetra::normframework::ContadorDaFase;
  struct Caso {
    TContador contador;
    uint64_t tempo, decorrido;
    int64_t deslocamento;
    int32_t esperado;
  };
  // Counting down expects tempo - decorrido + deslocamento, as in 30000 - 1000 + 5000 = 34000, and
  // never less than 0. Counting up expects decorrido + deslocamento, as in 1000 + 5000 = 6000,
  // held at INT32_MAX when it grows past that. Without a counter the answer is -1 whatever the
  // times are.
  const Caso casos[] = {
      {TContador::Decrescente, 30000, 0, 0, 30000},
      {TContador::Decrescente, 30000, 29999, 0, 1},
      {TContador::Decrescente, 30000, 30250, 0, 0},           // past the time: 0, not a huge value
      {TContador::Decrescente, 30000, 1000, -40000, 0},        // a negative shift stops at 0
      {TContador::Decrescente, 30000, 1000, 5000, 34000},
      {TContador::Crescente, 30000, 1000, 5000, 6000},
      {TContador::Crescente, 30000, uint64_t{1} << 40, 0, INT32_MAX},  // beyond the banner's range
      {TContador::Nenhum, 30000, 1000, 5000, -1},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(ContadorDaFase(c.contador, c.tempo, c.decorrido, c.deslocamento), c.esperado)
        << static_cast<int>(c.contador) << " " << c.tempo << " " << c.decorrido << " " << c.deslocamento;
  }
}

class Fases : public ::testing::Test {
 protected:
  // A test that needs other limits calls LimitesCarro again before it calls Fase.
  void SetUp() override {
    ensaio.LimitesCarro(LimitesGeralCarro(), TabelaCarro());
    ensaio.Configuracao("fLimiteLeiturasInstaveis", 0);
  }

  // Runs one phase on a fresh reading; the phase's result comes back.
  TResultado Fase(const std::string& leituras, std::function<TResultado(TNormaEnsaio&)> fase) {
    // A test may call Fase several times on one fixture; the calls, banners and duration it checks
    // afterwards are those of the latest run.
    return ensaio.Executa(kRespostasFases + leituras, [fase](TNormaEnsaio& n) {
      n.NovaLeituraOficial();
      return fase(n);
    });
  }

  // Matches part of the text, because a banner may join the caller's own words and a message with
  // a carriage return. The copies come back in the order shown, so front() is the earliest and
  // back() the latest. An empty message text would match every banner.
  std::vector<TBannerVisto> BannersCom(const std::string& chave) {
    const std::string texto = ensaio.Norma().GetMensagem(chave);
    std::vector<TBannerVisto> achados;
    for (const TBannerVisto& b : ensaio.Banners()) {
      if (b.Texto.find(texto) != std::string::npos) achados.push_back(b);
    }
    return achados;
  }

  TEnsaioEmProcesso ensaio;
};

TEST_F(Fases, HoldStartsAgainWhenTheSpeedComesBackIntoItsWindow) {
  // 10 s good, 2 s out of the window, then good: the 15-s hold ends 15 s after the speed is back.
  const TResultado r =
      Fase(LeituraFases(0, 800) + LeituraFases(10000, 1500) + LeituraFases(12000, 800), [](TNormaEnsaio& n) {
        return n.MantemRotacao(15000, 0, true, false, "Hold", TContador::Decrescente, TTipoRotacao::rML, false, 0, 0);
      });
  EXPECT_EQ(r, TResultado::tErrNone);
  // The speed is back at 12 s and the hold needs 15 s without a break: 12000 + 15000 = 27000 ms,
  // with 500 ms either way for the sampling. A hold that merely paused would end near 17 s.
  EXPECT_GE(ensaio.Duracao(), 26500u);
  EXPECT_LE(ensaio.Duracao(), 27500u);
  const auto fora = BannersCom("msgRpmForaFaixa");
  ASSERT_FALSE(fora.empty());
  for (const TBannerVisto& b : fora) {
    EXPECT_EQ(b.Cor, 251);
    EXPECT_EQ(b.Contador, -1);
  }
  // While held in the window the banner is colour 0 with the time left.
  ASSERT_FALSE(ensaio.Banners().empty());
  const TBannerVisto& primeiro = ensaio.Banners().front();
  EXPECT_EQ(primeiro.Cor, 0);
  // The caller's text comes first, then the generation's request to hold idle, parted by a
  // carriage return.
  EXPECT_EQ(primeiro.Texto, "Hold\r" + ensaio.Norma().GetMensagem("msgMantenhaML"));
}

TEST_F(Fases, HoldWithoutSamplesShowsOnlyItsTextForTheWholeTime) {
  const TResultado r = Fase(LeituraFases(0, 800), [](TNormaEnsaio& n) {
    return n.MantemRotacao(4000, 0, false, false, "Wait", TContador::Decrescente, TTipoRotacao::rML, false, 0, 0);
  });
  EXPECT_EQ(r, TResultado::tErrNone) ;
  // The third argument is false here, and the phase then reads no samples at all; it only lets the
  // time pass.
  EXPECT_TRUE(ensaio.Chamadas("SolicitaGetData").empty());
  EXPECT_GE(ensaio.Duracao(), 4000u);
  EXPECT_LE(ensaio.Duracao(), 4100u);
  ASSERT_FALSE(ensaio.Banners().empty());
  for (const TBannerVisto& b : ensaio.Banners()) {
    EXPECT_EQ(b.Texto, "Wait");
    EXPECT_EQ(b.Cor, 251);
    // A countdown was asked for, yet none is shown when the hold takes no samples.
    EXPECT_EQ(b.Contador, -1);
  }
}

TEST_F(Fases, HoldCountersCountDownOrUpAndNeverWrap) {
  struct Caso {
    TContador contador;
    int32_t deslocamento;
    int32_t primeiroMin, primeiroMax;
  };
  // The first banner may come up to 300 ms into the hold, hence ranges such as 29700 to 30000. A
  // shift of -40000 puts the countdown at 30000 - 40000 = -10000 from the start, so it has to show
  // 0 throughout.
  for (const Caso& c : {Caso{TContador::Decrescente, 0, 29700, 30000}, Caso{TContador::Crescente, 0, 0, 300},
                        Caso{TContador::Crescente, 5000, 5000, 5300}, Caso{TContador::Nenhum, 0, -1, -1},
                        Caso{TContador::Decrescente, -40000, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.contador));
    SCOPED_TRACE(c.deslocamento);
    const TResultado r = Fase(LeituraFases(0, 800), [&c](TNormaEnsaio& n) {
      return n.MantemRotacao(30000, c.deslocamento, true, false, "", c.contador, TTipoRotacao::rML, false, 0, 0);
    });
    EXPECT_EQ(r, TResultado::tErrNone);
    const auto& banners = ensaio.Banners();
    // Guards the loop below, which would prove nothing with only one or two banners.
    ASSERT_GT(banners.size(), 10u);
    EXPECT_GE(banners.front().Contador, c.primeiroMin);
    EXPECT_LE(banners.front().Contador, c.primeiroMax);
    // Neighbours may be equal, as in the case that stays at 0, but a step in the wrong direction
    // would mean the value had wrapped or the count had restarted.
    for (size_t i = 1; i < banners.size(); ++i) {
      if (c.contador == TContador::Decrescente) {
        EXPECT_LE(banners[i].Contador, banners[i - 1].Contador);
      } else if (c.contador == TContador::Crescente) {
        EXPECT_GE(banners[i].Contador, banners[i - 1].Contador);
      }
      if (c.contador != TContador::Nenhum) {
        EXPECT_GE(banners[i].Contador, 0);
      }
    }
  }
}

TEST_F(Fases, WaitingForTheGasesEndsOnceTheDilutionIsInOrder) {
  // CO2 4 % dilutes the sample (factor 15 / 4.2 > 2.5); from 5 s on the factor is about 1.
  const TResultado r = Fase(LeituraFases(0, 800, "hc=40 co=0,2 co2=4 o2=12") + LeituraFases(5000, 800),
                            [](TNormaEnsaio& n) { return n.AguardaGases(TTipoRotacao::rML); });
  EXPECT_EQ(r, TResultado::tErrNone);
  // The engine idles at 800 rpm from the start, so only the gases keep the phase waiting. From 5 s
  // on the factor is 15 / (0.2 + 14.5), about 1.02, and the phase must end within a second of
  // that.
  EXPECT_GE(ensaio.Duracao(), 5000u);
  EXPECT_LT(ensaio.Duracao(), 6000u);
  // The computed values reach the panels on every sample.
  EXPECT_FALSE(ensaio.Chamadas("AtualizaCalculados(vHCc=").empty());
}

TEST_F(Fases, MiddleGenerationBannersNameNoHoldSpeedAndTellTheWaitWithoutEngineSpeed) {
  // Chosen once, before the first run, and meant for both runs of this test.
  ensaio.Geracao<fumetra::normframework::TGeracaoBracela>();
  TResultado r = Fase(LeituraFases(0, 800), [](TNormaEnsaio& n) {
    return n.MantemRotacao(2000, 0, true, false, "Hold", TContador::Decrescente, TTipoRotacao::rML, false, 0, 0);
  });
  EXPECT_EQ(r, TResultado::tErrNone);
  ASSERT_FALSE(ensaio.Banners().empty());
  // The same hold in the default generation adds the request to hold idle after "Hold"; here the
  // caller's text stands alone.
  EXPECT_EQ(ensaio.Banners().front().Texto, "Hold");

  // Engine-speed capture off: the 4-s hold at idle shows its own banner.
  r = Fase("at SolicitaSelecionador 1 SetRpmEnabled 0\n" + LeituraFases(0, 800),
           [](TNormaEnsaio& n) { return n.AguardaML(); });
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_FALSE(BannersCom("msgAguardaSemRpmML").empty());
  // The scripted engine idles from 0 ms, so this duration shows that the phase waited out its hold
  // instead of ending at the first idle sample.
  EXPECT_GE(ensaio.Duracao(), 4000u);
}

TEST_F(Fases, WaitingForIdleEndsAtTheFirstIdleSampleOrOnceSettled) {
  for (const bool aguardaEstavel : {false, true}) {
    SCOPED_TRACE(aguardaEstavel);
    // The limits are set again on every pass, with only the settling switch changed, so the
    // differing sample counts below come from that switch.
    ensaio.LimitesCarro(LimitesGeralCarro({aguardaEstavel ? "Rotacao.WaitEstabML=1" : "Rotacao.WaitEstabML=0"}), TabelaCarro());
    const TResultado r =
        Fase(LeituraFases(0, 2500) + LeituraFases(2000, 800), [](TNormaEnsaio& n) { return n.AguardaML(); });
    EXPECT_EQ(r, TResultado::tErrNone);
    const auto leituras = ensaio.Chamadas("SolicitaGetData");
    // The logged call carries the values it returned, so idle samples can be told from the earlier
    // ones at 2500 rpm by their text.
    const auto emML = std::count_if(leituras.begin(), leituras.end(),
                                    [](const std::string& l) { return l.find("rpm=800") != std::string::npos; });
    // Settled: the first idle sample sets the lowest speed, six more that set none follow.
    EXPECT_EQ(emML, aguardaEstavel ? 7 : 1);
    EXPECT_EQ(ensaio.Chamadas("ClearMsg").size(), 2u);  // the phase's own, then the frame's
  }
}

TEST_F(Fases, WaitForIdleTimesTheDeceleration) {
  ensaio.LimitesCarro(LimitesGeralCarro({"Desaceleracao.TempoMax=15000"}), TabelaCarro());
  // Filled by the phase through the reference captured in the lambda and read once the run is
  // over.
  TTemposRPM tempos;
  // 2500 rpm, falling through 1500 rpm from 1 s, at idle from 3 s.
  const TResultado r = Fase(LeituraFases(0, 2500) + LeituraFases(1000, 1500) + LeituraFases(3000, 800),
                            [&tempos](TNormaEnsaio& n) { return n.AguardaMLTempo(tempos); });
  EXPECT_EQ(r, TResultado::tErrNone);
  // The fall is timed from the first speed below the start, at 1 s, to idle at 3 s: 3000 - 1000 =
  // 2000 ms, with 250 ms either way. The first second at 2500 rpm must not count.
  EXPECT_GE(tempos.Desaceleracao, 1750u);
  EXPECT_LE(tempos.Desaceleracao, 2250u);
  // No counter before the deceleration starts; then it counts the deceleration up.
  const auto& banners = ensaio.Banners();
  ASSERT_GE(banners.size(), 3u);
  EXPECT_EQ(banners.front().Contador, -1);
  // The deceleration has run for about 2 s by the last banner, so its counter must be well past
  // 1000.
  EXPECT_GT(banners.back().Contador, 1000);
}

TEST_F(Fases, AccelerationWithoutTimeLimitShowsNoCounter) {
  const TResultado r =
      Fase(LeituraFases(0, 800) + LeituraFases(6000, 2500), [](TNormaEnsaio& n) { return n.AceleraMA(); });
  EXPECT_EQ(r, TResultado::tErrNone);
  // The accelerated speed is first offered at 6 s, and the phase has to wait for it however long
  // that takes.
  EXPECT_GE(ensaio.Duracao(), 6000u);
  for (const TBannerVisto& b : ensaio.Banners()) EXPECT_EQ(b.Contador, -1);
}

TEST_F(Fases, AccelerationWithTimeLimitCountsUpAndGivesUpAfterIt) {
  // The scripted speed stays at 1500 rpm and never arrives, so only this limit can end the phase.
  ensaio.LimitesCarro(LimitesGeralCarro({"Aceleracao.TempoMax=3000"}), TabelaCarro());
  TTemposRPM tempos;
  const TResultado r =
      Fase(LeituraFases(0, 1500), [&tempos](TNormaEnsaio& n) { return n.Acelera(tempos, "", "Go", false, 0, 0); });
  EXPECT_EQ(r, TResultado::tErrNone);  // the caller judges a time-out
  EXPECT_GE(ensaio.Duracao(), 3000u);
  EXPECT_LE(ensaio.Duracao(), 3600u);
  // The result is tErrNone with or without arrival; an arrival time still at 0 is what tells the
  // time-out apart.
  EXPECT_EQ(tempos.ChegadaRMAC, 0u);
  ASSERT_FALSE(ensaio.Banners().empty());
  EXPECT_EQ(ensaio.Banners().front().Contador, 0);
  // The counter runs up towards the 3000 ms limit, so the last banner must lie close to it.
  EXPECT_GE(ensaio.Banners().back().Contador, 2750);
}

TEST_F(Fases, AccelerationRecordsArrivalTimeAndSpeed) {
  TTemposRPM tempos;
  const TResultado r = Fase(LeituraFases(0, 800) + LeituraFases(2000, 2400),
                            [&tempos](TNormaEnsaio& n) { return n.Acelera(tempos, "", "Go", false, 0, 0); });
  EXPECT_EQ(r, TResultado::tErrNone);
  // Corte takes the speed seen at arrival, here the 2400 rpm that the script offers from 2 s on.
  // The arrival time allows 250 ms after that for the sample that notices it.
  EXPECT_EQ(tempos.Corte, 2400u);
  EXPECT_GE(tempos.ChegadaRMAC, 2000u);
  EXPECT_LE(tempos.ChegadaRMAC, 2250u);
}

TEST_F(Fases, IdleCaptureStartsItsCountdownAgainWhenTheSpeedLeaves) {
  uint32_t registrado = 0;
  const TResultado r =
      Fase(LeituraFases(0, 800) + LeituraFases(2000, 1500) + LeituraFases(3000, 850), [&registrado](TNormaEnsaio& n) {
        const TResultado resultado = n.CapturaML(5000);
        // Copied inside the lambda, where the engine object is at hand.
        registrado = n.RpmRegistradoML();
        return resultado;
      });
  EXPECT_EQ(r, TResultado::tErrNone);
  // The first stretch at 800 rpm was broken off, so it must leave no trace in the registered
  // speed.
  EXPECT_EQ(registrado, 850u);
  // The last sample out of the window is the one at 2.75 s.
  EXPECT_GE(ensaio.Duracao(), 7750u);
  EXPECT_LE(ensaio.Duracao(), 8250u);
  const auto fora = BannersCom("msgMLForaFaixa");
  ASSERT_FALSE(fora.empty());
  // After the speed is back the countdown starts again from the whole time.
  const auto capturando = BannersCom("msgCapturandoML");
  const auto depois = std::find_if(capturando.begin(), capturando.end(),
                                   [&](const TBannerVisto& b) { return b.Tick > fora.back().Tick; });
  // Must be fatal, since the next line dereferences the iterator.
  ASSERT_NE(depois, capturando.end());
  // Two seconds had been used when the speed left, so a countdown that went on from there would
  // show about 3000 at most. A value near 5000 proves the fresh start.
  EXPECT_GE(depois->Contador, 4500);
  // The idle window follows the registered idle once captured.
  const auto faixas = ensaio.Chamadas("SetFaixaParam(\"vRpm\"");
  ASSERT_FALSE(faixas.empty());
  EXPECT_EQ(faixas.back(), "SetFaixaParam(\"vRpm\", Analogico, 600, 1000)");
}

TEST_F(Fases, LeavingIdleReadsThePeaksOnceAndKeepsAnEarlierError) {
  // Bounds the wait at idle to 2 s, so the cases whose speed never leaves idle come to an end.
  ensaio.LimitesCarro(LimitesGeralCarro({"Aceleracao.TimeMaxInML=2000"}), TabelaCarro());
  struct Caso {
    const char* nome;
    std::string cenario;
    TResultado resultado;
    // Expected number of peak reads, counting one that fails.
    size_t picos;
  };
  // A fault statement names a host call, which occurrence of it fails and the code returned:
  // "fault SolicitaGetData 3 2" makes the third sample read return 2, seen here as tErrConexPort.
  const std::vector<Caso> casos = {
      {"never leaves: peaks read when the wait ends", LeituraFases(0, 800), TResultado::tErrNone, 1},
      {"leaves: peaks read at once", LeituraFases(0, 800) + LeituraFases(1000, 2500), TResultado::tErrNone, 1},
      {"a read error stands, no peak read", "fault SolicitaGetData 3 2\n" + LeituraFases(0, 800),
       TResultado::tErrConexPort, 0},
      {"the closing peak read fails", "fault SolicitaGetDataOpa 1 2\n" + LeituraFases(0, 800),
       TResultado::tErrConexPort, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TTemposRPM tempos;
    bool lePico = true;
    // lePico is passed in as true and changed by the phase, which clears it once it has asked for
    // the peaks.
    const TResultado r = Fase(c.cenario, [&](TNormaEnsaio& n) { return n.AguardaSaidaML(tempos, "", "Go", lePico); });
    EXPECT_EQ(r, c.resultado);
    // The gas analyser reads its samples with SolicitaGetData: every opacimeter read is a peak read.
    EXPECT_EQ(ensaio.Chamadas("SolicitaGetDataOpa").size(), c.picos);
    EXPECT_EQ(ensaio.Chamadas("SolicitaGetDataOpa(true, true)").size(), c.picos);
    // Holds for the failing peak read too: the request counts as made, so a later phase sharing
    // the flag would not repeat it.
    if (c.picos == 1) {
      EXPECT_FALSE(lePico);
    }
  }
}

TEST_F(Fases, InterruptionEndsOnlyThePhaseThatIsRunning) {
  TResultado primeira = TResultado::tErrNone, segunda = TResultado::tErrNone;
  // Both phases run inside one execution on purpose. The fourth sample read interrupts the first;
  // if that interruption outlasted its phase, the second would return tResLoopInterr as well.
  Fase("at SolicitaGetData 4 Interrompe\n" + LeituraFases(0, 800), [&](TNormaEnsaio& n) {
    primeira = n.MantemRotacao(10000, 0, true, false, "", TContador::Nenhum, TTipoRotacao::rML, false, 0, 0);
    segunda = n.CapturaML(2000);
    return primeira;
  });
  EXPECT_EQ(primeira, TResultado::tResLoopInterr);
  EXPECT_EQ(segunda, TResultado::tErrNone);
}

TEST_F(Fases, ReadErrorEndsAPhaseWithTheHostsCode) {
  struct Caso {
    const char* nome;
    std::function<TResultado(TNormaEnsaio&)> fase;
  };
  TTemposRPM tempos;
  const std::vector<Caso> casos = {
      {"MantemRotacao",
       [](TNormaEnsaio& n) {
         return n.MantemRotacao(10000, 0, true, true, "", TContador::Nenhum, TTipoRotacao::rML, false, 0, 0);
       }},
      {"AguardaML", [](TNormaEnsaio& n) { return n.AguardaML(); }},
      {"AceleraMA", [](TNormaEnsaio& n) { return n.AceleraMA(); }},
      {"CapturaML", [](TNormaEnsaio& n) { return n.CapturaML(5000); }},
      {"AguardaGases", [](TNormaEnsaio& n) { return n.AguardaGases(TTipoRotacao::rML); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Idle speed with diluted gases, so that none of them ends before the third read.
    const TResultado r =
        Fase("fault SolicitaGetData 3 2\n" + LeituraFases(0, 1500, "hc=40 co=0,2 co2=4 o2=12"), c.fase);
    EXPECT_EQ(r, TResultado::tErrConexPort);
    // Exactly three reads: the phase stops at the failing one, neither retrying it nor taking
    // another sample.
    EXPECT_EQ(ensaio.Chamadas("SolicitaGetData").size(), 3u);
  }
}

}  // namespace
