// Data packets that hold references to characters XML cannot carry, or two fields of one name:
// what is read is valid UTF-8, what is written reads back the same way, codes keep verifying.
#include <gtest/gtest.h>

#include <string>

#include "datapacket/character_references.h"
#include "datapacket/data_packet.h"
#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "integrity/record_ck.h"
#include "results_test_support.h"
#include "support/temp_tree.h"
#include "text/encoding.h"

using namespace fumetra::datapacket;
using fumetra::integrity::GravaCK;
using fumetra::integrity::VerificaCK;
using fumetra::testing::Quoted;
using fumetra::testing::ReadText;
using fumetra::testing::RunsClean;
using fumetra::testing::TempDir;
using fumetra::testing::ToolInstalled;
using fumetra::testing::WriteText;

namespace {

const std::string kFffd = "\xEF\xBF\xBD";

// An index-like packet: two records with accented texts; `ref` stands in a value of the first
// record and in a text node between the rows.
std::string IndexWith(const std::string& ref) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
         "<FIELD attrname=\"cod\" fieldtype=\"i4\"/>"
         "<FIELD attrname=\"placa\" fieldtype=\"string.uni\" WIDTH=\"40\"/>"
         "<FIELD attrname=\"proprietario\" fieldtype=\"string.uni\" WIDTH=\"200\"/>"
         "<FIELD attrname=\"CK\" fieldtype=\"string\" WIDTH=\"8\"/>"
         "</FIELDS><PARAMS/></METADATA><ROWDATA>"
         "<ROW cod=\"1\" placa=\"ABC" + ref + "1234\" proprietario=\"João Conceição\"/>" + ref +
         "<ROW cod=\"2\" placa=\"XYZ9876\" proprietario=\"Sebastião Muñoz\"/>"
         "</ROWDATA></DATAPACKET>\n";
}

TEST(CharacterReferencesTest, OnlyReferencesToCharactersXmlCannotCarryAreReplaced) {
  struct Case {
    const char* text;
    const char* expected;  // nullptr: left as it is
  };
  const Case cases[] = {
      {"a&#xD800;b", "a&#xFFFD;b"},
      {"a&#xDFFF;b", "a&#xFFFD;b"},
      {"a&#x110000;b", "a&#xFFFD;b"},
      {"a&#4294967295;b", "a&#xFFFD;b"},
      {"a&#4294967361;b", "a&#xFFFD;b"},  // 2^32 + 65 would wrap around to 'A'
      {"a&#0;b&#1;c", "a&#xFFFD;b&#xFFFD;c"},
      {"&#xFFFE;&#65535;", "&#xFFFD;&#xFFFD;"},
      {"&#x10FFFF;&#xE000;&#9;&#10;&#13;&#65;&#xe9;", nullptr},
      {"&#; &#x; &#12 &#xZZ; &amp;#xD800;", nullptr},  // not references
      {"sem referências", nullptr},
  };
  for (const Case& c : cases) {
    const auto replaced = ReplaceInvalidCharacterReferences(c.text);
    if (c.expected == nullptr) {
      EXPECT_FALSE(replaced) << c.text;
    } else {
      ASSERT_TRUE(replaced) << c.text;
      EXPECT_EQ(*replaced, c.expected) << c.text;
    }
  }
}

// A stray reference anywhere in the index: the file reads as UTF-8 (the accents stay single), and
// after a save of each record its code verifies, and the file saved is valid UTF-8 and XML.
TEST(CharacterReferencesTest, IndexWithAStrayReferenceStaysUtf8AndEveryCodeVerifies) {
  for (const std::string ref : {"&#xD800;", "&#x110000;", "&#4294967295;"}) {
    SCOPED_TRACE(ref);
    TempDir dir;
    const std::string path = dir / "indice.xml";
    WriteText(path, IndexWith(ref));

    const DataPacket lido = LoadDataPacket(path);
    EXPECT_EQ(lido.Text(0, lido.FieldIndex("placa")), "ABC" + kFffd + "1234");
    EXPECT_EQ(lido.Text(0, lido.FieldIndex("proprietario")), "João Conceição");

    GravaCK(path, 1);
    GravaCK(path, 2);
    const std::string bytes = ReadText(path);
    EXPECT_TRUE(fumetra::text::IsValidUtf8(bytes));
    EXPECT_EQ(bytes.find("&#xD800;"), std::string::npos);
    EXPECT_TRUE(VerificaCK(path, 1));
    EXPECT_TRUE(VerificaCK(path, 2));

    // Read again (as the next start would): the same texts, the same verdicts.
    const DataPacket relido = LoadDataPacket(path);
    EXPECT_EQ(relido.Text(1, relido.FieldIndex("proprietario")), "Sebastião Muñoz");
    EXPECT_TRUE(VerificaCK(path, 1));
    ASSERT_TRUE(ToolInstalled("xmllint"));
    EXPECT_TRUE(RunsClean("xmllint --noout " + Quoted(path)));
  }
}

TEST(CharacterReferencesTest, ReferencesInFieldDefinitionsAndParametersAreReplacedToo) {
  TempDir dir;
  const std::string path = dir / "pacote.xml";
  WriteText(path,
            "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"cod\" fieldtype=\"i4\"/>"
            "<FIELD attrname=\"obs\" fieldtype=\"string\" WIDTH=\"20\" SUBTYPE=\"&#xD800;\"/></FIELDS>"
            "<PARAMS LCID=\"&#x110000;\">&#4294967295;</PARAMS></METADATA>"
            "<ROWDATA><ROW cod=\"1\" obs=\"&#0;\"/></ROWDATA></DATAPACKET>");
  const DataPacket packet = LoadDataPacket(path);
  EXPECT_EQ(packet.Fields()[1].subtype, kFffd);
  EXPECT_EQ(packet.Text(0, 1), kFffd);
  SaveDataPacket(packet, path);
  const std::string bytes = ReadText(path);
  EXPECT_TRUE(fumetra::text::IsValidUtf8(bytes));
  ASSERT_TRUE(ToolInstalled("xmllint"));
  EXPECT_TRUE(RunsClean("xmllint --noout " + Quoted(path)));
}

TEST(CharacterReferencesTest, APacketWithTwoFieldsOfOneNameIsRefused) {
  TempDir dir;
  const std::string path = dir / "geral.xml";
  for (const std::string segundo : {"CK", "ck"}) {
    WriteText(path, "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"cod\" fieldtype=\"i4\"/>"
                    "<FIELD attrname=\"CK\" fieldtype=\"string\" WIDTH=\"8\"/>"
                    "<FIELD attrname=\"" + segundo + "\" fieldtype=\"string\" WIDTH=\"8\"/>"
                    "</FIELDS></METADATA><ROWDATA><ROW cod=\"1\"/></ROWDATA></DATAPACKET>");
    try {
      LoadDataPacket(path);
      ADD_FAILURE() << "two fields named " << segundo << " loaded";
    } catch (const DataPacketError& e) {
      const std::string mensagem = e.what();
      EXPECT_NE(mensagem.find("Campo repetido no pacote de dados: " + segundo), std::string::npos) << mensagem;
      EXPECT_NE(mensagem.find(path), std::string::npos) << mensagem;
    }
  }
  DataPacket novo;
  novo.AddField("CK", "string", 8);
  EXPECT_THROW(novo.AddField("ck", "string", 8), DataPacketError);
}

}  // namespace
