/*
 * Exercises the small system helpers: version text read from a program file, system and user
 * names, installation folders and drives, and file renaming. Pure conversions run over tables of
 * inputs and expected texts, while calls that ask the machine are checked only for what holds on
 * the machines the tests run on. Tests that write files do so in a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/conf_geral.h"
#include "fs/rename_file.h"
#include "paths/drive.h"
#include "paths/installation.h"
#include "support/temp_tree.h"
#include "system/file_version.h"
#include "system/user_names.h"
#include "system/windows_version.h"

using namespace fumetra::system;
using fumetra::testing::ReadText;
using fumetra::testing::StageDir;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

namespace {

TEST(FileVersion, TextOfMajorMinorAndRelease) {
  struct Case { VersaoArquivo versao; const char* texto; };
  // Minor and release are joined without a separator after the point, and the fourth number is
  // dropped: {1, 0, 12, 3} gives "1." + "0" + "12".
  const Case cases[] = {
      {{2, 1, 5, 0}, "2.15"}, {{1, 0, 12, 3}, "1.012"}, {{3, 0, 0, 7}, "3.00"}, {{10, 20, 30, 40}, "10.2030"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextoVersao(c.versao), c.texto);
}

TEST(FileVersion, ReadFromTheFileWithoutLoadingIt) {
  const auto versao = LerVersaoArquivo(StageDir() + "/bin/Fumetra");
  ASSERT_TRUE(versao.has_value());
  EXPECT_EQ(GetVersaoArquivo(StageDir() + "/bin/Fumetra"), TextoVersao(*versao));
  EXPECT_EQ(GetVersaoArquivo(StageDir() + "/bin/Fumetra"), "2.15");

  // The configuration gets its version from the program in the installation folder, so the folder
  // must be set first.
  fumetra::config::TConfGeral conf;
  conf.SetDirInstalacao(StageDir());
  EXPECT_EQ(conf.VersaoSoftware(), "2.15");

  TempDir dir;
  WriteText(dir / "text.txt", "no version here");
  // The literal is split because E is a hexadecimal digit and would be taken into the \x7f escape.
  // The file holds the four ELF magic bytes and no header after them.
  WriteText(dir / "short.elf", "\x7f" "ELF");
  EXPECT_EQ(GetVersaoArquivo(dir / "text.txt"), "");
  EXPECT_EQ(GetVersaoArquivo(dir / "short.elf"), "");
  EXPECT_EQ(GetVersaoArquivo(dir / "missing"), "");
  // A complete program that carries no version also gives an empty text, like the damaged and
  // missing files.
  EXPECT_EQ(GetVersaoArquivo("/bin/sh"), "");
}

TEST(WindowsVersion, NumberOfACurrentSystemAndNamesOfTheOlderOnes) {
  EXPECT_EQ(NumeroVersaoWindows(), 100);
  struct Case { int numero; const char* nome; };
  // Major and minor version form one number, so 5.1 is 51. From 100 on the second argument is
  // returned as the name.
  const Case cases[] = {
      {30, "Windows CE"}, {41, "Windows 98"}, {49, "Windows ME"}, {50, "Windows 2000"}, {51, "Windows XP"},
      {60, "Windows Vista"}, {61, "Windows Seven"}, {62, "Windows Eight"}, {100, "Linux 6.1"}, {130, "Linux 6.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(NomeDaVersao(c.numero, "Linux 6.1"), c.nome) << c.numero;
  EXPECT_EQ(NomeVersaoWindows(), NomeSistema());
  EXPECT_FALSE(NomeSistema().empty());
}

TEST(UserNames, CutAtZeroAndToTheLimit) {
  struct Case { std::string in; size_t max; std::string out; };
  // The second input is built with its length, since a plain literal would already end at the
  // zero. In the third, seven characters take nine bytes, because two of them need two bytes each.
  const Case cases[] = {
      {"workshop-station-01", 15, "workshop-statio"},
      {std::string("abc\0def", 7), 15, "abc"},
      {"esta\xC3\xA7\xC3\xA3o-de-inspe\xC3\xA7\xC3\xA3o", 7, "esta\xC3\xA7\xC3\xA3o"},  // characters, not bytes
      {"", 15, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CortaNome(c.in, c.max), c.out);
  // The limit is 15 characters, and a UTF-8 character takes at most four bytes.
  EXPECT_LE(GetNomeComputador().size(), 15u * 4);
  EXPECT_FALSE(GetNomeComputador().empty());
  EXPECT_FALSE(GetNomeUsuario().empty());
}

TEST(InstallationFolders, ProductBaseAndDrive) {
  struct Base { const char* exe; const char* base; };
  // The base is the folder that holds the product's title folder; without that title in the path
  // it is empty.
  const Base bases[] = {
      {"C:\\Apps\\Fumetra Central\\bin", "C:\\Apps"},
      {"/opt/apps/Fumetra Central/bin", "/opt/apps"},
      {"/opt/apps/fumetra central/bin", ""},  // the title is matched exactly
      {"/opt/station/bin", ""},
  };
  for (const Base& b : bases) EXPECT_EQ(fumetra::paths::BaseProdutoDe(b.exe), b.base) << b.exe;
  EXPECT_EQ(fumetra::paths::GetDirImagens(), fumetra::paths::GetDirInstalacao() + "\\imgs");

  struct Drive { const char* pasta; const char* unidade; };
  const Drive drives[] = {
      {"D:\\Station", "D:"},
      {"d:", "d:"},
      {"\\\\server\\share\\Station", "\\\\server\\share"},
      {"/", ""},
      {"relative", ""},
      // A native folder is its own drive, whatever file system it lies on.
      {"/home/posto/Fumetra Central", "/home/posto/Fumetra Central"},
      {"/home/posto/Fumetra Central//", "/home/posto/Fumetra Central"},
  };
  for (const Drive& d : drives) EXPECT_EQ(fumetra::paths::UnidadeDe(d.pasta), d.unidade) << d.pasta;
}

TEST(RenomeiaArquivo, MovesFilesOnlyAndReplacesTheTarget) {
  TempDir dir;
  WriteText(dir / "a.txt", "A");
  WriteText(dir / "b.txt", "B");
  WriteText(dir / "folder/x.txt", "");
  EXPECT_TRUE(fumetra::fs::RenomeiaArquivo(dir / "a.txt", dir / "b.txt"));
  EXPECT_EQ(ReadText(dir / "b.txt"), "A");
  EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
  // The first move took a.txt away, so there is no source left.
  EXPECT_FALSE(fumetra::fs::RenomeiaArquivo(dir / "a.txt", dir / "c.txt"));
  EXPECT_FALSE(fumetra::fs::RenomeiaArquivo(dir / "folder", dir / "moved"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  // The target's folder is not created, and the failed move must leave the source with its
  // content.
  EXPECT_FALSE(fumetra::fs::RenomeiaArquivo(dir / "b.txt", dir / "missing/c.txt"));
  EXPECT_EQ(ReadText(dir / "b.txt"), "A");
}

}  // namespace
