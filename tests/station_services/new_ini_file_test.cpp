/*
 * Runs TNewIniFile on real files, each test in its own temporary directory: multi-line values
 * packed into one line, searches by section name or value, and the limit on listed sections.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini/new_ini_file.h"
#include "support/temp_tree.h"

namespace {

using fumetra::services::TNewIniFile;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;
using Lines = std::vector<std::string>;

TEST(NewIniFile, MultiLineValuesStoredOnOneLine) {
  TempDir dir;
  const TNewIniFile ini(dir / "f.ini");
  ASSERT_TRUE(ini.WriteText("S", "Texto", "linha 1\r\nlinha 2"));
  ASSERT_TRUE(ini.WriteText("S", "Solto", "lf\nsó\rcr"));
  ASSERT_TRUE(ini.WriteLines("S", "Lista", {"x", "", "y"}));
  // CRLF, lone LF and lone CR are stored as the same mark, so the file does not record which one
  // was written. WriteLines also ends the last item with a mark, which ReadLines does not turn
  // into an extra empty line.
  EXPECT_EQ(ReadText(dir / "f.ini"), "[S]\r\nTexto=linha 1>||<linha 2\r\nSolto=lf>||<só>||<cr\r\nLista=x>||<>||<y>||<\r\n");
  EXPECT_EQ(ini.ReadText("S", "Texto"), "linha 1\r\nlinha 2");
  EXPECT_EQ(ini.ReadLines("S", "Texto"), (Lines{"linha 1", "linha 2"}));
  EXPECT_EQ(ini.ReadLines("S", "Lista"), (Lines{"x", "", "y"}));
  EXPECT_EQ(ini.ReadLines("S", "Ausente"), Lines{});
}

TEST(NewIniFile, SearchesBySectionNameAndByValue) {
  TempDir dir;
  WriteText(dir / "f.ini",
            "[Geral]\r\nEquip=K7\r\n[Equipamento_K7]\r\nPorta=COM1\r\nEquip=K7\r\n[Equipamento_Opa]\r\nequip=opa\r\n"
            "[Outro]\r\nEquip=k7\r\n");
  const TNewIniFile ini(dir / "f.ini");
  // "%" matches every section; other text matches anywhere in the name, and the flag makes case
  // count.
  EXPECT_EQ(ini.BuscaChave("%", false), (Lines{"Geral", "Equipamento_K7", "Equipamento_Opa", "Outro"}));
  EXPECT_EQ(ini.BuscaChave("equip", false), (Lines{"Equipamento_K7", "Equipamento_Opa"}));
  EXPECT_EQ(ini.BuscaChave("equip", true), Lines{});
  EXPECT_EQ(ini.BuscaChave("_K7", true), Lines{"Equipamento_K7"});
  // The key name ignores case but the value does not, so k7 in Outro is no match.
  EXPECT_EQ(ini.Busca("EQUIP", "K7"), (Lines{"Geral", "Equipamento_K7"}));
  EXPECT_EQ(ini.Busca("Porta", "COM2"), Lines{});
}

TEST(NewIniFile, KeyValuesOfASectionInFileOrder) {
  TempDir dir;
  WriteText(dir / "f.ini", "[A]\r\nz=3\r\n; nota\r\na=1\r\nZ=9\r\nm=\"2\"\r\n[B]\r\nx=0\r\n");
  const TNewIniFile ini(dir / "f.ini");
  // Key names ignore case, so Z reads z's 3, not 9.
  EXPECT_EQ(ini.LerValoresChave("a"), (Lines{"3", "1", "3", "2"}));  // a repeated key reads its first value
  EXPECT_EQ(ini.LerValoresChave("C"), Lines{});
}

TEST(NewIniFile, SectionListHoldsWhatA64KiBNameBufferHolds) {
  TempDir dir;
  std::string content;
  for (int i = 0; i < 3000; ++i) {
    // Only three digits are kept, so each name occurs three times and repeats are counted.
    const std::string n = std::to_string(100000 + i);
    content += "[Secao de trinta caracteres " + n.substr(n.size() - 3) + "]\r\nk=v\r\n";  // 30-character names
  }
  WriteText(dir / "f.ini", content);
  const TNewIniFile ini(dir / "f.ini");
  // Each name takes 31 bytes with its terminator and one byte ends the list: 65535 / 31 = 2114.
  EXPECT_EQ(ini.ReadSections().size(), (65536u - 1) / 31);
  EXPECT_EQ(ini.IniFile::ReadSections().size(), 3000u);
}

}  // namespace
