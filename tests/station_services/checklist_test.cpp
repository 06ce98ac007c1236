/*
 * Checks the path of a checklist from its XML file through the ticked items to a section of an INI
 * file, and the helpers that shorten and colour its rows. CarregaChecklist picks the captions of
 * one language and throws on a missing or malformed file, whereas GravaChecklist reports failure
 * by its return value.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "checklist/checklist.h"
#include "ini/ini_file.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::services::checklist;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// Builds a form with the given number of items. The section_resp element supplies the INI section
// that the answers are saved under.
std::string Arquivo(int itens) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><checklist><form><section_resp>insp</section_resp>"
                    "<caption_PT>Inspeção</caption_PT><caption_EN>Inspection</caption_EN><itens>";
  for (int k = 1; k <= itens; ++k) {
    const std::string n = std::to_string(k);
    xml += "<item_" + n + "><caption_PT>Defeito " + n + "</caption_PT><caption_EN>Defect " + n + "</caption_EN></item_" +
           n + ">";
  }
  return xml + "</itens></form></checklist>";
}

TEST(Checklist, TickedItemsNumberedInListOrderReplacingTheSection) {
  TempDir dir;
  WriteText(dir / "insp.xml", Arquivo(5));
  // The old section holds Item_1 and Item_3, so a save that merely overwrote keys would leave
  // Item_3 behind.
  WriteText(dir / "resp.ini", "[insp]\r\nItem_1=antigo\r\nItem_3=antigo\r\n[outra]\r\nk=v\r\n");
  TChecklist lista = CarregaChecklist(dir / "insp.xml", "EN");
  EXPECT_EQ(lista.Secao, "insp");
  EXPECT_EQ(lista.Titulo, "Inspection");
  ASSERT_EQ(lista.Itens.size(), 5u);
  EXPECT_EQ(lista.Itens[4].Descricao, "Defect 5");
  lista.Itens[1].Selecionado = lista.Itens[4].Selecionado = true;
  ASSERT_TRUE(GravaChecklist(dir / "resp.ini", lista));
  // Items at index 1 and 4 are ticked and become Item_1 and Item_2: numbering follows the ticks,
  // not the place in the list. The rewritten section moves behind [outra], which stays untouched.
  EXPECT_EQ(ReadText(dir / "resp.ini"), "[outra]\r\nk=v\r\n[insp]\r\nItem_1=Defect 2\r\nItem_2=Defect 5\r\n");

  for (auto& item : lista.Itens) item.Selecionado = false;
  ASSERT_TRUE(GravaChecklist(dir / "resp.ini", lista));
  EXPECT_EQ(ReadText(dir / "resp.ini"), "[outra]\r\nk=v\r\n");  // nothing ticked: the section is gone
}

TEST(Checklist, MissingEmptyAndBrokenFiles) {
  TempDir dir;
  try {
    CarregaChecklist(dir / "nada.xml", "PT");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Arquivo não encontrado:\r" + dir / "nada.xml");
  }
  // Well-formed XML without a form is an empty checklist, not an error.
  WriteText(dir / "vazio.xml", "<checklist/>");
  const TChecklist vazio = CarregaChecklist(dir / "vazio.xml", "PT");
  EXPECT_TRUE(vazio.Itens.empty());
  EXPECT_EQ(vazio.Secao, "");
  WriteText(dir / "quebrado.xml", "<checklist><form>");
  EXPECT_THROW(CarregaChecklist(dir / "quebrado.xml", "PT"), std::runtime_error);
}

TEST(Checklist, ItemTextWithLineBreakStaysOnOneLine) {
  TempDir dir;
  TChecklist lista{"s", "t", {{"linha 1\nlinha 2", true}}};
  ASSERT_TRUE(GravaChecklist(dir / "r.ini", lista));
  // A raw line break would end the INI value after "linha 1", so it is stored as ¤.
  EXPECT_EQ(fumetra::ini::IniFile(dir / "r.ini").ReadString("s", "Item_1", ""), "linha 1¤linha 2");
  // A ] inside the name would close the section header early, so the save is refused.
  lista.Secao = "mal]formada";
  EXPECT_FALSE(GravaChecklist(dir / "r.ini", lista));
}

TEST(Checklist, ShortenedTextsAndRowColours) {
  // Stands in for a font in which each character is 10 wide. Bytes of the form 10xxxxxx continue a
  // UTF-8 character and are skipped, so the two bytes of "ã" count as 10, not 20.
  const auto dezPorLetra = [](std::string_view s) {
    int n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n * 10;
  };
  struct Caso {
    std::string texto;
    int coluna;
    std::string mostrado;
  };
  // The text has the column width less 50 to fill. Column 200 leaves 150, which 15 letters reach,
  // and " ..." marks the rest as cut. Column 40 leaves less than nothing, so only the dots remain,
  // while an empty text has nothing to cut and gets none.
  const std::vector<Caso> casos = {
      {"curto", 200, "curto"},                     // 50 < 150
      {"abcdefghijklmnopqrstuvwxyz", 200, "abcdefghijklmno ..."},
      {"abcdefghijklmnopqrstuvwxyz", 310, "abcdefghijklmnopqrstuvwxyz"},  // needs all 26 to reach 260
      {"açãoéíóúçãoéíóú", 150, "açãoéíóúçã ..."},  // counted in characters, not bytes
      {"abc", 40, " ..."},
      {"", 10, ""},
  };
  for (const Caso& caso : casos) EXPECT_EQ(TextoEncurtado(caso.texto, caso.coluna, dezPorLetra), caso.mostrado) << caso.texto;

  // With the second flag set, the first darkens each channel by 32 (240 to 208). With it clear,
  // the first turns white into grey, 255 to 204.
  EXPECT_EQ(CorLinha(true, true), (TCorRGB{208, 194, 147}));
  EXPECT_EQ(CorLinha(true, false), (TCorRGB{204, 204, 204}));
  EXPECT_EQ(CorLinha(false, true), (TCorRGB{240, 226, 179}));
  EXPECT_EQ(CorLinha(false, false), (TCorRGB{255, 255, 255}));
  EXPECT_EQ(SiglaChecklist("Español"), "ES");
  EXPECT_EQ(SiglaChecklist("Klingon"), "PT");
}

}  // namespace
