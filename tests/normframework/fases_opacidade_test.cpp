// The phases and steps of the opacimeter: cut-off capture, black smoke by acceleration and the
// diesel cleaning, in-process against the scripted host on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "ensaio_em_processo.h"

namespace {

using fumetra::domain::TEquipamento;
using fumetra::domain::TResultado;
using fumetra::normframework::TMotivoRepInterr;
using fumetra::normframework::TResultadoTeste;
using fumetra::normframework::TTipoRotacao;
using fumetra::testing::kRespostasPadrao;
using fumetra::testing::TEnsaioEmProcesso;
using fumetra::testing::TFoto;
using fumetra::testing::TNormaEnsaio;

constexpr int kDieselFases = 2;

class FasesOpacidade : public ::testing::Test {
 protected:
  void SetUp() override {
    ensaio.Instrumento(TEquipamento::eqOpacimetro);
    ensaio.Configuracao("fLimiteLeiturasInstaveis", 0);
    // Speeds typed by the operator: idle 700 to 900 rpm, cut-off 3000 (the Cendoro diesel limits
    // widen it to 2800 .. 3200).
    Digitadas(true);
  }

  void Digitadas(bool sim) {
    ensaio.Veiculo(sim ? "DigitarRotacao=1\nMLMin=700\nMLMax=900\nRotCorte=3000\nOpacMax=2,5\n"
                       : "DigitarRotacao=0\nOpacMax=2,5\n",
                   kDieselFases);
  }

  TResultado Etapa(const std::string& cenario, std::function<TResultado(TNormaEnsaio&)> etapa) {
    return ensaio.Executa(kRespostasPadrao + cenario, [this, etapa](TNormaEnsaio& n) {
      n.NovaLeituraOficial();
      const TResultado r = etapa(n);
      foto = n.Foto();
      registradoRC = n.RpmRegistradoRC();
      janelaRC = {n.LeituraCorrente()->Limites.RCMin(), n.LeituraCorrente()->Limites.RCMax()};
      return r;
    });
  }

  TEnsaioEmProcesso ensaio;
  TFoto foto;
  uint32_t registradoRC = 0;
  std::pair<uint32_t, uint32_t> janelaRC;
};

TEST_F(FasesOpacidade, TypedCutOffSpeedIsTakenWithoutAskingTheOperator) {
  const TResultado r = Etapa("reading 0 rpm=800\n", [](TNormaEnsaio& n) { return n.CapturaRotacao(TTipoRotacao::rCorte); });
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_EQ(registradoRC, 3000u);
  EXPECT_TRUE(ensaio.Chamadas("SolicitaGetDataOpa").empty());
  EXPECT_TRUE(ensaio.Banners().empty());
}

TEST_F(FasesOpacidade, CapturedCutOffSpeedSetsTheCutOffWindow) {
  Digitadas(false);
  // The idle is captured first (5 s), which closes the idle window around it; the cut-off speed
  // then has to stay above that window for 7 s.
  const TResultado r = Etapa("reading 0 rpm=800\nreading 6000 rpm=3000 peak=1,2\n", [](TNormaEnsaio& n) {
    const TResultado ml = n.CapturaRotacao(TTipoRotacao::rML);
    return ml != TResultado::tErrNone ? ml : n.CapturaRotacao(TTipoRotacao::rCorte);
  });
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_EQ(registradoRC, 3000u);
  EXPECT_EQ(janelaRC, (std::pair<uint32_t, uint32_t>{2800, 3200}));
  // Held above idle for the configured 7 s, then the peak values are read.
  EXPECT_GE(ensaio.Duracao(), 13000u);
  EXPECT_LT(ensaio.Duracao(), 14000u);
  EXPECT_EQ(ensaio.Chamadas("SolicitaGetDataOpa(true, true)").size(), 1u);
}

TEST_F(FasesOpacidade, ReadErrorDuringTheCutOffCaptureIsReturnedWithoutAPeakRead) {
  Digitadas(false);
  const TResultado r = Etapa("fault SolicitaGetDataOpa 3 2\nreading 0 rpm=3000\n",
                             [](TNormaEnsaio& n) { return n.CapturaRotacao(TTipoRotacao::rCorte); });
  EXPECT_EQ(r, TResultado::tErrConexPort);
  EXPECT_EQ(ensaio.Chamadas("SolicitaGetDataOpa").size(), 3u);
  EXPECT_TRUE(ensaio.Chamadas("SolicitaGetDataOpa(true, true)").empty());
}

TEST_F(FasesOpacidade, BlackSmokeByAccelerationUsesThreeQuartersOfTheCutOffSpeed) {
  for (const double pico : {8.0, 7.0}) {
    SCOPED_TRACE(pico);
    std::string cenario = "reading 0 rpm=800\nreading 1000 rpm=3000 peak=" + std::to_string(pico) + "\n";
    std::replace(cenario.begin(), cenario.end(), '.', ',');
    const TResultado r = Etapa(cenario, [](TNormaEnsaio& n) { return n.VerificaFumacaPretaAcel(); });
    EXPECT_EQ(r, TResultado::tErrNone);
    const auto faixas = ensaio.Chamadas("SetFaixaParam(\"vRpm\", Analogico, 2250, 3200)");
    EXPECT_FALSE(faixas.empty());
    // Above 7.0 the vehicle fails for black smoke; 7.0 itself passes.
    EXPECT_EQ(foto.Teste.Resultado, pico > 7 ? TResultadoTeste::resReprovado : TResultadoTeste::resSemMedicao);
    EXPECT_EQ(foto.Teste.MotivoRepInterr, pico > 7 ? TMotivoRepInterr::repOpacidadeElevada : TMotivoRepInterr::inNil);
  }
}

TEST_F(FasesOpacidade, DieselCleaningRunsEveryStepAndClearsTheLoopFlag) {
  bool loopAoFim = true;
  const TResultado r = Etapa("reading 0 rpm=3000\nreading 12000 rpm=800\nreading 21000 rpm=3000\n",
                             [&loopAoFim](TNormaEnsaio& n) {
                               const TResultado resultado = n.ExecutaLimpesaDiesel();
                               loopAoFim = n.Loop();
                               return resultado;
                             });
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_FALSE(loopAoFim);
  for (const char* chave : {"msgLimpezaAcelere", "msgLimpezaML", "msgLimpezaCorte"}) {
    const std::string texto = ensaio.Norma().GetMensagem(chave);
    EXPECT_TRUE(std::any_of(ensaio.Banners().begin(), ensaio.Banners().end(),
                            [&](const auto& b) { return b.Texto.starts_with(texto); }))
        << chave;
  }
  // 10 s at the cut-off window, idle from 12 s (settled after seven samples) held 5 s, then the
  // cut-off speed again from 21 s held 3 s.
  EXPECT_GE(ensaio.Duracao(), 23000u);
  EXPECT_LT(ensaio.Duracao(), 26000u);
}

TEST_F(FasesOpacidade, InterruptedCleaningStepEndsTheCleaning) {
  const TResultado r = Etapa("at SolicitaGetDataOpa 5 Interrompe\nreading 0 rpm=3000\n",
                             [](TNormaEnsaio& n) { return n.ExecutaLimpesaDiesel(); });
  EXPECT_EQ(r, TResultado::tResLoopInterr);
  EXPECT_LT(ensaio.Duracao(), 3000u);
}

TEST_F(FasesOpacidade, InterruptedCutOffCaptureEndsTheCutOffStabilityCheck) {
  Digitadas(false);
  const TResultado r = Etapa("at SolicitaGetDataOpa 2 Interrompe\nreading 0 rpm=800\n", [](TNormaEnsaio& n) {
    return n.VerificaEstabilidade(TTipoRotacao::rCorte, 5000, 2);
  });
  EXPECT_EQ(r, TResultado::tResLoopInterr);
  // No acceleration is asked after it.
  const std::string acelere = ensaio.Norma().GetMensagem("msgAcelereDiesel");
  EXPECT_TRUE(std::none_of(ensaio.Banners().begin(), ensaio.Banners().end(),
                           [&](const auto& b) { return b.Texto == acelere; }));
}

}  // namespace
