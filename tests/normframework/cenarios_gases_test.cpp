// Whole official gas procedures from the scenario files, on the installation's own Cendoro limits:
// the same files run end to end once the regulation's procedures drive them.
#include <gtest/gtest.h>

#include "cenario_support.h"
#include "ensaio_em_processo.h"
#include "fs/file_io.h"

namespace {

using fumetra::domain::TResultado;
using fumetra::normframework::TMotivoRepInterr;
using fumetra::normframework::TResultadoTeste;
using fumetra::testing::ProcedimentoGases;
using fumetra::testing::TEnsaioEmProcesso;
using fumetra::testing::TFoto;

// GoogleTest builds a new fixture object for each test, so the engine run and the snapshot start
// fresh every time.
class CenariosGases : public ::testing::Test {
 protected:
  TResultado Executa(const std::string& arquivo) {
    const auto texto = fumetra::fs::ReadWholeFile(fumetra::normframework::testing::CaminhoCenario(arquivo));
    // A non-fatal check, since ASSERT cannot be used in a function that returns a value. An
    // unreadable file is reported and the run goes on with an empty scenario.
    EXPECT_TRUE(texto) << arquivo;
    return ensaio.Executa(texto.value_or(""), [this](fumetra::testing::TNormaEnsaio& n) {
      // The procedure fills foto during the run, so tests may read it only after Executa returns.
      return ProcedimentoGases(n, foto);
    });
  }

  TEnsaioEmProcesso ensaio;
  TFoto foto;
};

TEST_F(CenariosGases, CleanCarIsApproved) {
  // tErrNone tells that the run itself ended normally; whether the car passed is in
  // foto.Teste.Resultado, as the failing car below shows.
  EXPECT_EQ(Executa("gases_carro_aprovado.scn"), TResultado::tErrNone);
  EXPECT_FALSE(ensaio.Reprodutor().Falhou()) << ensaio.Transcricao();
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resAprovado);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::inNil);
}

TEST_F(CenariosGases, HighCOFailsAtTheAcceleratedSpeed) {
  EXPECT_EQ(Executa("gases_carro_reprovado_co.scn"), TResultado::tErrNone);
  EXPECT_FALSE(ensaio.Reprodutor().Falhou());
  EXPECT_EQ(foto.Teste.Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(foto.Teste.MotivoRepInterr, TMotivoRepInterr::repGases);
  // Only the accelerated measurement fails; the idle one keeps its approval.
  EXPECT_FALSE(foto.AprovadoMA);
  EXPECT_TRUE(foto.AprovadoML);
}

TEST_F(CenariosGases, ColdEngineWaitIsEndedByTheOperator) {
  EXPECT_EQ(Executa("gases_carro_frio.scn"), TResultado::tResLoopInterr);
  EXPECT_FALSE(ensaio.Reprodutor().Falhou());
  EXPECT_GE(ensaio.Duracao(), 19000u);
  EXPECT_LT(ensaio.Duracao(), 21000u);
  // The pump is switched on exactly once during the whole wait.
  EXPECT_EQ(ensaio.Chamadas("SolicitaBomba(true").size(), 1u);
}

}  // namespace
