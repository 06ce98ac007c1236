// Official tests of the Cendoro regulation end to end: the real Cendoro.so, the scripted test host
// and the fast variant of the staged installation (the same files with short times). Each saving
// run leaves its result set with verifying integrity codes; the transcripts show the callbacks in
// the procedures' order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cenario_support.h"
#include "datapacket/packet_reader.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

TEST(Cendoro, CarWithTwoExhaustsAndTwoFuelsPasses) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("cendoro_carro_aprovado.scn", Rapida, TResultado::tErrNone, "Aprovado", pasta, salvo);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "combust"), "Gasolina / Álcool");
  // The capacity and the fuel system the selection asked, as the report prints them.
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "cil"), "1.001 a 1.600 cm³");
  EXPECT_EQ(Campo(e.instalacao, salvo + "\\info.xml", 1, "alimentacao"), "Injeção eletrônica");
  // Four readings: exhaust 1 fuel 1, exhaust 1 fuel 2, exhaust 2 fuel 1, exhaust 2 fuel 2.
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 4u);
  const std::vector<std::pair<std::string, std::string>> ordem = {
      {"1", "Gasolina"}, {"1", "Álcool"}, {"2", "Gasolina"}, {"2", "Álcool"}};
  for (size_t i = 0; i < ordem.size(); ++i) {
    EXPECT_EQ(l.Text(i, l.FieldIndex("escap")), ordem[i].first) << i;
    EXPECT_EQ(l.Text(i, l.FieldIndex("combust")), ordem[i].second) << i;
    EXPECT_EQ(l.Text(i, l.FieldIndex("resultado")), "Aprovado") << i;
    EXPECT_FALSE(l.Text(i, l.FieldIndex("ma_hc")).empty()) << i;
  }
  // The operator is told each exhaust and each fuel before its measurements.
  const std::string exaustor = "Msg(\"Insira a sonda no escapamento ";
  const std::string combustivel = "Msg(\"Mude o combustível do veículo para: ";
  EsperaEmOrdem(e.colapsada, {exaustor + "1\"", combustivel + "Gasolina\"", combustivel + "Álcool\"",
                              exaustor + "2\"", combustivel + "Gasolina\"", combustivel + "Álcool\"",
                              "ShowResultado(1)", "SolicitaBomba(false, feNil)", "MostraPaineis(false, false)"});
  // The regulation's diagnostic line per reading.
  EXPECT_NE(Campo(e.instalacao, salvo + "\\info.xml", 1, "extra").find("res 3: 4<br>"), std::string::npos);
}

TEST(Cendoro, CarFailingOnCorrectedCOIsSavedAsFailed) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("cendoro_carro_reprovado_co.scn", Rapida, TResultado::tErrNone, "Reprovado", pasta, salvo);
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_GT(l.Real(0, l.FieldIndex("ml_coc")).value_or(0), 0.3);
  // A single exhaust gets the probe check rather than the next-exhaust message.
  EXPECT_NE(e.colapsada.find("Msg(\"Insira a sonda no escapamento.\""), std::string::npos);
}

TEST(Cendoro, MotorcycleRepeatsAFailedIdleMeasurementAndPasses) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("cendoro_moto_repete.scn", Rapida, TResultado::tErrNone, "Aprovado", pasta, salvo);
  EXPECT_NE(e.colapsada.find("será repetida"), std::string::npos);
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_TRUE(l.Text(0, l.FieldIndex("ma_hc")).empty());  // a motorcycle has no accelerated measurement
  EXPECT_EQ(l.Text(0, l.FieldIndex("ml_co")), "0.5");
}

TEST(Cendoro, RejectedPreInspectionIsSavedAsRejectedWithoutTheInspection) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("cendoro_carro_pre_inspecao.scn", Rapida, TResultado::tResLoopInterr, "Rejeitado", pasta, salvo);
  EXPECT_EQ(Campo(e.instalacao, salvo + "\\inspecao.xml", 1, "desc"), "Vazamento de combustível");
  // The whole run: the selection, the gauge ranges of the new reading, the cooling form, the
  // pre-inspection only, the rejection saved and shown, and the frame's end (no pump-off after 5).
  std::string selecao;
  for (const char* node : {"tipo_teste", "categoria", "combust", "ano", "escapamentos", "limites_rotacao",
                           "cilindradas_veiculo", "alimentacao", "placa"}) {
    selecao += "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"" + std::string(node) + "\") -> 1\n";
  }
  EXPECT_EQ(e.colapsada,
            "  > IniciaTeste\n" + selecao +
                "CarregaParams(Oficial)\n"
                "SetFaixaParam(\"vCO2\", Display, 6, 0)\nSetFaixaParam(\"vHCc\", Display, 0, 100)\n"
                "SetFaixaParam(\"vCOc\", Display, 0, 0,3)\nSetFaixaParam(\"vFatorDiluicao\", Display, 0, 2,5)\n"
                "SetFaixaParam(\"vNOx\", Display, 0, 0)\nSetFaixaParam(\"vLambda\", Display, 0,97, 1,03)\n"
                "SetFaixaParam(\"vHC\", Display, 0, 0)\nSetFaixaParam(\"vCO\", Display, 0, 0)\n"
                "SetFaixaParam(\"vO2\", Display, 0, 0)\nSetFaixaParam(\"vDiluicao\", Display, 6, 0)\n"
                "SetFaixaParam(\"vTemp\", Analogico, 80, 0)\nSetFaixaParam(\"vOpac_Inst\", Display, 0, 0)\n"
                "SolicitaForm(\"tipo_refrigeracao\", true, \"SelVeic.ini\") -> 1\n"
                "SolicitaPreInspecao(\"<inst>\\data\\Normas\\Cendoro\\Carro\\pre_insp.xml\", "
                "\"<inst>\\data\\personal\\SelVeic.ini\") -> 1\n"
                "Msg(\"Teste rejeitado na inspeção visual.\", tMsgAviso) -> 1\n"
                "ShowResultado(1)\nMostraPaineis(false, false)\nClearMsg\nFinalizaLeitura\n= IniciaTeste -> 5\n");
}

TEST(Cendoro, ColdEngineEndsTheTestWithoutSavingAnything) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("cendoro_carro_motor_frio.scn", pasta, [](const std::string& instalacao) {
    Rapida(instalacao);
    // The longest wait for the temperature, without a catalyst.
    const ini::IniFile limites(paths::ResolveIn(instalacao, "\\data\\Normas\\Cendoro\\Carro\\Limites_Geral.ini"));
    ASSERT_TRUE(limites.WriteInteger("Temperatura", "AguardaTempoMaxSCat", 300));
  });
  ASSERT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  EXPECT_NE(e.colapsada.find("O motor não atingiu a temperatura de teste"), std::string::npos);
  NadaSalvo(e);
}

TEST(Cendoro, InterruptionInsideAPhaseIsSavedByTheReasonGiven) {
  struct Caso {
    const char* formulario;
    const char* resultado;  // nullptr: nothing saved
  };
  for (const Caso& caso : {Caso{"form interrompe_oficial next Interrupcao.Motivo=1", "Reprovado"},
                           Caso{"form interrompe_oficial next Interrupcao.Motivo=2", "Rejeitado"},
                           Caso{"form interrompe_oficial next Interrupcao.Motivo=0", nullptr}}) {
    SCOPED_TRACE(caso.formulario);
    fumetra::testing::TempDir pasta;
    const TExecucao e = NoPluginCom("cendoro_carro_interrompido.scn", caso.formulario, pasta, Rapida);
    ASSERT_FALSE(e.falhou) << e.transcricao;
    EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
    EsperaEmOrdem(e.colapsada, {"  > Interrompe", "  > SalvaContinuo", "SolicitaForm(\"interrompe_oficial\", false, \"\")"});
    if (caso.resultado) {
      TesteSalvo(e);
      EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), caso.resultado);
      EXPECT_EQ(e.transcricao.find("ShowResultado(1)"), e.transcricao.rfind("ShowResultado("));  // saved once
    } else {
      NadaSalvo(e);
    }
  }
}

TEST(Cendoro, DieselTestPassesAndAnEarlierBlackSmokeAnswerDoesNotCount) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const auto fumacaPretaAnterior = [](const std::string& instalacao) {
    RapidaOpacimetro(instalacao);
    const ini::IniFile resFrm(paths::ResolveIn(instalacao, "\\data\\personal\\res_frm.ini"));
    ASSERT_TRUE(resFrm.WriteBool("teste", "fumaca_preta", true));
  };
  const TExecucao e =
      ExecutaSalvo("cendoro_diesel_aprovado.scn", fumacaPretaAnterior, TResultado::tErrNone, "Aprovado", pasta, salvo);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "equip"), "Opa");
  // The diesel selection asks the fuel (the diesel one, alone on its screen): the record names it,
  // and leaves the vehicle type empty.
  EXPECT_NE(e.colapsada.find("\"combust\") -> 1"), std::string::npos);
  EXPECT_EQ(Campo(e.instalacao, salvo + "\\geral.xml", 1, "combust"), "Diesel");
  EXPECT_EQ(Campo(e.instalacao, salvo + "\\geral.xml", 1, "tipo_veic"), "");
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "tipo_veic"), "");
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_EQ(l.Text(0, l.FieldIndex("opac_1")), "1");
  EXPECT_EQ(l.Text(0, l.FieldIndex("opac_4")), "1");
  EXPECT_TRUE(l.Text(0, l.FieldIndex("opac_5")).empty());  // four agreeing peaks end the cycle
  EXPECT_EQ(l.Text(0, l.FieldIndex("opac_lim")), "1.5");
  EsperaEmOrdem(e.colapsada, {"SolicitaForm(\"fumaca_preta\", false, \"\")", "Msg(\"Insira a sonda no escapamento.\"",
                              "PiscaParam(\"vOpac_1\", true)", "ClearParams", "ShowResultado(1)"});
}

TEST(Cendoro, DieselBlackSmokeFailsTheTestWithoutTheOpacityCycle) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e =
      ExecutaSalvo("cendoro_diesel_fumaca_preta.scn", RapidaOpacimetro, TResultado::tErrNone, "Reprovado", pasta, salvo);
  EXPECT_EQ(e.colapsada.find("PiscaParam(\"vOpac_1\""), std::string::npos);
  EXPECT_NE(e.colapsada.find("Acelere o motor duas vezes"), std::string::npos);
}

// A regulation that allows no retry of the idle stability check: its first sample ends the
// check, so an idle that swings afterwards does not fail the car, which is judged on its gases.
TEST(Cendoro, NoStabilityTriesLetTheFirstIdleSampleDecideAndTheGasesJudge) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const auto semTentativas = [](const std::string& instalacao) {
    Rapida(instalacao);
    const ini::IniFile limites(paths::ResolveIn(instalacao, "\\data\\Normas\\Cendoro\\Carro\\Limites_Geral.ini"));
    ASSERT_TRUE(limites.WriteInteger("Rotacao", "TentativasEstabilizacao", 0));
    ASSERT_EQ(limites.ReadInteger("PreTeste", "VerificaEstabilizacaoML", 0), 1);
  };
  const TExecucao e = ExecutaSalvo("cendoro_carro_marcha_lenta_oscila.scn", semTentativas, TResultado::tErrNone,
                                   "Aprovado", pasta, salvo);
  EXPECT_EQ(Ocorrencias(e.transcricao, "MsgOficial(\"Verificando a estabilidade da marcha lenta."), 1u);
  EXPECT_EQ(e.transcricao.find("rotação instável"), std::string::npos);
  EXPECT_EQ(Campo(e.instalacao, salvo + "\\info.xml", 1, "info").find("instável"), std::string::npos);
}

// Negative stability times in equipamento.ini end the diesel idle and cut-off checks after one
// sample each, as a time of 0 would; the test goes on to its opacity cycle.
TEST(Cendoro, NegativeStabilityTimesEndTheDieselChecks) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPluginCom("cendoro_diesel_aprovado.scn", "limit ms 60000", pasta, [](const std::string& i) {
    RapidaOpacimetro(i);
    const ini::IniFile equipamento(paths::ResolveIn(i, "\\data\\conf\\equipamento.ini"));
    ASSERT_TRUE(equipamento.WriteInteger("Equipamento_Opa", "fTimeEstabilidade", -1));
    ASSERT_TRUE(equipamento.WriteInteger("Equipamento_Opa", "fTimeEstabilidadeRC", -5000));
  });
  ASSERT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  TesteSalvo(e);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), "Aprovado");
  EsperaEmOrdem(e.colapsada, {"SolicitaForm(\"fumaca_preta\", false, \"\")", "PiscaParam(\"vOpac_1\", true)", "ShowResultado(1)"});
}

TEST(Cendoro, CategoryWithoutAProcedureEndsNormallyWithNothingSaved) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("cendoro_utilitario.scn", pasta);
  ASSERT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  EXPECT_NE(e.colapsada.find("CarregaParams(Oficial)\nSolicitaBomba(false, feNil) -> 0\nMostraPaineis(false, false)"),
            std::string::npos)
      << e.colapsada;
  NadaSalvo(e);
}

}  // namespace
}  // namespace fumetra::normframework::testing
