/*
 * Checks reading, rewriting and refusing INI content, mostly through IniFile and the bytes it
 * leaves on disk. The fixture tests share one sample, written anew for each test, while the others
 * build small files in a temporary folder. Names match without regard to case and the first match
 * wins; a value that is missing or does not parse gives the caller's default. Writes are compared
 * byte for byte, because they must leave unrelated lines alone, and a refused or failed write must
 * leave the previous file whole. The fault hook is global state, so the test that sets it also
 * clears it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fs/file_io.h"
#include "ini/ini_file.h"
#include "support/temp_tree.h"

using fumetra::ini::IniFile;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

namespace {

// Order matters in this sample. The repeated Equipamento=9 and the later [geral] with 7 are there
// to lose against the first value, 2. The text ends with a line end, so a test can append a
// section to the expected text directly.
const char* kSample =
    "; station options\r\n"
    "[Geral]\r\n"
    "  Equipamento = 2  \r\n"
    "Nome=\"  quoted  \"\r\n"
    "Single='x'\r\n"
    "Mismatch=\"x'\r\n"
    "Vazio=\r\n"
    "Equipamento=9\r\n"
    "[reconhecer]\r\n"
    "\\K7=1\r\n"
    "\\Opa=0\r\n"
    "[Equip_\\K7]\r\n"
    "PEF=123\r\n"
    "[geral]\r\n"
    "Equipamento=7\r\n"
    "[SemChaves]\r\n"
    "; only a comment\r\n"
    "[Numeros]\r\n"
    "Int=42\r\n"
    "Neg=-17\r\n"
    "Hex1=$1F\r\n"
    "Hex2=0x10\r\n"
    "Bad=12abc\r\n"
    "Big=2147483648\r\n"
    "BoolTrue=true\r\n"
    "BoolTwo=2\r\n"
    "Real=1,5\r\n"
    "RealPoint=1.5\r\n"
    "RealExp=2,5E3\r\n";

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteText(path, kSample); }
  // Has to be declared before path: members are initialized in declaration order, and path is
  // built from dir.
  TempDir dir;
  std::string path = dir / "opcoes.ini";
};

TEST_F(IniFileTest, ReadsStringsWithProfileRules) {
  IniFile ini(path);
  struct Case { const char* section; const char* key; const char* expected; };
  const Case cases[] = {
      {"Geral", "Equipamento", "2"},         // trimmed, first occurrence of key
      {"GERAL", "equipamento", "2"},         // case-insensitive; the first [Geral] wins over [geral]
      {"Geral", "Nome", "  quoted  "},       // one pair of quotes stripped, inner blanks kept
      {"Geral", "Single", "x"},
      {"Geral", "Mismatch", "\"x'"},         // mismatched quotes stay
      {"Geral", "Vazio", ""},                // present and empty reads empty, not the default
      {"Geral", "Missing", "dflt"},
      {"Nada", "Equipamento", "dflt"},
      {"reconhecer", "\\k7", "1"},           // names may hold a backslash
      {"equip_\\k7", "pef", "123"},
  };
  for (const Case& c : cases) {
    // "dflt" appears nowhere in the sample, so getting it back proves that the key was not found.
    EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
  }
}

TEST_F(IniFileTest, NumbersAndBooleansFallBackWhenUnparsable) {
  IniFile ini(path);
  struct Case { const char* key; int32_t expected; };
  // Both hexadecimal prefixes are read: $1F is 16 + 15 = 31 and 0x10 is 16. Big is one above the
  // largest int32_t, so it gives the default instead of wrapping round.
  const Case ints[] = {{"Int", 42}, {"Neg", -17}, {"Hex1", 31}, {"Hex2", 16}, {"Bad", -1}, {"Big", -1}, {"Missing", -1}};
  for (const Case& c : ints) EXPECT_EQ(ini.ReadInteger("Numeros", c.key, -1), c.expected) << c.key;

  // Any integer other than zero counts as true here, not just 1.
  EXPECT_TRUE(ini.ReadBool("Numeros", "BoolTwo", false));
  EXPECT_FALSE(ini.ReadBool("Numeros", "BoolTrue", false));  // "true" is no integer: the default
  EXPECT_TRUE(ini.ReadBool("Numeros", "BoolTrue", true));
  EXPECT_FALSE(ini.ReadBool("reconhecer", "\\Opa", true));

  EXPECT_DOUBLE_EQ(ini.ReadFloat("Numeros", "Real", 0), 1.5);
  // The default of -9 differs from 1.5, so the result shows that the text was rejected and not
  // read.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Numeros", "RealPoint", -9), -9);  // a decimal point is not a real here
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Numeros", "RealExp", 0), 2500);
}

TEST_F(IniFileTest, ListsSectionsKeysAndRawLines) {
  IniFile ini(path);
  // Both [Geral] and [geral] are listed, in file order and with their own spelling; only lookups
  // treat them as the same name.
  const std::vector<std::string> sections{"Geral", "reconhecer", "Equip_\\K7", "geral", "SemChaves", "Numeros"};
  EXPECT_EQ(ini.ReadSections(), sections);
  const std::vector<std::string> keys{"Equipamento", "Nome", "Single", "Mismatch", "Vazio", "Equipamento"};
  // Even with the exact spelling of the later section, the first [Geral] answers. Its repeated key
  // is listed twice, and nothing from the second section is merged in.
  EXPECT_EQ(ini.ReadSection("geral"), keys);
  EXPECT_EQ(ini.ReadSectionLines("reconhecer"), (std::vector<std::string>{"\\K7=1", "\\Opa=0"}));
  EXPECT_TRUE(ini.SectionExists("Numeros"));
  EXPECT_FALSE(ini.SectionExists("SemChaves"));  // a section without keys does not count
  EXPECT_FALSE(ini.SectionExists("Nada"));
}

TEST_F(IniFileTest, WriteReplacesInPlaceAndKeepsEveryOtherLineByteForByte) {
  IniFile ini(path);
  ASSERT_TRUE(ini.WriteString("GERAL", "equipamento", "1"));
  std::string expected = kSample;
  // The 19 characters are the whole old line without its line end. Everything up to the equals
  // sign survives, including the indent and the file's own spelling of the key; everything after
  // it is replaced, so the blanks around the old value go.
  expected.replace(expected.find("  Equipamento = 2  "), 19, "  Equipamento =1");
  EXPECT_EQ(ReadText(path), expected);

  ASSERT_TRUE(ini.WriteInteger("reconhecer", "Novo", 5));  // a new key goes to the end of its section
  expected.insert(expected.find("[Equip_\\K7]"), "Novo=5\r\n");
  EXPECT_EQ(ReadText(path), expected);

  ASSERT_TRUE(ini.WriteBool("Nova", "Flag", true));  // a new section goes to the end of the file
  expected += "[Nova]\r\nFlag=1\r\n";
  EXPECT_EQ(ReadText(path), expected);

  // The sum is 0.30000000000000004 as a double; the stored text is rounded to "0,3", with the
  // decimal comma that ReadFloat expects.
  ASSERT_TRUE(ini.WriteFloat("Nova", "Real", 0.1 + 0.2));
  EXPECT_EQ(ini.ReadString("Nova", "Real", ""), "0,3");
}

TEST(IniFileWrite, CreatesFileAndAddsLineEndToUnterminatedLastLine) {
  TempDir dir;
  IniFile fresh(dir / "new.ini");
  ASSERT_TRUE(fresh.WriteString("S", "K", "V"));
  EXPECT_EQ(ReadText(dir / "new.ini"), "[S]\r\nK=V\r\n");

  // The existing LF stays as it is. Only the end added to the unterminated X=1 and the new line
  // use CRLF, so the file may end up with mixed line ends.
  WriteText(dir / "lf.ini", "[A]\nX=1");
  IniFile lf(dir / "lf.ini");
  ASSERT_TRUE(lf.WriteString("A", "Y", "2"));
  EXPECT_EQ(ReadText(dir / "lf.ini"), "[A]\nX=1\r\nY=2\r\n");
}

TEST(IniFileWrite, EraseSectionAndDeleteKey) {
  TempDir dir;
  WriteText(dir / "f.ini", "[A]\r\nX=1\r\nY=2\r\n[Combustiveis]\r\n1=1\r\n2=2\r\n[B]\r\nZ=3\r\n");
  IniFile ini(dir / "f.ini");
  // Erasing takes the header together with its keys, and the following [B] closes up to what came
  // before.
  ASSERT_TRUE(ini.EraseSection("combustiveis"));
  ASSERT_TRUE(ini.DeleteKey("A", "x"));
  EXPECT_EQ(ReadText(dir / "f.ini"), "[A]\r\nY=2\r\n[B]\r\nZ=3\r\n");
}

TEST(IniFileWrite, RefusesLineBreaksAndKeepsOtherCharacters) {
  TempDir dir;
  IniFile ini(dir / "f.ini");
  EXPECT_FALSE(ini.WriteString("S", "K", "two\r\nlines"));
  EXPECT_FALSE(ini.WriteString("S", "K", "lf\nonly"));
  // The refusal comes before anything touches the disk: not even an empty file is created.
  EXPECT_FALSE(fumetra::fs::FileExists(dir / "f.ini"));
  const std::string marked = "linha 1\xC2\xA4linha 2";  // U+00A4 is the stored line-break mark
  ASSERT_TRUE(ini.WriteString("S", "K", marked));
  EXPECT_EQ(ini.ReadString("S", "K", ""), marked);
}

// A key line beginning with '[' would read as a section header and take the keys below it away
// from their section; one beginning with ';' would be a comment. Both are refused, as are names
// with the characters that end them; the file stays as it was.
TEST(IniFileWrite, RefusesNamesThatWouldNotReadBack) {
  TempDir dir;
  const std::string before = "[S]\r\nA=1\r\nB=2\r\n";
  WriteText(dir / "f.ini", before);
  IniFile ini(dir / "f.ini");
  // Leading blanks do not help "  [T]", since they are trimmed on reading. "K=V" would read back
  // as key K, and "S]" would end the header early.
  const struct {
    const char* section;
    const char* key;
  } refused[] = {{"S", "[T"}, {"S", "  [T]"}, {"S", ";note"}, {"S", "K=V"}, {"S]", "K"}, {"S\nT", "K"}};
  for (const auto& c : refused) {
    EXPECT_FALSE(ini.WriteString(c.section, c.key, "x")) << c.section << " / " << c.key;
    // The same names are refused by the document in memory, where a refused SetValue must not
    // leave a half-made change such as a new empty section.
    fumetra::ini::IniDocument doc(before);
    EXPECT_FALSE(doc.SetValue(c.section, c.key, "x"));
    EXPECT_EQ(doc.Serialize(), before);
  }
  EXPECT_EQ(ReadText(dir / "f.ini"), before);
  // Brackets and semicolons are harmful only at the start of a key, so this one is accepted and
  // reads back.
  ASSERT_TRUE(ini.WriteString("S", "K[1];x", "y"));
  EXPECT_EQ(ini.ReadString("S", "K[1];x", ""), "y");
  EXPECT_EQ(ini.ReadString("S", "B", ""), "2");
}

TEST(IniFileWrite, SeveralKeysInOneReplacementOrNoneAtAll) {
  TempDir dir;
  WriteText(dir / "f.ini", "[S]\r\nA=old\r\n");
  IniFile ini(dir / "f.ini");
  // Pairs apply in order: "a" replaces the value of the existing A and keeps its spelling, and the
  // second B overwrites the first in place, so B=3 stays ahead of C.
  ASSERT_TRUE(ini.WriteStrings("S", {{"B", "1"}, {"a", "new"}, {"C", "2"}, {"B", "3"}}));
  EXPECT_EQ(ReadText(dir / "f.ini"), "[S]\r\nA=new\r\nB=3\r\nC=2\r\n");
  // X is valid in both calls, yet it must not be written when its companion is refused.
  EXPECT_FALSE(ini.WriteStrings("T", {{"X", "1"}, {"Y", "two\nlines"}}));
  EXPECT_FALSE(ini.WriteStrings("T", {{"X", "1"}, {"Y=", "1"}}));
  EXPECT_FALSE(ini.SectionExists("T"));
}

TEST(IniFileEncoding, Windows1252FileReadsAndIsRewrittenInUtf8) {
  TempDir dir;
  // In Windows-1252 the byte EA is ê and F1 is ñ; standing alone before a letter, neither is valid
  // UTF-8. Writing one key converts the whole file, so Outro changes its bytes as well.
  WriteText(dir / "old.ini", "[regional]\r\nidioma=Portugu\xEAs\r\nOutro=Espa\xF1ol\r\n");
  IniFile ini(dir / "old.ini");
  EXPECT_EQ(ini.ReadString("regional", "idioma", ""), "Portugu\xC3\xAAs");
  ASSERT_TRUE(ini.WriteString("regional", "Altitude", "0"));
  EXPECT_EQ(ReadText(dir / "old.ini"), "[regional]\r\nidioma=Portugu\xC3\xAAs\r\nOutro=Espa\xC3\xB1ol\r\nAltitude=0\r\n");
}

TEST(IniFileFailure, InjectedFailureLeavesOldFileAndNoTemporary) {
  using fumetra::fs::WriteStep;
  // SyncFolder is left out because it follows the rename: by then the new content is in place and
  // the old file could not be expected.
  for (const WriteStep step : {WriteStep::CreateTemporary, WriteStep::WriteData, WriteStep::Flush, WriteStep::Rename}) {
    TempDir dir;
    WriteText(dir / "f.ini", "[S]\r\nK=old\r\n");
    // Returning false makes the chosen step fail; every other step goes ahead.
    fumetra::fs::SetWriteFaultHookForTests([step](WriteStep s, const std::string&) { return s != step; });
    EXPECT_FALSE(IniFile(dir / "f.ini").WriteString("S", "K", "new"));
    fumetra::fs::SetWriteFaultHookForTests(nullptr);
    EXPECT_EQ(ReadText(dir / "f.ini"), "[S]\r\nK=old\r\n");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
    // The one entry allowed is f.ini itself.
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
  }
}

TEST(IniFileFailure, FolderThatIsARegularFileReportsFailure) {
  TempDir dir;
  WriteText(dir / "plain", "not a folder");
  EXPECT_FALSE(IniFile(dir / "plain/f.ini").WriteString("S", "K", "V"));
  // Reading through the impossible path is no error either; it behaves like a missing file and
  // gives the default.
  EXPECT_EQ(IniFile(dir / "plain/f.ini").ReadString("S", "K", "dflt"), "dflt");
}

TEST(IniFileWrite, KeepsFileMode) {
  TempDir dir;
  WriteText(dir / "f.ini", "[S]\r\n");
  ::chmod((dir / "f.ini").c_str(), 0600);
  // The write replaces the file by a new one, so the mode has to be carried over or 0600 would be
  // lost.
  ASSERT_TRUE(IniFile(dir / "f.ini").WriteString("S", "K", "V"));
  struct stat st {};
  ASSERT_EQ(::stat((dir / "f.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(IniFileRead, LargeFileHasNoSizeLimit) {
  TempDir dir;
  std::string big;
  for (int i = 0; i < 5000; ++i) big += "[Entrada " + std::to_string(i) + "]\r\nvalor=" + std::string(40, 'x') + "\r\n";
  WriteText(dir / "log.ini", big);
  IniFile ini(dir / "log.ini");
  EXPECT_EQ(ini.ReadSections().size(), 5000u);
  // The text is about 319,000 bytes, and this value is in its last section, so a read cut short
  // anywhere would be noticed.
  EXPECT_EQ(ini.ReadString("Entrada 4999", "valor", ""), std::string(40, 'x'));
}

}  // namespace
