// A fuel code the regulation does not know (a stale or edited SelVeic.ini), through the real
// Cendoro.so in the scripted test host: the operator is told which code, and nothing is measured
// or saved under a fuel the operator did not choose, official or continuous.
#include <gtest/gtest.h>

#include <string>

#include "cenario_support.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

constexpr const char* kMensagem =
    "Msg(\"Um combustível escolhido não existe nesta norma. Escolha o combustível de novo. Código: 9\", tMsgErro)";

// The run of the scenario ends with 5 after the message naming the code, before any reading.
TExecucao Recusada(const char* cenario, const fumetra::testing::TempDir& pasta) {
  TExecucao e = NoPlugin(cenario, pasta, Rapida);
  EXPECT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  EXPECT_NE(e.colapsada.find(kMensagem), std::string::npos) << e.colapsada;
  EXPECT_EQ(e.transcricao.find("SolicitaGetData"), std::string::npos);
  return e;
}

TEST(CombustivelDesconhecido, OfficialTestNamesTheCodeAndMeasuresNothing) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = Recusada("cendoro_carro_combustivel_desconhecido.scn", pasta);
  EXPECT_EQ(e.transcricao.find("Medição não realizada"), std::string::npos);
  NadaSalvo(e);
}

TEST(CombustivelDesconhecido, ContinuousTestNamesTheCodeInsteadOfACalculationError) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = Recusada("continuo_combustivel_desconhecido.scn", pasta);
  EXPECT_EQ(e.colapsada.find("\"101"), std::string::npos) << e.colapsada;
  EXPECT_EQ(RegistrosIndice(e.instalacao), 0u);
  EXPECT_TRUE(PastasDeTestes(e.instalacao).empty());
}

}  // namespace
}  // namespace fumetra::normframework::testing
