// The older framework generations' differences end to end: the real plug-ins through the scripted
// test host, on the fast installation with the plug-in's regulation current and one of its files
// changed for the case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cenario_support.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "support/temp_tree.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

// The fast installation with the regulation current and, in its folder, a key of a file set.
struct Chave {
  const char* arquivo;  // below the regulation folder, e.g. "Moto\\Limites_Geral.ini"
  const char* secao;
  const char* chave;
  const char* valor;
};

TPreparo PreparoCom(const std::string& norma, std::vector<Chave> chaves, bool opacimetro = false) {
  return NaNorma(norma, opacimetro, [norma, chaves](const std::string& instalacao) {
    // Every speed out of its window counts at once, whatever the machine's pace.
    const ini::IniFile equipamento(paths::ResolveIn(instalacao, "\\data\\conf\\equipamento.ini"));
    for (const char* secao : {"Equipamento_K7", "Equipamento_Opa"}) {
      ASSERT_TRUE(equipamento.WriteInteger(secao, "fLimiteLeiturasInstaveis", 0));
    }
    for (const Chave& c : chaves) {
      const std::string arquivo = paths::ResolveIn(instalacao, "\\data\\Normas\\" + norma + "\\" + c.arquivo);
      ASSERT_TRUE(ini::IniFile(arquivo).WriteString(c.secao, c.chave, c.valor)) << arquivo;
    }
  });
}

std::string InfoGeracoes(const TExecucao& e, const std::string& pasta) {
  return Campo(e.instalacao, pasta + "\\info.xml", 1, "info");
}

// A motorcycle failing on corrected CO at idle (failed with the sample's BuscaFaixaAno, see
// dumeli_test) is not judged on any gas limit when the routine is one the generation lacks.
TEST(GeracoesNosPlugins, DumeliRoutineTheGenerationLacksChoosesNoSection) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo(
      "dumeli_moto_reprovado.scn",
      PreparoCom("Dumeli", {{"Moto\\Limites_Geral.ini", "Rotinas", "BuscaLimites", "BuscaFaixaAnoCatalisador"}}),
      TResultado::tErrNone, "Aprovado", pasta, salvo);
  EXPECT_EQ(Leituras(e, salvo).Text(0, Leituras(e, salvo).FieldIndex("coc_lim")), "0");
}

// A dilution above the table's DilMax (and below a DilMin) is not judged: the oldest table has
// neither limit, and its readings file no field for them.
TEST(GeracoesNosPlugins, EsparoDilutionAboveTheTablesMaximumIsNotJudged) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("antiga_moto_limpa.scn",
                                   PreparoCom("Esparo", {{"Moto\\Limites_Comb1.ini", "Limite3", "DilMax", "10"},
                                                         {"Moto\\Limites_Comb1.ini", "Limite3", "DilMin", "20"}}),
                                   TResultado::tErrNone, "Aprovado", pasta, salvo);
  const datapacket::DataPacket l = Leituras(e, salvo);
  EXPECT_EQ(l.Text(0, l.FieldIndex("ml_dil")), "14.9");
  EXPECT_EQ(l.Text(0, l.FieldIndex("dil_lim_max")), "");
  EXPECT_EQ(l.Text(0, l.FieldIndex("dil_lim_min")), "");
}

// OpacBy = 1 would judge the highest peak of the window (1.6, above the limit of 1.5); this
// generation has no OpacBy and judges the mean (1.47).
TEST(GeracoesNosPlugins, DumeliDieselJudgesTheMeanWhateverOpacByTheFileSets) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e =
      ExecutaSalvo("dumeli_diesel_opacidade_maior.scn",
                   PreparoCom("Dumeli", {{"Diesel\\Limites_Geral.ini", "EnsaioOpac", "OpacBy", "1"}}, true),
                   TResultado::tErrNone, "Aprovado", pasta, salvo);
  const datapacket::DataPacket l = Leituras(e, salvo);
  EXPECT_EQ(l.Text(0, l.FieldIndex("opac_media")), "1.47");
  EXPECT_EQ(l.Text(0, l.FieldIndex("opac_4")), "1.6");
}

// Fiorane's measurement has no moving average whatever Media says: no gas log, which only an idle
// measurement with a moving average writes.
TEST(GeracoesNosPlugins, FioraneMeasuresWithoutTheMovingAverageTheFileSets) {
  fumetra::testing::TempDir pasta;
  // The residue decontamination holds the accelerated speed for a fixed 10 s.
  const TExecucao e =
      NoPluginCom("antiga_moto_limpa.scn", "on MsgOficial \"resíduos\" rpm=3200\nsample 10\nlimit callbacks 100000\n",
                  pasta, PreparoCom("Fiorane", {{"Moto\\Limites_Geral.ini", "EnsaioML", "Media", "5000"}}));
  EXPECT_FALSE(e.falhou) << e.colapsada;
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  TesteSalvo(e);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), "Aprovado");
  EXPECT_FALSE(std::filesystem::exists(paths::ResolveIn(e.instalacao, "\\bin\\log\\gases.ini")));
}

// An answer without fuels leaves the vehicle with none: the procedure measures nothing, and the
// test is saved as not measured.
TEST(GeracoesNosPlugins, GalvioVehicleWithoutFuelsMeasuresNoReading) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("antiga_carro_sem_combustivel.scn", PreparoCom("Galvio", {}), TResultado::tErrNone,
                                   "Medição não realizada", pasta, salvo);
  EXPECT_EQ(e.colapsada.find("Medição em marcha lenta"), std::string::npos);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "combust"), "");
}

// Without fuels, the continuous gas test computes its values with the configuration's first fuel.
TEST(GeracoesNosPlugins, EsparoContinuousTestWithoutFuelsShowsItsComputedValues) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("antiga_continuo_sem_combustivel.scn", pasta, PreparoCom("Esparo", {}));
  EXPECT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  EXPECT_NE(e.colapsada.find("AtualizaCalculados(vHCc="), std::string::npos) << e.colapsada;
  EXPECT_EQ(e.colapsada.find("tMsgErro"), std::string::npos) << e.colapsada;
}

// A counted idle speed out of its window fails the test; the readings file holds the speed
// registered with the last gas sample, the information text the failure with its references.
TEST(GeracoesNosPlugins, DumeliIdleSpeedOutOfRangeStoresTheRegisteredSpeed) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("antiga_moto_rpm_fora.scn", PreparoCom("Dumeli", {}), TResultado::tErrNone,
                                   "Reprovado", pasta, salvo);
  const datapacket::DataPacket l = Leituras(e, salvo);
  EXPECT_EQ(l.Text(0, l.FieldIndex("ml_rpm")), "2000");
  EXPECT_EQ(InfoGeracoes(e, salvo).rfind("Rotação fora da faixa ", 0), 0u) << InfoGeracoes(e, salvo);
}

// The middle generation's readings file holds the speed that left the window.
TEST(GeracoesNosPlugins, BracelaIdleSpeedOutOfRangeStoresTheSpeedThatLeftTheWindow) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("bracela_moto_rpm_fora.scn", PreparoCom("Bracela", {}), TResultado::tErrNone,
                                   "Reprovado", pasta, salvo);
  const datapacket::DataPacket l = Leituras(e, salvo);
  EXPECT_EQ(l.Text(0, l.FieldIndex("ml_rpm")), "2000");
  EXPECT_EQ(InfoGeracoes(e, salvo), "Marcha lenta: Rotação fora da faixa\r\n");
}

// Arvelo's pre-test has no optional purge: a cancelled purge ends the test with 5, nothing saved.
TEST(GeracoesNosPlugins, ArveloCancelledPurgeEndsTheTestWhateverPurgaOpcionalSays) {
  fumetra::testing::TempDir pasta;
  const TExecucao e =
      NoPluginCom("arvelo_carro_aprovado.scn", "fault Equipamento 1 5\n", pasta,
                  PreparoCom("Arvelo", {{"Carro\\Limites_Geral.ini", "PreTeste", "PurgaOpcional", "1"}}));
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  NadaSalvo(e);
  EXPECT_EQ(e.colapsada.find("Medição em"), std::string::npos);
}

// A car with factory turbo air injection is not judged on dilution; the same car without it fails
// on its dilution above the table's maximum.
TEST(GeracoesNosPlugins, ArveloTurboCarIsNotFailedOnDilution) {
  const TPreparo diluicaoMax = PreparoCom("Arvelo", {{"Carro\\Limites_Comb1.ini", "Limite7", "DilMax", "12"}});
  {
    fumetra::testing::TempDir pasta;
    std::string salvo;
    const TExecucao e =
        ExecutaSalvo("arvelo_carro_diluido_turbo1.scn", diluicaoMax, TResultado::tErrNone, "Aprovado", pasta, salvo);
    EXPECT_EQ(InfoGeracoes(e, salvo).find("Reprovado nos gases"), std::string::npos) << InfoGeracoes(e, salvo);
  }
  {
    fumetra::testing::TempDir pasta;
    std::string salvo;
    const TExecucao e =
        ExecutaSalvo("arvelo_carro_diluido_turbo0.scn", diluicaoMax, TResultado::tErrNone, "Reprovado", pasta, salvo);
    EXPECT_NE(InfoGeracoes(e, salvo).find("Reprovado nos gases"), std::string::npos) << InfoGeracoes(e, salvo);
  }
}

}  // namespace
}  // namespace fumetra::normframework::testing
