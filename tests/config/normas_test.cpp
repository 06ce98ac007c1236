/*
 * Checks how regulation folders are turned into records and how folders are listed in stored form,
 * where backslashes separate the parts below the root. The first test needs no disk, since it just
 * cuts the installation folder off a path. The others build small trees with forward slashes and
 * then query them with backslashes, so each query also passes through the path translation.
 */
#include <gtest/gtest.h>

#include "config/norma_reader.h"
#include "paths/listings.h"
#include "support/temp_tree.h"

using namespace fumetra::config;
using fumetra::domain::TAcaoInspecao;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

namespace {

// The prefix is matched without regard to case, yet the rest keeps its own spelling. An empty
// installation folder strips nothing.
TEST(DiretorioRelativo, StripsTheInstallationFolderOnceFromTheFront) {
  struct Case { const char* instalacao; const char* diretorio; const char* relativo; };
  const Case cases[] = {
      {"/opt/st", "/opt/st\\data\\Normas\\X", "\\data\\Normas\\X"},
      {"C:\\Posto", "c:\\posto\\data\\Normas\\X", "\\data\\Normas\\X"},
      // The installation folder's text further on stays.
      {"/opt/st", "/opt/st\\data\\Normas\\opt\\st", "\\data\\Normas\\opt\\st"},
      {"C:\\A", "C:\\A\\data\\Normas\\C:\\A", "\\data\\Normas\\C:\\A"},
      // Outside the installation: unchanged.
      {"/opt/st", "/srv/other\\data\\Normas\\X", "/srv/other\\data\\Normas\\X"},
      {"", "/srv\\X", "/srv\\X"},
  };
  for (const Case& c : cases) EXPECT_EQ(DiretorioRelativoDe(c.instalacao, c.diretorio), c.relativo) << c.diretorio;
}

TEST(LerNorma, FieldsAndTheirDefaults) {
  TempDir dir;
  const std::string root = dir.Path();
  WriteText(root + "/data/Normas/Full/Geral/Geral.ini",
            "[Geral]\r\nDescricaoPT=Completa\r\nDescricaoEN=Full\r\nExtra=e\r\nVersao=2.1\r\nPais=BR\r\nGases=1\r\n"
            "Opacidade=0\r\nDll=Full.dll\r\nTabela=Tab\\lim.htm\r\nXmlConfig=conf.xml\r\n"
            "[PreInsp]\r\nExibir=0\r\nAcao=1\r\n[Inspecao]\r\nExibir=1\r\nAcao=0\r\n"
            "[NodesConf]\r\nCarro=1\r\nMoto = 2\r\n");
  WriteText(root + "/data/Normas/Bare/Geral/Geral.ini", "[Geral]\r\n");
  // This folder has a Geral directory and a fuel file but no Geral.ini, and that file is what
  // makes a folder a regulation.
  WriteText(root + "/data/Normas/NoIni/Geral/Combustiveis.ini", "[1]\r\nDescricaoPT=A\r\n");

  const auto normas = LerNormas(root, root + "\\data\\Normas", "EN");
  ASSERT_EQ(normas.size(), 2u);  // sorted by name: Bare, Full; NoIni is no regulation
  const auto& bare = normas[0];
  const auto& full = normas[1];

  EXPECT_EQ(full.Diretorio, root + "\\data\\Normas\\Full");
  EXPECT_EQ(full.DiretorioRelativo, "\\data\\Normas\\Full");
  EXPECT_EQ(full.Descricao, "Full");
  EXPECT_EQ(full.Extra, "e");
  EXPECT_EQ(full.Versao, "2.1");
  EXPECT_EQ(full.Pais, "BR");
  EXPECT_TRUE(full.eqK7);
  EXPECT_FALSE(full.eqOpacimetro);
  // Three file entries, three rules: Dll is placed under the installation's library folder, Tabela
  // under the regulation's own folder, and XmlConfig stays as written.
  EXPECT_EQ(full.Dll, root + "\\library\\Full.dll");
  EXPECT_EQ(full.Tabela, full.Diretorio + "\\Tab\\lim.htm");
  EXPECT_EQ(full.XmlConfig, "conf.xml");
  EXPECT_FALSE(full.PreInsp.Exibir);
  EXPECT_EQ(full.PreInsp.Acao, TAcaoInspecao::insReprovar);
  EXPECT_EQ(full.Insp.Acao, TAcaoInspecao::insRejeitar);
  EXPECT_EQ(full.Parametros[2], full.Diretorio + "\\Geral\\ParamsOpa.ini");
  // The lines are kept raw and in file order, so the spaces in "Moto = 2" survive.
  EXPECT_EQ(full.NodesConf, (std::vector<std::string>{"Carro=1", "Moto = 2"}));

  EXPECT_EQ(bare.Descricao, "");
  EXPECT_FALSE(bare.eqK7);
  EXPECT_FALSE(bare.eqOpacimetro);
  EXPECT_EQ(bare.Dll, root + "\\library\\");  // no plug-in can be loaded from it
  EXPECT_TRUE(bare.PreInsp.Exibir);
  // The defaults differ: a missing Acao means insRejeitar (0) for the pre-inspection but
  // insReprovar (1) for the inspection.
  EXPECT_EQ(bare.PreInsp.Acao, TAcaoInspecao::insRejeitar);
  EXPECT_TRUE(bare.Insp.Exibir);
  EXPECT_EQ(bare.Insp.Acao, TAcaoInspecao::insReprovar);
  EXPECT_TRUE(bare.NodesConf.empty());
  EXPECT_TRUE(bare.XmlPreInspecaoCarro.empty());
}

TEST(Listings, StoredFormWithOrWithoutTrailingSeparator) {
  TempDir dir;
  const std::string root = dir.Path();
  WriteText(root + "/A/b/f1.txt", "");
  WriteText(root + "/A/.hidden", "");
  WriteText(root + "/A/c/d/f2.txt", "");
  WriteText(root + "/A/top.txt", "");
  // The folder was created as "A" but is asked for as "a": the lookup ignores case, and the
  // results begin with the caller's spelling.
  const std::string a = root + "\\a";
  // Direct subfolders alone are returned, so c\d does not appear.
  EXPECT_EQ(fumetra::paths::ListaDiretorios(a), (std::vector<std::string>{a + "\\b", a + "\\c"}));
  EXPECT_EQ(fumetra::paths::ListaDiretorios(a + "\\"), fumetra::paths::ListaDiretorios(a));
  EXPECT_TRUE(fumetra::paths::ListaDiretorios(a + "\\b").empty());
  EXPECT_EQ(fumetra::paths::ListaArquivos(a, false), (std::vector<std::string>{a + "\\.hidden", a + "\\top.txt"}));
  // A folder's own files come before those of its subfolders, which is why top.txt precedes
  // b\f1.txt. Names starting with a dot are listed too.
  EXPECT_EQ(fumetra::paths::ListaArquivos(a, true),
            (std::vector<std::string>{a + "\\.hidden", a + "\\top.txt", a + "\\b\\f1.txt", a + "\\c\\d\\f2.txt"}));
  // A missing folder gives an empty list, so callers cannot tell it from an empty one.
  EXPECT_TRUE(fumetra::paths::ListaArquivos(root + "\\missing", true).empty());
}

}  // namespace
