// The scenarios of tests/normframework/scenarios, run in-process with a virtual clock and through
// the real Cendoro.so on a copy of the staged installation: both give the same transcript.
#include <gtest/gtest.h>

#include "cenario_support.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

// Holds no state of its own; the parameter is the name of a scenario file.
class CenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CenarioTest, PluginAndInProcessEngineAgreeAndRunsRepeat) {
  // One folder for each run, because a run writes into its installation (SelVeic.ini, for example)
  // and a shared copy would let one run influence the next.
  fumetra::testing::TempDir a, b, c;
  const TExecucao emProcesso = EmProcesso(GetParam(), a);
  const TExecucao plugin1 = NoPlugin(GetParam(), b);
  const TExecucao plugin2 = NoPlugin(GetParam(), c);
  // The in-process run and the plug-in are compared on the collapsed transcript only, while two
  // plug-in runs have to agree in the full one.
  EXPECT_EQ(emProcesso.colapsada, plugin1.colapsada);
  EXPECT_EQ(plugin1.transcricao, plugin2.transcricao);
  EXPECT_EQ(emProcesso.resultado, plugin1.resultado);
  // Whatever happened, the frame ended with its cleanup.
  const std::string fim = "MostraPaineis(false, false)\nClearMsg\nFinalizaLeitura\n= IniciaTeste -> ";
  // The expected text stops just before the result number, so scenarios ending with 0, 5 or 24 all
  // satisfy it.
  EXPECT_NE(plugin1.colapsada.find(fim), std::string::npos) << plugin1.colapsada;
}

// A scenario listed here has to end with the cleanup sequence checked above, even when it is cut
// off by the limit, as limite.scn is.
INSTANTIATE_TEST_SUITE_P(Cenarios, CenarioTest,
                         ::testing::Values("selecao_continuo_carro.scn", "selecao_voltas.scn",
                                           "controle_reentrante.scn", "excecao.scn", "limite.scn"));

// Builds one expected transcript line, so it must follow the transcript's format exactly:
// Selecao("ano", 2) ends in "ano") -> 2 and a line break.
std::string Selecao(const std::string& node, int resposta) {
  return "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"" + node + "\") -> " + std::to_string(resposta) +
         "\n";
}

TEST(CenarioCendoro, ContinuousCarSelection) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("selecao_continuo_carro.scn", pasta);
  EXPECT_FALSE(e.falhou);
  // Stopped by the operator after the first reading: a normal end, so the pump is switched off.
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  // The whole transcript is compared, so an added, missing or reordered callback fails the test.
  // Numbers use a decimal comma and arguments are separated by a comma and a space: "0, 0,3" is
  // the pair 0 and 0.3. The calculated values fit the reading: vDiluicao=15 is co2 14,5 plus co
  // 0,5.
  EXPECT_EQ(e.colapsada, "  > IniciaTeste\n" + Selecao("tipo_teste", 1) + Selecao("categoria", 1) +
                             Selecao("combust", 1) + Selecao("ano", 1) + Selecao("escapamentos", 1) +
                             Selecao("cilindradas_veiculo", 1) + Selecao("alimentacao", 1) + Selecao("placa", 1) +
                             "CarregaParams(Continuo)\nMostraPaineis(true, true)\n"
                             "SetFaixaParam(\"vCO2\", Display, 6, 0)\n"
                             "SetFaixaParam(\"vHCc\", Display, 0, 100)\n"
                             "SetFaixaParam(\"vCOc\", Display, 0, 0,3)\n"
                             "SetFaixaParam(\"vFatorDiluicao\", Display, 0, 2,5)\n"
                             "SetFaixaParam(\"vNOx\", Display, 0, 0)\n"
                             "SetFaixaParam(\"vLambda\", Display, 0,97, 1,03)\n"
                             "SetFaixaParam(\"vHC\", Display, 0, 0)\n"
                             "SetFaixaParam(\"vCO\", Display, 0, 0)\n"
                             "SetFaixaParam(\"vO2\", Display, 0, 0)\n"
                             "SetFaixaParam(\"vDiluicao\", Display, 6, 0)\n"
                             "SetFaixaParam(\"vTemp\", Analogico, 80, 0)\n"
                             "SetFaixaParam(\"vOpac_Inst\", Display, 0, 0)\n"
                             "SetFaixaParam(\"vRpm\", Analogico, 0, 7000)\n"
                             "SetFaixaParam(\"vRpm\", Analogico, 600, 2800)\n"
                             "SolicitaLeituraContinua -> 0\n"
                             "SolicitaGetData(true) -> 0 {hc=120 co=0,5 co2=14,5 o2=0,3 nox=0 opac=0 opacporc=0 peak=0 "
                             "peakporc=0 rpm=800 temp=85} ...\n"
                             "AtualizaCalculados(vHCc=120 vCOc=0,5 vLambda=1 vDiluicao=15 vFatorDiluicao=1 vRelAF=14,7) ...\n"
                             "  > stop: Interrompe, later readings fail\nProcessaMensagens ...\n"
                             "SolicitaBomba(false, feNil) -> 0\n"
                             "MostraPaineis(false, false)\nClearMsg\nFinalizaLeitura\n= IniciaTeste -> 0\n");
}

TEST(CenarioCendoro, BacksRepeatsCategoryChangeAndCancel) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("selecao_voltas.scn", pasta);
  EXPECT_FALSE(e.falhou);
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  // The answers 7 and 4 at tipo_teste each bring the same question again, and 1 moves on. At
  // combust, 4 leads back to categoria, which is asked anew; 2 at ano then ends the selection. No
  // pump call follows, and the final 5 is tResLoopInterr.
  EXPECT_EQ(e.colapsada, "  > IniciaTeste\n" + Selecao("tipo_teste", 7) + Selecao("tipo_teste", 4) +
                             Selecao("tipo_teste", 1) + Selecao("categoria", 1) + Selecao("combust", 4) +
                             Selecao("categoria", 1) + Selecao("combust", 1) + Selecao("ano", 2) +
                             "CarregaParams(Oficial)\nMostraPaineis(false, false)\nClearMsg\nFinalizaLeitura\n"
                             "= IniciaTeste -> 5\n");
  // The fuels chosen for the car went with the category; only the motorcycle's choice is left.
  const ini::IniFile selVeic(paths::ResolveIn(e.instalacao, "\\data\\personal\\SelVeic.ini"));
  // The default "?" differs from every expected value, so a missing key fails instead of passing
  // unnoticed.
  EXPECT_EQ(selVeic.ReadString("Combustiveis", "0", "?"), "1");
  EXPECT_FALSE(selVeic.ValueExists("Combustiveis", "1"));
  EXPECT_EQ(selVeic.ReadString("Teste", "ProntoPraTeste", "?"), "0");
  // A cancelled selection saves nothing.
  EXPECT_TRUE(paths::ListFiles(paths::ResolveIn(e.instalacao, "\\data\\Resultados"), true).empty());
}

TEST(CenarioCendoro, ControlCallsFromInsideACallback) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("controle_reentrante.scn", pasta);
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  // Calls made inside a callback are printed before that callback's own line, so those above
  // tipo_teste were made while it was being answered. Pausing switches the pump off and resuming
  // switches it on. The inner IniciaTeste returns 6 without asking anything, and the outer test
  // carries on with its selection.
  EXPECT_EQ(e.colapsada,
            "  > IniciaTeste\n"
            "  > SetPausa(true)\nSolicitaBomba(false, feNil) -> 0\n  > GetPausa -> true\n"
            "  > IniciaTeste (re-entrant)\n  > IniciaTeste -> 6\n" +
                Selecao("tipo_teste", 1) +
                "  > SetPausa(false)\nSolicitaBomba(true, feNil) -> 0\n  > GetPausa -> false\n"
                "  > SetRpmEnabled(false)\n  > GetRpmEnabled -> false\n"
                "  > SetTempEnabled(false)\n  > GetTempEnabled -> false\n  > GetCaptacaoRPM -> true\n" +
                Selecao("categoria", 2) +
                "CarregaParams(Oficial)\nMostraPaineis(false, false)\nClearMsg\nFinalizaLeitura\n"
                "= IniciaTeste -> 5\n");
}

TEST(CenarioCendoro, AnErrorInsideTheEngineIsShownAndCleanedUp) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("excecao.scn", pasta);
  EXPECT_EQ(e.resultado, TResultado::tErrDesconhecido);
  // The callback is removed while categoria is being answered, so that answer still arrives and
  // the next question calls an empty std::function. The exception's text becomes the error message
  // and the run returns 24, after the usual cleanup. The wording "bad_function_call" comes from
  // the standard library, so another library may give a different text.
  EXPECT_EQ(e.colapsada, "  > IniciaTeste\n" + Selecao("tipo_teste", 1) + "  > unassign SolicitaSelecionador\n" +
                             Selecao("categoria", 1) +
                             "Msg(\"bad_function_call\", tMsgErro) -> 1\n"
                             "MostraPaineis(false, false)\nClearMsg\nFinalizaLeitura\n= IniciaTeste -> 24\n");
}

TEST(CenarioCendoro, TheHostBoundsAnEngineThatKeepsAsking) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("limite.scn", pasta);
  // Here a failed run is the expected outcome: the host gives up at callback 6 and marks the run,
  // while the engine itself returns an interruption.
  EXPECT_TRUE(e.falhou);
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  EXPECT_NE(e.colapsada.find("! limit reached at callback 6"), std::string::npos) << e.colapsada;
}

}  // namespace
}  // namespace fumetra::normframework::testing
