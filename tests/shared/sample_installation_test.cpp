/*
 * Reads the staged sample installation through the same path resolver and INI reader for every
 * file, and pins the values and folders expected in it. The first test only reads the stage; the
 * second works on its own copy, because it deletes files to see the defaults come back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "support/temp_tree.h"

using fumetra::ini::IniFile;
using fumetra::paths::ResolveIn;

namespace {

TEST(SampleInstallation, StagedTreeReadsWithTheExpectedValues) {
  const std::string stage = fumetra::testing::StageDir();
  const IniFile options(ResolveIn(stage, "\\data\\conf\\res_opcoes.ini"));
  EXPECT_EQ(options.ReadString("regional", "idioma", ""), "Portugu\xC3\xAAs");
  EXPECT_EQ(options.ReadString("norma", "diretorio_relativo", ""), "\\data\\Normas\\Cendoro");
  EXPECT_EQ(options.ReadInteger("Geral", "Equipamento", 0), 1);
  EXPECT_TRUE(options.ReadBool("reconhecer", "\\K7", false));
  EXPECT_TRUE(options.ReadBool("reconhecer", "\\Opa", false));

  // Spelled in lower case although the option above says Normas and Cendoro, so the lookup must
  // not depend on case.
  const IniFile fuels(ResolveIn(stage, "\\data\\normas\\cendoro\\geral\\combustiveis.ini"));
  for (const char* language : {"DescricaoPT", "DescricaoEN", "DescricaoES"}) {
    for (const char* section : {"1", "2", "3", "4"}) EXPECT_FALSE(fuels.ReadString(section, language, "").empty());
  }
  EXPECT_EQ(fuels.ReadString("4", "DescricaoPT", ""), "Diesel");
  EXPECT_EQ(fuels.ReadString("4", "TipoVei", ""), "2");  // offered to diesel vehicles only
  // Section 5 does not exist: the sample has four fuels, numbered from 1.
  EXPECT_TRUE(fuels.ReadString("5", "DescricaoPT", "").empty());

  const IniFile equipment(ResolveIn(stage, "\\data\\conf\\equipamento.ini"));
  EXPECT_EQ(equipment.ReadInteger("Equipamento_K7", "fTimePurga", 0), 15000);
  for (const char* folder : {"data/personal", "data/Resultados", "bin/library_opa", "library", "k7/data/cont_simples", "opa/data/cont_simples"}) {
    EXPECT_TRUE(std::filesystem::is_directory(stage + "/" + folder)) << folder;
  }
  EXPECT_TRUE(std::filesystem::is_empty(stage + "/data/Resultados"));
}

TEST(SampleInstallation, MissingFilesAndSectionsGiveDefaults) {
  fumetra::testing::TempDir dir;
  // Deleting from the stage itself would break the test that reads it.
  const std::string root = fumetra::testing::CopyStage(dir);
  std::filesystem::remove(root + "/data/conf/res_opcoes.ini");
  const IniFile options(ResolveIn(root, "\\data\\conf\\res_opcoes.ini"));
  EXPECT_EQ(options.ReadString("regional", "idioma", ""), "");
  EXPECT_EQ(options.ReadInteger("Geral", "Equipamento", 0), 0);
  // The default is true here, so a reader that gave false for a missing file would be noticed.
  EXPECT_TRUE(options.ReadBool("reconhecer", "\\K7", true));
  std::filesystem::remove_all(root + "/data/Normas");
  // A folder that is gone lists as empty instead of throwing.
  EXPECT_TRUE(fumetra::paths::ListFolders(ResolveIn(root, "\\data\\Normas")).empty());
}

}  // namespace
