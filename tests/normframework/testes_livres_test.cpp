// The continuous and simple tests through the real Cendoro.so (and the same scenarios in-process
// on the virtual clock): reading loops, pause, saves on request.
#include <gtest/gtest.h>

#include <string>

#include "cenario_support.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

void Opacimetro(const std::string& instalacao) {
  ASSERT_TRUE(ini::IniFile(paths::ResolveIn(instalacao, "\\data\\conf\\res_opcoes.ini")).WriteInteger("Geral", "Equipamento", 2));
}

size_t Conta(const std::string& texto, const std::string& trecho) {
  size_t n = 0;
  for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
  return n;
}

// The text after the n-th occurrence (from 1) of a piece.
std::string Depois(const std::string& texto, const std::string& trecho, size_t n) {
  size_t p = std::string::npos;
  for (size_t i = 0; i < n; ++i) p = texto.find(trecho, p == std::string::npos ? 0 : p + 1);
  return p == std::string::npos ? "" : texto.substr(p + trecho.size());
}

struct CasoLivre {
  const char* cenario;
  TPreparo prepara;
};

class TesteLivre : public ::testing::TestWithParam<CasoLivre> {};

// The in-process engine shares the test process's configuration, which keeps the instrument it
// first read: the opacimeter's scenarios run through the plug-in only.
TEST_P(TesteLivre, PluginAndInProcessEngineAgree) {
  fumetra::testing::TempDir a, b;
  const TExecucao emProcesso = EmProcesso(GetParam().cenario, a, GetParam().prepara);
  const TExecucao plugin = NoPlugin(GetParam().cenario, b, GetParam().prepara);
  EXPECT_FALSE(plugin.falhou) << plugin.transcricao;
  EXPECT_EQ(emProcesso.colapsada, plugin.colapsada);
  EXPECT_EQ(emProcesso.resultado, plugin.resultado);
}

INSTANTIATE_TEST_SUITE_P(Cenarios, TesteLivre,
                         ::testing::Values(CasoLivre{"continuo_gases.scn", {}}, CasoLivre{"simples_gases.scn", {}}));

TEST(TesteContinuo, GasTestIsSavedTwiceWhileItRunsAndPausesWithoutReading) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("continuo_gases.scn", pasta);
  EXPECT_FALSE(e.falhou) << e.transcricao;
  // Stopped by the operator: the last reading succeeded, so the frame switches the pump off.
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  EXPECT_EQ(Conta(e.transcricao, "ShowResultado(0)"), 2u);
  // Twelve passes, three of them paused; the pause switched the pump off and on again.
  EXPECT_EQ(Conta(e.transcricao, " SolicitaGetData("), 9u);
  EXPECT_EQ(Conta(e.transcricao, "SolicitaBomba(false, feNil)"), 2u) << e.transcricao;  // pause, and the end
  EXPECT_EQ(Conta(e.transcricao, "SolicitaBomba(true, feNil)"), 1u);
  // The test went on after each save.
  EXPECT_NE(Depois(e.transcricao, "ShowResultado(0)", 2).find(" SolicitaGetData("), std::string::npos);
  // The gauge: the full range, then the car's idle-to-accelerated window; the computed values.
  EXPECT_NE(e.colapsada.find("SetFaixaParam(\"vRpm\", Analogico, 0, 7000)"), std::string::npos);
  EXPECT_NE(e.colapsada.find("AtualizaCalculados(vHCc=150 vCOc=0,8 vLambda=0,99 vDiluicao=15 vFatorDiluicao=1 vRelAF=14,55)"),
            std::string::npos)
      << e.colapsada;

  ConfereConjunto(e.instalacao, "continuo", 0);
  EXPECT_EQ(RegistrosIndice(e.instalacao), 1u);  // one continuous record, replaced by the second save
  // The saved reading holds the gases the operator saw.
  EXPECT_EQ(Campo(e.instalacao, "continuo\\leituras.xml", 0, "ml_hc"), "150");
  EXPECT_EQ(Campo(e.instalacao, "continuo\\leituras.xml", 0, "ml_rpm"), "820");
  EXPECT_EQ(Campo(e.instalacao, "continuo\\geral.xml", 0, "tipo_teste"), "0");
}

TEST(TesteContinuo, DieselCategoryKeepsTheFullEngineSpeedRangeAndIsSavedForTheGasSheets) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("continuo_gases_diesel.scn", pasta);
  EXPECT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  EXPECT_EQ(Conta(e.colapsada, "SetFaixaParam(\"vRpm\""), 1u) << e.colapsada;
  EXPECT_NE(e.colapsada.find("SetFaixaParam(\"vRpm\", Analogico, 0, 7000)"), std::string::npos);
  // The gas analyser measured: the record names the car's report templates, not the diesel
  // folder's opacity sheets, and no vehicle type.
  ConfereConjunto(e.instalacao, "continuo", 0);
  EXPECT_EQ(Campo(e.instalacao, "continuo\\geral.xml", 0, "equip"), "K7");
  EXPECT_EQ(Campo(e.instalacao, "continuo\\geral.xml", 0, "layout"), "\\data\\Normas\\Cendoro\\Carro\\");
  EXPECT_EQ(Campo(e.instalacao, "continuo\\geral.xml", 0, "tipo_veic"), "");
  EXPECT_EQ(Campo(e.instalacao, "continuo\\leituras.xml", 0, "ml_hc"), "20");
  EXPECT_EQ(Campo(e.instalacao, "continuo\\leituras.xml", 0, "ml_co"), "0.05");
}

TEST(TesteContinuo, OpacityTestStoresTheLatestSampleAndEndsWithAReadError) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("continuo_opacidade.scn", pasta, Opacimetro);
  EXPECT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tErrTimeOut);
  // An instrument error skips the pump-off call.
  EXPECT_EQ(Conta(e.transcricao, "SolicitaBomba("), 0u);
  ConfereConjunto(e.instalacao, "continuo", 0);
  EXPECT_EQ(Campo(e.instalacao, "continuo\\leituras.xml", 0, "opac_1"), "0.42");
  EXPECT_EQ(Campo(e.instalacao, "continuo\\geral.xml", 0, "equip"), "Opa");
  // Without an opacity limit a continuous test still runs: its opacity panel gets no range.
  EXPECT_NE(e.colapsada.find("SetFaixaParam(\"vOpac_Inst\", Display, 0, 0)"), std::string::npos) << e.colapsada;
  EXPECT_EQ(e.colapsada.find("tMsgErro"), std::string::npos) << e.colapsada;
  EXPECT_EQ(Campo(e.instalacao, "continuo\\leituras.xml", 0, "opac_lim"), "0");
}

TEST(TesteSimples, SavesTheLatestSampleWithTheConfigurationsFirstFuel) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("simples_gases.scn", pasta);
  EXPECT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  EXPECT_EQ(e.colapsada.find("AtualizaCalculados"), std::string::npos);  // a simple test pushes no computed values
  ConfereConjunto(e.instalacao, "continuo", 0);
  EXPECT_EQ(Campo(e.instalacao, "continuo\\geral.xml", 0, "tipo_teste"), "2");
  EXPECT_EQ(Campo(e.instalacao, "continuo\\leituras.xml", 0, "ml_hc"), "40");
}

}  // namespace
}  // namespace fumetra::normframework::testing
