// The older generations' engine-speed check of one sample, in-process on a copy of the staged
// installation with small car limits and a virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "geracoes/bracela/geracao_bracela.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::normframework {
namespace {

using domain::TEquipamento;
using domain::TResultado;
using enum TResultadoLocal;

// Makes protected state of the engine readable and settable for the tests. The official run has an
// empty body because the tests call ChecaRpm directly.
class MotorTeste : public TNormativa {
 public:
  using TNormativa::fGeral;
  using TNormativa::fLeituraAtual;
  using TNormativa::fRpmMaxLido;
  using TNormativa::fRpmMinLido;

 protected:
  TResultado ExecutaOficial() override { return TResultado::tErrNone; }
};

using MotorAnterior = TGeracaoBracela<MotorTeste>;

// There is no SetUp, so a test must call Prepara before anything else. contador_ and valida_ live
// through the whole test, because ChecaRpm carries the allowance and the validity from one sample
// to the next.
class RpmAnterior : public ::testing::Test {
 protected:
  void Prepara(int limiteInstaveis) {
    root_ = fumetra::testing::CopyStage(dir_);
    Write("data/Normas/Cendoro/Carro/Limites_Geral.ini",
          "[Rotacao]\nMLMin=600\nMLMax=1000\nMAMin=2200\nMAMax=2800\nMLVariacaoMax=0\n");
    Write("data/Normas/Cendoro/Carro/Limites_Comb1.ini", "[Limite1]\nAnoMin=0\nAnoMax=3000\nCOcMax=0,5\n");
    const std::string limite = std::to_string(limiteInstaveis);
    Write("data/conf/equipamento.ini", "[Equipamento_K7]\nfLimiteLeiturasInstaveis=" + limite + "\n");
    Write("data/personal/SelVeic.ini", "[Veiculo]\nTipo=0\nAno=2010\n[Teste]\nTipo=1\nProntoPraTeste=1\n"
                                       "[Combustiveis]\n0=1\n");
    motor_.SetDirInstalacao(root_);
    config::TConfGeral::GI().SetEquipamento(TEquipamento::eqK7);
    // The reload comes after the files, the directory and the equipment are set, so that it picks
    // them up; the allowance read below then equals limiteInstaveis.
    motor_.RecarregaConfiguracao();
    // Both the test and a current reading must exist before a sample is checked, since the check
    // records its outcome in each of them.
    motor_.fGeral = std::make_unique<TGeral>();
    motor_.NovaLeituraOficial();
    contador_ = motor_.LimiteLeiturasInstaveis();
  }

  void Write(const std::string& tail, const std::string& text) { fumetra::testing::WriteText(root_ + "/" + tail, text); }
  TRpm& RpmLeitura() { return motor_.LeiturasOficiais().at(motor_.fLeituraAtual)->Geral.Rpm; }
  TResultadoLocal Checa(uint32_t rpm, TTipoRotacao tipo) { return motor_.ChecaRpm(rpm, tipo, contador_, valida_); }

  fumetra::testing::TempDir dir_;
  fumetra::testing::FakeRuntime clock_;
  std::string root_;
  MotorAnterior motor_;
  uint32_t contador_ = 0;
  bool valida_ = true;
};

TEST_F(RpmAnterior, TheAllowanceAbsorbsBadSamplesAndTheLastOneFailsTheTest) {
  Prepara(3);
  struct Passo {
    uint32_t rpm;
    TResultadoLocal resultado;
    bool valida;
  };
  // Two bad samples absorbed, a good one refills the allowance, then three more bad ones: the
  // third fails the test, and a fourth is counted as it is.
  const Passo passos[] = {{1500, rpmOk, false}, {1500, rpmOk, false}, {800, rpmOk, true},
                          {1500, rpmOk, false}, {1400, rpmOk, false}, {1300, rpmFora, false},
                          {1200, rpmFora, true}};
  // The allowance left after each sample is 2, 1, 3, 2, 1, 0, 0. The sixth sample spends the last
  // of it and fails the test while still not valid; the seventh finds none left, so it counts as
  // valid although it is out of range.
  for (size_t i = 0; i < std::size(passos); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Checa(passos[i].rpm, TTipoRotacao::rML), passos[i].resultado);
    EXPECT_EQ(valida_, passos[i].valida);
    // The reading's result is the class of every sample.
    EXPECT_EQ(RpmLeitura().Resultado, passos[i].rpm == 800 ? rpmOk : rpmFora);
  }
  const TGeral& teste = *motor_.fGeral;
  EXPECT_EQ(teste.Rpm.Resultado, rpmFora);
  EXPECT_EQ(teste.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(teste.MotivoRepInterr, TMotivoRepInterr::repRpmForaFaixa);
  EXPECT_EQ(teste.RpmErroIn, TTipoRotacao::rML);
  // The speed kept is that of the sample that used up the allowance, not the 1500 that began the
  // bad run nor the 1200 that came later.
  EXPECT_EQ(teste.RpmValorErro, 1300u);
  // For idle the text is the range of speeds read; for the accelerated speed it is the single
  // value, as in the next test.
  EXPECT_EQ(teste.RpmValorErroStr, std::to_string(motor_.fRpmMinLido) + " - " + std::to_string(motor_.fRpmMaxLido));
  // Only the first failure is recorded; the out-of-range idle speed is the one that failed.
  EXPECT_EQ(RpmLeitura().ValorForaML(), 1300u);
  // No failure texts in this generation.
  EXPECT_TRUE(RpmLeitura().ErroML.empty());
  EXPECT_TRUE(motor_.ValorCampoAddDebug().empty());
}

TEST_F(RpmAnterior, WithoutAllowanceTheFirstBadSampleFailsAndLaterFailuresTouchOnlyTheReading) {
  Prepara(0);
  // 3000 is above MAMax=2800, and with no allowance to spend it fails at once and stays a valid
  // sample.
  EXPECT_EQ(Checa(3000, TTipoRotacao::rMA), rpmFora);
  EXPECT_TRUE(valida_);
  const TGeral& teste = *motor_.fGeral;
  EXPECT_EQ(teste.RpmErroIn, TTipoRotacao::rMA);
  EXPECT_EQ(teste.RpmValorErroStr, "3000");
  EXPECT_EQ(RpmLeitura().ValorForaMA(), 3000u);

  EXPECT_EQ(Checa(1500, TTipoRotacao::rML), rpmFora);
  EXPECT_EQ(RpmLeitura().Resultado, rpmFora);
  EXPECT_EQ(teste.RpmErroIn, TTipoRotacao::rMA);
  EXPECT_EQ(teste.RpmValorErro, 3000u);
  // The later idle failure sets the reading's result, but its speed is not recorded, so the value
  // stays 0.
  EXPECT_EQ(RpmLeitura().ValorForaML(), 0u);
}

TEST_F(RpmAnterior, AnInterruptedTestChangesNothing) {
  Prepara(0);
  motor_.fGeral->Interrompido = true;
  // Starts as false so that a change would show: with no allowance, a sample that is really
  // checked comes out as valid.
  valida_ = false;
  // The returned value is neither rpmOk nor rpmFora, so a caller can tell an interrupted test from
  // a judged sample.
  EXPECT_EQ(Checa(3000, TTipoRotacao::rMA), desHCElevado);
  EXPECT_FALSE(valida_);
  EXPECT_EQ(motor_.fGeral->Rpm.Resultado, rpmOk);
  EXPECT_EQ(RpmLeitura().Resultado, rpmOk);
}

}  // namespace
}  // namespace fumetra::normframework
