// Official tests of the Bracela regulation end to end: the real Bracela.so (middle framework
// generation) through the scripted test host, on the fast variant of the staged installation with
// Bracela as the current regulation.
#include <gtest/gtest.h>

#include <string>

#include "cenario_support.h"
#include "fs/file_io.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

// Handed over as the preparation step, so it changes the copy of the installation made for one
// run. Each test therefore has to pass it again; nothing carries over from the test before.
void Bracela(const std::string& instalacao) {
  Rapida(instalacao);
  UsaNorma(instalacao, "Bracela");
}

void BracelaOpacimetro(const std::string& instalacao) {
  RapidaOpacimetro(instalacao);
  UsaNorma(instalacao, "Bracela");
}

// The row argument is fixed at 1, the same one the official tests use for indice.xml. The
// continuous set is read with 0, so that test calls Campo directly instead of this helper.
std::string InfoBracela(const TExecucao& e, const std::string& pasta, const char* campo) {
  return Campo(e.instalacao, pasta + "\\info.xml", 1, campo);
}

// Searching backwards from position 0 can match only at the very start, so "abc" starts with "ab"
// but not with "b". An empty start matches every text, which the continuous test below has to
// allow for.
bool Comeca(const std::string& texto, const std::string& inicio) { return texto.rfind(inicio, 0) == 0; }

TEST(Bracela, CarWithAGreenSealPassesWithTheInstallationTemplates) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const auto comModelosProprios = [](const std::string& instalacao) {
    Bracela(instalacao);
    // A regulation folder's own templates are never used by this generation: these would fail
    // every write (no fields).
    const std::string modelos = paths::ResolveIn(instalacao, "\\data\\Normas\\Bracela") + "/modelos_rel";
    // A failed ASSERT here leaves only the lambda, not the test: the failure is recorded, but the
    // run still goes ahead.
    ASSERT_TRUE(fs::CreateDirectories(modelos));
    for (const char* nome : {"geral.xml", "info.xml", "inspecao.xml", "leituras_k7.xml"}) {
      ASSERT_TRUE(fs::WriteFileAtomic(modelos + "/" + nome, "<DATAPACKET/>"));
    }
  };
  const TExecucao e =
      ExecutaSalvo("bracela_carro_aprovado.scn", comModelosProprios, TResultado::tErrNone, "Aprovado", pasta, salvo);
  // The line break is part of the expected start, so the label has to stand alone on the first
  // line with nothing before it.
  EXPECT_TRUE(Comeca(InfoBracela(e, salvo, "info"), "Vehículo con sello verde\r\n")) << InfoBracela(e, salvo, "info");
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "layout"), "\\data\\Normas\\Bracela\\Carro\\");
  const datapacket::DataPacket l = Leituras(e, salvo);
  // Stops the test unless there is exactly one reading, because the checks below read row 0
  // directly.
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_EQ(l.Text(0, l.FieldIndex("ml_rpm")), "800");  // the measured speed
  EXPECT_EQ(l.Text(0, l.FieldIndex("ma_rpm")), "2500");
  // These columns must hold no text at all; a written "0" would fail as well.
  for (const char* campo : {"ml_lambda", "ma_lambda", "lambda_lim", "nox_lim_max", "dil_lim_min"}) {
    EXPECT_TRUE(l.Text(0, l.FieldIndex(campo)).empty()) << campo;
  }
  // No plug-in line, no diagnostic text.
  EXPECT_EQ(InfoBracela(e, salvo, "extra").find("Dll: "), std::string::npos);
  // This generation's banners: the hold names no speed, and no NOx or lambda range is sent.
  EXPECT_EQ(e.colapsada.find("SetFaixaParam(\"vNOx\""), std::string::npos);
  // Only the start of the call is searched for, so a range with any numbers fails the test.
  // Cendoro's continuous selection does send both of these lines, as cenario_test.cpp expects.
  EXPECT_EQ(e.colapsada.find("SetFaixaParam(\"vLambda\""), std::string::npos);
}

TEST(Bracela, CarFailingOnCorrectedCOCarriesTheLabelWithoutTheSeal) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e =
      ExecutaSalvo("bracela_carro_reprovado_co.scn", Bracela, TResultado::tErrNone, "Reprovado", pasta, salvo);
  const std::string info = InfoBracela(e, salvo, "info");
  // The label must come first, while the reason for the failure may stand anywhere in the text
  // after it.
  EXPECT_TRUE(Comeca(info, "Vehículo sin sello verde\r\n")) << info;
  EXPECT_NE(info.find("Reprovado nos gases"), std::string::npos) << info;
}

TEST(Bracela, CarWhoseIdleIsOutOfRangeFailsOnTheEngineSpeedWithoutMeasurements) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e =
      ExecutaSalvo("bracela_carro_rpm_fora.scn", Bracela, TResultado::tErrNone, "Reprovado", pasta, salvo);
  EXPECT_NE(e.colapsada.find("tMsgErro"), std::string::npos);
  const std::string info = InfoBracela(e, salvo, "info");
  // The result is Reprovado, yet the label still says "con sello verde": an engine speed failure
  // does not take the seal away, unlike the corrected CO failure in the test above. The reason has
  // to follow directly on the second line.
  EXPECT_TRUE(Comeca(info, "Vehículo con sello verde\r\nMarcha lenta: Rotação fora da faixa\r\n")) << info;
  // The operator is never told to accelerate, so the run ended before the accelerated part.
  EXPECT_EQ(e.colapsada.find("Acelere"), std::string::npos);
}

TEST(Bracela, MotorcycleRepeatsAFailedIdleMeasurementAndPassesWithoutALabel) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("bracela_moto_repete.scn", Bracela, TResultado::tErrNone, "Aprovado", pasta, salvo);
  // The search covers the whole text and the words common to both labels, so neither "con sello
  // verde" nor "sin sello verde" may appear.
  EXPECT_EQ(InfoBracela(e, salvo, "info").find("sello verde"), std::string::npos);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "layout"), "\\data\\Normas\\Bracela\\Moto\\");
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  // Only the idle columns (ml_) are filled for a motorcycle; the accelerated ones (ma_) stay empty
  // in the same row.
  EXPECT_TRUE(l.Text(0, l.FieldIndex("ma_hc")).empty());
  EXPECT_EQ(l.Text(0, l.FieldIndex("ml_co")), "0.5");
}

TEST(Bracela, DieselTestPassesAndNamesItsFuelButNoVehicleType) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e =
      ExecutaSalvo("bracela_diesel_aprovado.scn", BracelaOpacimetro, TResultado::tErrNone, "Aprovado", pasta, salvo);
  // The vehicle type is expected empty in the index, while the fuel is checked in the result's own
  // geral.xml.
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "tipo_veic"), "");
  EXPECT_EQ(Campo(e.instalacao, salvo + "\\geral.xml", 1, "combust"), "Diesel");
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "layout"), "\\data\\Normas\\Bracela\\Diesel\\");
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_EQ(l.Text(0, l.FieldIndex("opac_4")), "1");
  EXPECT_EQ(InfoBracela(e, salvo, "info").find("sello verde"), std::string::npos);
}

TEST(Bracela, DieselWithAnUnstableIdleIsRejectedWithoutOpacityReadings) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("bracela_diesel_ml_instavel.scn", BracelaOpacimetro, TResultado::tErrNone,
                                   "Rejeitado", pasta, salvo);
  // Neither the first opacity gauge nor the black smoke form may be reached, which places the
  // rejection before both of them.
  EXPECT_EQ(e.colapsada.find("PiscaParam(\"vOpac_1\""), std::string::npos);
  EXPECT_EQ(e.colapsada.find("SolicitaForm(\"fumaca_preta\""), std::string::npos);
  const datapacket::DataPacket l = Leituras(e, salvo);
  // A rejected test still saves one reading row; only its opacity columns are empty.
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_TRUE(l.Text(0, l.FieldIndex("opac_1")).empty());
}

// No cut-off stability check runs here, so no cut-off speed is registered: the second exhaust is
// accelerated, held and recorded in the window of the typed 3000 rpm (200 rpm either side), as the
// first one is.
TEST(Bracela, DieselSecondExhaustKeepsTheTypedCutOffWindow) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("bracela_diesel_dois_escapamentos.scn", BracelaOpacimetro, TResultado::tErrNone,
                                   "Aprovado", pasta, salvo);
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 2u);
  // One row for each exhaust, both with the same window: 3000 - 200 = 2800 and 3000 + 200 = 3200.
  for (size_t linha : {0u, 1u}) {
    EXPECT_EQ(l.Text(linha, l.FieldIndex("rc_min")), "2800") << linha;
    EXPECT_EQ(l.Text(linha, l.FieldIndex("rc_max")), "3200") << linha;
  }
  const size_t segundo = e.transcricao.find("Msg(\"Insira a sonda no escapamento 2\"");
  // Must stop the test when the message is missing, since substr would throw on npos.
  ASSERT_NE(segundo, std::string::npos) << e.colapsada;
  // Cuts away everything before the second exhaust's message, so the range set for the first
  // exhaust cannot satisfy the check below.
  const std::string depois = e.transcricao.substr(segundo);
  EXPECT_NE(depois.find("SetFaixaParam(\"vRpm\", Analogico, 2800, 3200)"), std::string::npos);
  // A range ending in 7000 would mean the gauge was opened wide, as in Cendoro's 0 to 7000,
  // instead of keeping the typed window.
  EXPECT_EQ(depois.find(", 7000)"), std::string::npos) << depois;
  EXPECT_EQ(InfoBracela(e, salvo, "info").find("Rotação de corte não informada."), std::string::npos)
      << InfoBracela(e, salvo, "info");
}

TEST(Bracela, ContinuousTestsOfACarCarryTheLabelAndOtherCategoriesUseTheMotorcycleLayout) {
  struct Caso {
    const char* cenario;
    const char* inicioInfo;
    const char* layout;
  };
  // The second case expects an empty start, which any text satisfies; the separate search for
  // "sello verde" further down is what really checks it.
  for (const Caso& c : {Caso{"bracela_continuo_carro.scn", "Vehículo con sello verde\r\n", "\\Carro\\"},
                        Caso{"continuo_gases_diesel.scn", "", "\\Moto\\"}}) {
    SCOPED_TRACE(c.cenario);
    fumetra::testing::TempDir pasta;
    const TExecucao e = NoPlugin(c.cenario, pasta, Bracela);
    // Ends the whole test, so a failure in the first case leaves the second one unrun.
    ASSERT_FALSE(e.falhou) << e.transcricao;
    ConfereConjunto(e.instalacao, "continuo", 0);
    const std::string info = Campo(e.instalacao, "continuo\\info.xml", 0, "info");
    EXPECT_TRUE(Comeca(info, c.inicioInfo)) << info;
    if (std::string(c.inicioInfo).empty()) {
      EXPECT_EQ(info.find("sello verde"), std::string::npos);
    }
    EXPECT_EQ(Campo(e.instalacao, "continuo\\geral.xml", 0, "layout"), std::string("\\data\\Normas\\Bracela") + c.layout);
  }
}

}  // namespace
}  // namespace fumetra::normframework::testing
