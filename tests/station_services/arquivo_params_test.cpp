/*
 * Covers the ini file that describes the measurement panels of an instrument. CaminhoArquivoParams
 * picks the path for the configured instrument, LeArquivoParams turns its numbered sections into a
 * list in the chosen language, and ExibeNoTeste decides from a panel's flags which kind of test
 * shows it. GravaVisibilidadeParams writes the operator's choice back into the same file. Most
 * tests work on files in a temporary folder; the first reads the sample regulation from the stage
 * folder.
 */
#include "panels/arquivo_params.h"

#include <gtest/gtest.h>

#include "ini/ini_file.h"
#include "support/temp_tree.h"

namespace {

using fumetra::domain::TEquipamento;
using fumetra::domain::TTipoTeste;
using fumetra::services::CaminhoArquivoParams;
using fumetra::services::ExibeNoTeste;
using fumetra::services::GravaVisibilidadeParams;
using fumetra::services::LeArquivoParams;
using fumetra::services::TDefParam;
using fumetra::testing::ReadText;
using fumetra::testing::StageDir;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

TEST(ArquivoParams, ReadsTheSampleRegulationsPanelsInTheConfiguredLanguage) {
  const auto k7 = LeArquivoParams(StageDir() + "\\data\\normas\\CENDORO\\Geral\\ParamsK7.ini", "EN");
  ASSERT_EQ(k7.size(), 11u);
  EXPECT_EQ(k7[0].Nome, "vHC");
  EXPECT_EQ(k7[5].Descricao, "Corrected HC (ppm)");
  EXPECT_EQ(k7[9].Formato, "0.000");
  EXPECT_FALSE(k7[4].Oficial);  // NOx is not shown in official tests
  EXPECT_FALSE(k7[8].Grafico);
  // The folders are spelled here in another letter case than above, and both paths have to open.
  const auto opa = LeArquivoParams(StageDir() + "\\data\\Normas\\Cendoro\\Geral\\ParamsOpa.ini", "PT");
  ASSERT_FALSE(opa.empty());
  EXPECT_EQ(opa[0].Nome, "vOpac_Inst");
  EXPECT_EQ(opa[0].Descricao, "Opacidade k (m-1)");
}

TEST(ArquivoParams, DefaultsAndInheritedNames) {
  TempDir dir;
  // The count announces four panels, but section Param3 is absent on purpose. The list still gets
  // four entries, so positions always match section numbers.
  WriteText(dir / "p.ini",
            "[geral]\r\nqtd=4\r\n[Param1]\r\nNome=vA\r\nOficial=1\r\nVisible=0\r\nDescricaoES=A es\r\n"
            "[Param2]\r\nFormato=0.00\r\nFormula=vA * 2\r\n[Param4]\r\nNome=vD\r\nVisible=x\r\nGrafico=7\r\n");
  const auto params = LeArquivoParams(dir / "p.ini", "ES");
  ASSERT_EQ(params.size(), 4u);
  EXPECT_EQ(params[0].Descricao, "A es");
  EXPECT_FALSE(params[0].Visible);
  // A section without a name takes the previous one: two panels share "vA".
  EXPECT_EQ(params[1].Nome, "vA");
  EXPECT_EQ(params[1].Formula, "vA * 2");
  EXPECT_TRUE(params[1].Visible);
  EXPECT_FALSE(params[1].Oficial);
  EXPECT_EQ(params[2].Nome, "vA");  // missing section: every default
  EXPECT_EQ(params[2].Descricao, "");
  EXPECT_TRUE(params[3].Visible);  // unparsable: the default
  EXPECT_TRUE(params[3].Grafico);  // any integer other than 0

  // An empty file, a negative count and a count that is not a number all give an empty list
  // instead of an error, as do a missing file and an empty path.
  for (const char* conteudo : {"", "[geral]\r\nqtd=-3\r\n", "[geral]\r\nqtd=dois\r\n"}) {
    WriteText(dir / "q.ini", conteudo);
    EXPECT_TRUE(LeArquivoParams(dir / "q.ini", "PT").empty()) << conteudo;
  }
  EXPECT_TRUE(LeArquivoParams(dir / "nenhum.ini", "PT").empty());
  EXPECT_TRUE(LeArquivoParams("", "PT").empty());
}

TEST(ArquivoParams, WhichTestsShowAPanel) {
  // Continuous tests need Completo and Visible, simple tests need Simples and Visible, and
  // official tests look at Oficial alone. The fourth row, with Simples and Visible set, therefore
  // shows its panel in simple tests and nowhere else.
  struct Caso {
    bool oficial, completo, simples, visible;
    bool continuo, emOficial, emSimples;
  } casos[] = {
      {true, true, true, true, true, true, true},
      {true, true, true, false, false, true, false},  // official tests ignore the operator's choice
      {false, true, false, true, true, false, false},
      {false, false, true, true, false, false, true},
      {false, false, false, true, false, false, false},
  };
  for (const Caso& c : casos) {
    TDefParam p;
    p.Oficial = c.oficial;
    p.Completo = c.completo;
    p.Simples = c.simples;
    p.Visible = c.visible;
    EXPECT_EQ(ExibeNoTeste(p, TTipoTeste::Continuo), c.continuo);
    EXPECT_EQ(ExibeNoTeste(p, TTipoTeste::Oficial), c.emOficial);
    EXPECT_EQ(ExibeNoTeste(p, TTipoTeste::Simples), c.emSimples);
  }
}

TEST(ArquivoParams, SavingWritesCountNamesAndVisibilityAndKeepsTheRest) {
  TempDir dir;
  WriteText(dir / "p.ini",
            "[geral]\r\nqtd=2\r\n[Param1]\r\nNome=vHC\r\nVisible=1\r\nFormato=0\r\n[Param2]\r\nNome=vCO\r\n"
            "Oficial=1\r\nVisible=1\r\n");
  // Saving must touch nothing but the count, the names and the visibility. Formato in the first
  // section and Oficial in the second are there to prove that other keys survive.
  ASSERT_TRUE(GravaVisibilidadeParams(dir / "p.ini", {{"vHC", true}, {"vCO", false}}));
  const auto params = LeArquivoParams(dir / "p.ini", "PT");
  ASSERT_EQ(params.size(), 2u);
  EXPECT_TRUE(params[0].Visible);
  EXPECT_FALSE(params[1].Visible);
  EXPECT_TRUE(params[1].Oficial);
  EXPECT_EQ(params[0].Formato, "0");
  // Reads the raw text as well, since LeArquivoParams would accept other spellings of the same
  // flag.
  const fumetra::ini::IniFile ini(dir / "p.ini");
  EXPECT_EQ(ini.ReadString("Param2", "Visible", ""), "0");
  EXPECT_EQ(ini.ReadString("geral", "qtd", ""), "2");

  // A folder that cannot take the file: reported, nothing half-written.
  EXPECT_FALSE(GravaVisibilidadeParams(dir / "nao/existe/p.ini", {{"vHC", true}}));
  // An empty path, which CaminhoArquivoParams can return, is refused in the same way.
  EXPECT_FALSE(GravaVisibilidadeParams("", {{"vHC", true}}));
}

TEST(ArquivoParams, FileOfTheConfiguredInstrument) {
  fumetra::domain::TNorma norma;
  norma.Parametros[1] = "k7";
  norma.Parametros[2] = "opa";
  // The instrument selects the slot: 1 for the gas analyser and 2 for the opacimeter.
  EXPECT_EQ(CaminhoArquivoParams(norma, TEquipamento::eqK7), "k7");
  EXPECT_EQ(CaminhoArquivoParams(norma, TEquipamento::eqOpacimetro), "opa");
  EXPECT_EQ(CaminhoArquivoParams(norma, TEquipamento::eqNil), "");
  // A value outside the enumeration must give an empty path and not index past the slots.
  // LeArquivoParams then answers that path with no panels.
  EXPECT_EQ(CaminhoArquivoParams(norma, static_cast<TEquipamento>(9)), "");
}

}  // namespace
