// The free-acceleration cycle of a diesel reading, in-process against the scripted host on the
// virtual clock. The operator is a speed profile that repeats every kPeriodoMs: idle, then the
// cut-off speed with that acceleration's peak on the opacimeter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datapacket/packet_reader.h"
#include "ensaio_em_processo.h"
#include "integrity/record_ck.h"
#include "results/result_store_layout.h"
#include "limites_exemplo.h"

namespace {

using fumetra::datapacket::DataPacket;
using fumetra::domain::TResultado;
using fumetra::normframework::TMotivoRepInterr;
using fumetra::normframework::TResultadoTeste;
using fumetra::testing::ComAlteracoes;
using fumetra::testing::TEnsaioEmProcesso;
using fumetra::testing::TNormaEnsaio;

constexpr const char* kRespostasOpacidade =
    "select * next Teste.ProntoPraTeste=1\ndefault msg ok\ndefault form next\ndefault checklist 1\n";

// Idle 600..1000 rpm (typed), cut-off 4000 +- 200 rpm, a one-second hold, the default window.
constexpr const char* kDiesel = R"(
[Rotacao]
RCLimSup=200
RCLimInf=200
WaitEstabML=0
[Aceleracao]
TimeMaxInML=10000
TempoMax=6000
TempoMaxValidacao=0
AguardaSaidaML=0
[EnsaioOpac]
TempoMedicao=1000
QtdMedicoesMax=10
QtdMedicoesMin=4
Media=3
Descarte=1
VariacaoMax=0,5
TentativasChegadasRC=2
TentativasValidacaoRC=2
OpacBy=0
)";

constexpr uint64_t kPeriodoMs = 8000;
constexpr uint64_t kIdleMs = 4000;

// One period per peak: idle for kIdleMs, then `corte` rpm for `corteMs` (the rest at 3000 rpm,
// out of both windows), with the peak on the opacimeter.
std::string Perfil(const std::vector<double>& picos, uint32_t corte = 4000, uint64_t corteMs = kPeriodoMs - kIdleMs) {
  std::string texto;
  for (size_t k = 0; k < picos.size(); ++k) {
    const uint64_t inicio = k * kPeriodoMs;
    const std::string pico = " peak=" + std::to_string(picos[k]);
    texto += "reading " + std::to_string(inicio) + " rpm=800 temp=70" + pico + "\n";
    texto += "reading " + std::to_string(inicio + kIdleMs) + " rpm=" + std::to_string(corte) + " temp=71" + pico + "\n";
    if (corteMs < kPeriodoMs - kIdleMs) {
      texto += "reading " + std::to_string(inicio + kIdleMs + corteMs) + " rpm=3000 temp=71" + pico + "\n";
    }
  }
  return texto + "limit ms " + std::to_string(picos.size() * kPeriodoMs + 60000) + "\n";
}

class OpacityCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    ensaio.Instrumento(fumetra::domain::TEquipamento::eqOpacimetro);
    ensaio.Arquivo("data/personal/SelVeic.ini",
                   "[Veiculo]\nTipo=2\nAno=2012\nNumEscapamentos=1\nDigitarRotacao=1\nMLMin=600\nMLMax=1000\n"
                   "RotCorte=4000\nOpacMax=1,5\n[Teste]\nTipo=1\nProntoPraTeste=1\n[Combustiveis]\n0=1\n");
    ensaio.Configuracao("fLimiteLeiturasInstaveis", 0);
    Limites({});
  }

  void Limites(const std::vector<std::string>& alteracoes) {
    ensaio.Arquivo("data/Normas/Cendoro/Diesel/Limites_Geral.ini", ComAlteracoes(kDiesel, alteracoes));
  }

  // Runs the cycle on a fresh reading; the reading's and the test's outcome stay readable.
  TResultado Ciclo(const std::string& perfil) {
    return ensaio.Executa(kRespostasOpacidade + perfil, [this](TNormaEnsaio& n) {
      n.NovaLeituraOficial();
      const TResultado r = n.MedeOpacidade();
      leitura = *n.LeituraCorrente();
      teste = n.Geral()->Resultado;
      motivo = n.Geral()->MotivoRepInterr;
      informacao = n.ValorCampoAdd1();
      return r;
    });
  }

  std::vector<double> Picos() const {
    std::vector<double> valores;
    for (const auto& p : leitura.OpacLida) valores.push_back(p.Valor);
    return valores;
  }

  size_t Vezes(const std::string& linha) const {
    const std::string t = ensaio.Transcricao();
    size_t n = 0;
    for (size_t pos = t.find(linha); pos != std::string::npos; pos = t.find(linha, pos + 1)) ++n;
    return n;
  }

  // What the test reads of a reading after the run (the engine releases its own).
  struct Copia {
    std::vector<fumetra::normframework::TOpacidadeLida> OpacLida;
    double VariacaoOpac = 0, MediaOpac = 0;
    TResultadoTeste Resultado = TResultadoTeste::resNil;
    Copia& operator=(const fumetra::normframework::TLeituraOficial& l) {
      OpacLida = l.OpacLida;
      VariacaoOpac = l.VariacaoOpac;
      MediaOpac = l.MediaOpac;
      Resultado = l.Geral.Resultado;
      return *this;
    }
  } leitura;
  TResultadoTeste teste = TResultadoTeste::resNil;
  TMotivoRepInterr motivo = TMotivoRepInterr::inNil;
  std::string informacao;
  TEnsaioEmProcesso ensaio;
};

TEST_F(OpacityCycle, PeaksThatAgreeEndTheCycleAndPassTheReading) {
  EXPECT_EQ(Ciclo(Perfil({1.20, 1.00, 1.10, 1.05, 9.0})), TResultado::tErrNone);
  EXPECT_EQ(Picos(), (std::vector<double>{1.20, 1.00, 1.10, 1.05}));
  EXPECT_DOUBLE_EQ(leitura.VariacaoOpac, 0.10);
  EXPECT_DOUBLE_EQ(leitura.MediaOpac, 1.05);
  EXPECT_EQ(leitura.Resultado, TResultadoTeste::resAprovado);
  EXPECT_EQ(teste, TResultadoTeste::resAprovado);
  // Each acceleration's counter blinks from its request to the end of its hold, and its peak is
  // pushed to the host.
  for (int a = 1; a <= 4; ++a) {
    const std::string p = "\"vOpac_" + std::to_string(a) + "\"";
    EXPECT_EQ(Vezes("PiscaParam(" + p + ", true)"), 1u) << a;
    EXPECT_GE(Vezes("PiscaParam(" + p + ", false)"), 1u) << a;
  }
  EXPECT_EQ(Vezes("PiscaParam(\"vOpac_5\""), 0u);
  EXPECT_NE(ensaio.Transcricao().find("AtualizaCalculados(vOpac_4=1,05)"), std::string::npos)
      << ensaio.Transcricao();
  // The hold's banner names the acceleration.
  const std::string hold = ensaio.Norma().GetMensagem("msgMedicaoRC") + " 3";
  bool visto = false;
  for (const auto& b : ensaio.Banners()) {
    visto = visto || (b.Texto == hold && b.Cor == 0);
    // The hold counts down to 0 and never past it.
    if (b.Texto.rfind(ensaio.Norma().GetMensagem("msgMedicaoRC"), 0) == 0) {
      EXPECT_GE(b.Contador, 0);
    }
  }
  EXPECT_TRUE(visto);
}

// The measured cycle saved as an official test: each acceleration and the window in leituras.xml.
TEST_F(OpacityCycle, TheSavedTestCarriesEachAccelerationAndTheWindow) {
  const TResultado r = ensaio.Executa(kRespostasOpacidade + Perfil({1.20, 1.00, 1.10, 1.05}), [](TNormaEnsaio& n) {
    n.NovaLeituraOficial();
    const TResultado resultado = n.MedeOpacidade();
    n.SalvaResultados();
    return resultado;
  });
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_EQ(ensaio.Chamadas("ShowResultado(1)").size(), 1u);
  const std::string indice = ensaio.Instalacao() + "/data/Resultados/indice.xml";
  const DataPacket index = fumetra::datapacket::LoadDataPacket(indice);
  ASSERT_EQ(index.RowCount(), 1u);
  const std::string pasta = *fumetra::results::PastaDoRegistro(1, index.Text(0, index.FieldIndex("placa")),
                                                                 index.Text(0, index.FieldIndex("data")));
  const std::string arquivo = ensaio.Instalacao() + "/data/Resultados\\" + pasta + "\\leituras.xml";
  const DataPacket leituras = fumetra::datapacket::LoadDataPacket(arquivo);
  ASSERT_EQ(leituras.RowCount(), 1u);
  const auto campo = [&](const char* nome) { return leituras.DisplayText(0, leituras.FieldIndex(nome)); };
  EXPECT_EQ(campo("resultado"), ensaio.Norma().GetMensagem("resAprovado"));
  EXPECT_EQ(campo("opac_1"), "1,2");
  EXPECT_EQ(campo("opac_4"), "1,05");
  EXPECT_EQ(campo("opac_5"), "");
  EXPECT_EQ(campo("rpm_max_1"), "4000");
  EXPECT_EQ(campo("temp_1"), "71");
  EXPECT_EQ(campo("opac_media"), "1,05");
  EXPECT_EQ(campo("var_obtida"), "0,1");
  EXPECT_EQ(campo("rc_min"), "3800");
  EXPECT_TRUE(fumetra::integrity::VerificaCK(arquivo, 1));
  EXPECT_EQ(index.Text(0, index.FieldIndex("resultado")), ensaio.Norma().GetMensagem("resAprovado"));
}

TEST_F(OpacityCycle, PeaksThatNeverSettleUseEveryAccelerationAndFail) {
  std::vector<double> alternados;
  for (int k = 0; k < 12; ++k) alternados.push_back(k % 2 ? 2.0 : 1.0);
  EXPECT_EQ(Ciclo(Perfil(alternados)), TResultado::tErrNone);
  EXPECT_EQ(leitura.OpacLida.size(), 10u);
  EXPECT_EQ(leitura.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(teste, TResultadoTeste::resReprovado);
}

// The window's rules through the whole cycle: limit 1.5, window of three.
TEST_F(OpacityCycle, WindowOutcomesThroughTheCycle) {
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    std::vector<double> peaks;
    size_t recorded;
    TResultadoTeste reading;
  };
  const std::vector<Case> cases = {
      {"highest within the limit", {"EnsaioOpac.OpacBy=1"}, {9.0, 1.2, 1.5, 1.3, 9.0}, 4, TResultadoTeste::resAprovado},
      {"highest above the limit", {"EnsaioOpac.OpacBy=1"}, {9.0, 1.2, 1.6, 1.4, 9.0}, 4, TResultadoTeste::resReprovado},
      {"lowest within the limit", {"EnsaioOpac.OpacBy=2"}, {9.0, 1.5, 1.6, 1.7, 9.0}, 4, TResultadoTeste::resAprovado},
      {"spread 1.10 - 0.60 meets 0.50",
       {"EnsaioOpac.QtdMedicoesMin=3", "EnsaioOpac.Descarte=0"}, {1.10, 0.60, 0.80, 9.0}, 3,
       TResultadoTeste::resAprovado},
      {"equal spreads keep the lower mean",
       {"EnsaioOpac.QtdMedicoesMin=3", "EnsaioOpac.Descarte=0", "EnsaioOpac.VariacaoMax=0,2",
        "EnsaioOpac.QtdMedicoesMax=5"},
       {2.0, 1.5, 1.8, 1.3, 1.8}, 5, TResultadoTeste::resReprovado},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Limites(c.settings);
    EXPECT_EQ(Ciclo(Perfil(c.peaks)), TResultado::tErrNone);
    EXPECT_EQ(leitura.OpacLida.size(), c.recorded);
    EXPECT_EQ(leitura.Resultado, c.reading);
  }
  EXPECT_DOUBLE_EQ(leitura.MediaOpac, 1.53);  // the last case kept 1.5 / 1.8 / 1.3
}

TEST_F(OpacityCycle, ACutOffSpeedNeverReachedFailsTheTestAfterItsAttempts) {
  Limites({"Aceleracao.TempoMaxValidacao=2000"});
  EXPECT_EQ(Ciclo(Perfil({1.0, 1.0, 1.0, 1.0}, 3000)), TResultado::tErrNone);
  EXPECT_TRUE(leitura.OpacLida.empty());
  EXPECT_EQ(teste, TResultadoTeste::resReprovado);
  EXPECT_EQ(motivo, TMotivoRepInterr::repRpmForaFaixa);
  EXPECT_EQ(informacao, ensaio.Norma().GetMensagem("msgRotacaoCorteNAtingidaMed") + " 1");
  EXPECT_EQ(ensaio.Chamadas("PiscaParam(\"vOpac_1\", false)").size(), 1u);  // the counter stops blinking
  // One warning between the two attempts, shown for 4450 ms.
  const std::string aviso = ensaio.Norma().GetMensagem("msgRotacaoCorteNAtingida");
  std::vector<uint64_t> quando;
  for (const auto& b : ensaio.Banners()) {
    if (b.Texto.rfind(aviso, 0) == 0) quando.push_back(b.Tick);
  }
  ASSERT_FALSE(quando.empty());
  EXPECT_GE(quando.back() - quando.front() + 250, 4250u);
  EXPECT_LE(quando.back() - quando.front(), 4450u);
  EXPECT_EQ(leitura.Resultado, TResultadoTeste::resSemMedicao);  // not measured, not approved
}

TEST_F(OpacityCycle, ACutOffSpeedReachedTooLateRejectsTheTest) {
  // The operator accelerates only when the idle part ends: about 4 s after the request.
  Limites({"Aceleracao.TempoMaxValidacao=500"});
  EXPECT_EQ(Ciclo(Perfil({1.0, 1.0, 1.0, 1.0})), TResultado::tErrNone);
  EXPECT_TRUE(leitura.OpacLida.empty());
  EXPECT_EQ(teste, TResultadoTeste::resRejeitado);
  EXPECT_EQ(motivo, TMotivoRepInterr::repAcelValidacao);
  EXPECT_EQ(informacao, ensaio.Norma().GetMensagem("msgRotacaoCorteAcimaTempoMed") + " 1");
  // The first late arrival is warned about and the acceleration asked again.
  EXPECT_FALSE(ensaio.Chamadas("MsgOficial(\"" + ensaio.Norma().GetMensagem("msgRotacaoCorteAcimaTempo")).empty());
}

TEST_F(OpacityCycle, NoLateAttemptAllowedRejectsAtTheFirstLateArrival) {
  Limites({"Aceleracao.TempoMaxValidacao=500", "EnsaioOpac.TentativasValidacaoRC=0"});
  EXPECT_EQ(Ciclo(Perfil({1.0, 1.0, 1.0, 1.0})), TResultado::tErrNone);
  EXPECT_EQ(teste, TResultadoTeste::resRejeitado);
  EXPECT_EQ(ensaio.Chamadas("MsgOficial(\"" + ensaio.Norma().GetMensagem("msgRotacaoCorteAcimaTempo")).size(), 0u);
}

TEST_F(OpacityCycle, LeavingTheCutOffSpeedDuringTheHoldFailsTheTest) {
  // The speed drops out of the cut-off window half a second into the one-second hold.
  EXPECT_EQ(Ciclo(Perfil({1.2, 1.2, 1.2, 1.2}, 4000, 500)), TResultado::tErrNone);
  EXPECT_EQ(leitura.OpacLida.size(), 1u);  // the peak of that acceleration is still recorded
  EXPECT_EQ(teste, TResultadoTeste::resReprovado);
  EXPECT_EQ(motivo, TMotivoRepInterr::repRpmForaFaixa);
  bool aviso = false;
  for (const auto& b : ensaio.Banners()) {
    aviso = aviso || (b.Texto.find(ensaio.Norma().GetMensagem("msgRpmForaFaixa")) != std::string::npos && b.Cor == 251);
  }
  EXPECT_TRUE(aviso);
}

TEST_F(OpacityCycle, ImpossibleWindowSettingsLeaveTheReadingNotMeasured) {
  Limites({"EnsaioOpac.QtdMedicoesMax=3"});  // fewer than the four a window needs
  EXPECT_EQ(Ciclo(Perfil({1.0, 1.0, 1.0, 1.0})), TResultado::tErrNone);
  EXPECT_EQ(leitura.OpacLida.size(), 3u);
  EXPECT_EQ(leitura.Resultado, TResultadoTeste::resSemMedicao);
  EXPECT_EQ(teste, TResultadoTeste::resSemMedicao);
}

TEST_F(OpacityCycle, AnExceptionEndsTheCycleThenTheVerdictRuns) {
  const TResultado r = ensaio.Executa(kRespostasOpacidade + Perfil({1.0, 1.0, 1.0, 1.0}), [this](TNormaEnsaio& n) {
    n.NovaLeituraOficial();
    int chamadas = 0;
    auto atualiza = n.Callbacks().OnDllAtualizaCalculados;
    n.Callbacks().OnDllAtualizaCalculados = [&chamadas, atualiza](auto nomes, auto valores) {
      if (++chamadas == 2) throw std::runtime_error("painel indisponível");
      return atualiza(nomes, valores);
    };
    const TResultado resultado = n.MedeOpacidade();
    leitura = *n.LeituraCorrente();
    teste = n.Geral()->Resultado;
    return resultado;
  });
  EXPECT_EQ(r, TResultado::tResLoopInterr);
  EXPECT_EQ(leitura.OpacLida.size(), 2u);
  EXPECT_EQ(leitura.Resultado, TResultadoTeste::resSemMedicao);
  EXPECT_EQ(teste, TResultadoTeste::resSemMedicao);
  EXPECT_EQ(ensaio.Chamadas("Msg(").size(), 0u);  // not passed up as an error
}

TEST_F(OpacityCycle, InterruptionEndsTheCycleWithFive) {
  EXPECT_EQ(Ciclo("at SolicitaGetDataOpa 20 Interrompe\n" + Perfil({1.0, 1.0, 1.0, 1.0})), TResultado::tResLoopInterr);
  EXPECT_LT(leitura.OpacLida.size(), 4u);
}

}  // namespace
