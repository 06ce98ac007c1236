/*
 * Exercises a packet of typed fields and rows in memory, its XML form, and the way back. Tests
 * build a packet with AddField and AppendRow plus the typed setters, or load a fixture. They then
 * compare what the getters, DisplayText and ToXml give before and after a save and a load. Fields
 * are addressed by position or through FieldIndex, rows by position, and row positions shift when
 * rows are deleted. Refused values and unreadable files must surface as DataPacketError. The
 * locale and the write-fault hook are process-wide state, so tests that change them keep the
 * change to a narrow stretch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "datapacket/data_packet.h"
#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "fs/file_io.h"
#include "results_test_support.h"
#include "support/temp_tree.h"
#include "text/encoding.h"

using namespace fumetra::datapacket;
using fumetra::testing::Quoted;
using fumetra::testing::ReadText;
using fumetra::testing::ResultsFixture;
using fumetra::testing::RunsClean;
using fumetra::testing::ScopedLocale;
using fumetra::testing::TempDir;
using fumetra::testing::ToolInstalled;
using fumetra::testing::WriteText;

namespace {

// A packet with the four field types the result files use.
DataPacket ResultLikePacket() {
  // The order of these calls fixes the field numbers that the tests use as literals: 0 cod, 1 co,
  // 2 placa, 3 info, 4 CK. A field added later by a test gets number 5, so inserting one here
  // would shift the meaning of those literals.
  DataPacket packet;
  packet.AddField("cod", "i4");
  packet.AddField("co", "r8");
  packet.AddField("placa", "string", 20);
  packet.AddField("info", "string.uni", 200);
  packet.AddField("CK", "string", 8);
  return packet;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, because an empty one matches at any
// position and the loop would not end. With no match the text comes back unchanged.
std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
  return text;
}

TEST(DataPacketTest, EveryWrittenTypeSurvivesARoundTripThroughAFile) {
  struct Row {
    int64_t cod;
    std::optional<double> co;
    std::string placa;
    std::string info;
  };
  // The rows sit at the edges of what a file can hold: both limits of a 32-bit integer, reals that
  // need an exponent, XML markup characters, lone CR and LF, a character outside the basic plane,
  // and spaces at both ends of a value.
  const Row rows[] = {
      {0, 0.0, "ABC1234", ""},
      {std::numeric_limits<int32_t>::max(), 0.1, "açúcar", "linha 1\r\nlinha 2\tcoluna"},
      {std::numeric_limits<int32_t>::min(), -1e-7, "<&>\"'", "só \n LF e \r CR"},
      {7, 1e21, "😀 fora do plano", "  espaços  nas pontas  "},
      {8, 123456.789, "x", "¤ quebra de linha armazenada ¤"},
      {9, std::nullopt, "y", "z"},
  };
  DataPacket packet = ResultLikePacket();
  for (const Row& r : rows) {
    const size_t i = packet.AppendRow();
    packet.SetInteger(i, 0, r.cod);
    // A missing real is left unset instead of written as 0, so that the comparison of optionals
    // further down tells null apart from 0.0, which the first row holds.
    if (r.co) packet.SetReal(i, 1, *r.co);
    packet.SetText(i, 2, r.placa);
    packet.SetText(i, 3, r.info);
  }
  TempDir dir;
  const std::string path = dir / "leituras.xml";
  SaveDataPacket(packet, path);

  const std::string written = ReadText(path);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // nothing may precede the XML declaration.
  EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
  // Line breaks and tabs inside values are character references; the file's own lines end in LF.
  EXPECT_NE(written.find("linha 1&#13;&#10;linha 2&#"), std::string::npos) << written;
  // An XML parser turns a literal tab or line break inside an attribute into a space, so a raw one
  // in the output would mean that the value is lost on the next read.
  EXPECT_EQ(written.find_first_of("\r\t"), std::string::npos) << written;
  // Without the tool the test fails here, so a machine that lacks it cannot pass as if the
  // document had been checked.
  ASSERT_TRUE(ToolInstalled("xmllint"));
  EXPECT_TRUE(RunsClean("xmllint --noout " + Quoted(path)));

  const DataPacket read = LoadDataPacket(path);
  ASSERT_EQ(read.RowCount(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(read.Integer(i, 0), rows[i].cod);
    EXPECT_EQ(read.Real(i, 1), rows[i].co);  // exact: the shortest form reads back the same double
    EXPECT_EQ(read.Text(i, 2), rows[i].placa);
    EXPECT_EQ(read.Text(i, 3), rows[i].info) << i;
    EXPECT_FALSE(read.Value(i, 4).has_value());  // never set: null, no attribute
  }
  EXPECT_EQ(ToXml(read), written);  // reading and writing again changes nothing
}

// One value has two texts. Text gives the form stored in the file, with a point and a two-digit
// exponent such as -1e-07; DisplayText gives -1E-7, with a decimal comma elsewhere, a capital E,
// and no plus sign or leading zero in the exponent.
TEST(DataPacketTest, ValuesAreWrittenLocaleFreeAndShownWithTheStationsFormat) {
  struct Case {
    double value;
    const char* file;
    const char* shown;
  };
  const Case cases[] = {
      {2.5, "2.5", "2,5"},           {0.1, "0.1", "0,1"},
      {-1e-7, "-1e-07", "-1E-7"},    {1e21, "1e+21", "1E21"},
      {1234567.25, "1234567.25", "1234567,25"}, {100, "100", "100"},
  };
  for (const char* locale : {"C", "pt_BR.UTF-8"}) {
    ScopedLocale scoped(locale);
    // If the locale did not take effect, the comma round would quietly repeat the C round and
    // prove nothing.
    ASSERT_TRUE(scoped.Active()) << locale;
    for (const Case& c : cases) {
      DataPacket packet = ResultLikePacket();
      const size_t row = packet.AppendRow();
      packet.SetReal(row, 1, c.value);
      EXPECT_EQ(packet.Text(row, 1), c.file) << locale;
      EXPECT_EQ(packet.DisplayText(row, 1), c.shown) << locale;
    }
  }
}

// Covers reading, setting, display and writing in one go: the same steps run under a point locale
// and a comma locale and must give identical results.
TEST(DataPacketTest, SameBytesAndTextsUnderACommaDecimalLocale) {
  auto run = [] {
    DataPacket packet = LoadDataPacket(ResultsFixture("change_log.xml"));
    const size_t row = packet.AppendRow();
    packet.SetInteger(row, packet.FieldIndex("cod"), 5);
    packet.SetReal(row, packet.FieldIndex("co"), 3.75);
    std::string texts;
    for (size_t r = 0; r < packet.RowCount(); ++r) {
      for (size_t f = 0; f < packet.Fields().size(); ++f) texts += packet.DisplayText(r, f) + "|";
    }
    // Joining the XML and the display texts lets a single comparison cover both. The bar after
    // each text keeps neighbouring values from running together unnoticed.
    return ToXml(packet) + texts;
  };
  std::string inC, inBrazil;
  {
    // The inner block ends this locale's scope before the next one is set, so the two runs do not
    // overlap.
    ScopedLocale c("C");
    inC = run();
  }
  {
    ScopedLocale brazil("pt_BR.UTF-8");
    ASSERT_TRUE(brazil.Active()) << "pt_BR.UTF-8";
    inBrazil = run();
  }
  EXPECT_EQ(inC, inBrazil);
}

TEST(DataPacketTest, ReadsAHandWrittenPacketWithAChangeLog) {
  const DataPacket packet = LoadDataPacket(ResultsFixture("change_log.xml"));
  ASSERT_EQ(packet.RowCount(), 3u);  // the original image and the deleted row are not records
  const size_t placa = packet.FieldIndex("PLACA");  // names are found in any case
  EXPECT_EQ(packet.Fields()[placa].width, 10);
  EXPECT_EQ(packet.Fields()[packet.FieldIndex("preco")].subtype, "Money");
  // An unknown field type does not stop the load. The field is kept as Other and its value is
  // still shown as it stands, as the case for futuro below expects.
  EXPECT_EQ(packet.Fields()[packet.FieldIndex("futuro")].kind, FieldKind::Other);

  struct Case {
    size_t row;
    const char* field;
    const char* shown;
  };
  // The number in grande is 2^53 + 1, the first whole number a double cannot hold; passing through
  // one would show 9007199254740992. Row numbers count the surviving records, so row 2 holds code
  // 4.
  const Case cases[] = {
      {0, "cod", "1"},
      {0, "tipo_teste", "1"},
      {0, "proprietario", "José da Conceição"},
      {0, "co", "0,5"},
      {0, "aprovado", "True"},
      {0, "data", "05/03/2016 14:07:09"},
      {0, "dia", "05/03/2016"},
      {0, "hora", "14:07:09"},
      {0, "preco", "12,5"},
      {0, "obs", "linha 1\r\nlinha 2\tfim"},
      {0, "grande", "9007199254740993"},  // 64-bit integers are not squeezed through a double
      {0, "curto", "255"},
      {0, "futuro", "x"},
      {0, "CK", ""},
      {1, "cod", "2"},                 // the modified row keeps what it does not repeat...
      {1, "placa", "XYZ9876"},
      {1, "proprietario", "Maria Antônia"},  // ...and shows what it changed
      {1, "co", "1,25"},
      {2, "cod", "4"},
      {2, "placa", "PLACA-MAIS-LONGA"},  // longer than its WIDTH, kept whole
      {2, "co", "2,5"},
      {2, "aprovado", "False"},
      {2, "data", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(packet.DisplayText(c.row, packet.FieldIndex(c.field)), c.shown) << c.row << " " << c.field;
  }
  // An attribute that is present but empty reads as an empty text, whereas an absent one reads as
  // null. DisplayText gives an empty string here too, so the difference shows only through Value.
  EXPECT_EQ(packet.Value(0, packet.FieldIndex("CK")), std::optional<std::string_view>(""));  // empty, not null

  // Written back: no change log, standard attribute spelling, a document any XML tool accepts.
  const std::string xml = ToXml(packet);
  EXPECT_EQ(xml.find("RowState"), std::string::npos);
  EXPECT_EQ(xml.find("CHANGE_LOG"), std::string::npos);
  EXPECT_NE(xml.find("LCID=\"1046\""), std::string::npos);
  EXPECT_NE(xml.find("fieldtype=\"string\" WIDTH=\"10\""), std::string::npos);
  EXPECT_NE(xml.find("SUBTYPE=\"Money\""), std::string::npos);
  TempDir dir;
  SaveDataPacket(packet, dir / "copia.xml");
  ASSERT_TRUE(ToolInstalled("xmllint"));
  EXPECT_TRUE(RunsClean("xmllint --noout " + Quoted(dir / "copia.xml")));
}

// A row whose state is given twice (in two spellings, or twice in one: what a damaged file may hold)
// is read with its first state, and written back without any, so it reads back as the same row.
TEST(DataPacketTest, ARowWithTwoStatesReadsBackAsItWasRead) {
  const char* rows[] = {
      R"(<ROW RowState="4" cod="1" RowState="2"/>)",
      R"(<ROW ROWSTATE="4" cod="1" rowstate="2"/>)",
  };
  for (const char* row : rows) {
    const std::string xml = std::string(R"(<DATAPACKET Version="2.0"><METADATA><FIELDS>)") +
                            R"(<FIELD attrname="cod" fieldtype="i4"/></FIELDS></METADATA><ROWDATA>)" + row +
                            R"(<ROW cod="2"/></ROWDATA></DATAPACKET>)";
    const DataPacket packet = ParseDataPacket(xml);
    ASSERT_EQ(packet.RowCount(), 2u) << row;
    // The second parse works on text that should carry neither state. Were one of them left
    // behind, it would now be the first state found and could change which rows count as records.
    const DataPacket reread = ParseDataPacket(ToXml(packet));
    ASSERT_EQ(reread.RowCount(), 2u) << row;
    EXPECT_EQ(reread.Text(0, 0), "1");
    EXPECT_EQ(reread.Text(1, 0), "2");
  }
}

TEST(DataPacketTest, ReadingHonoursTheDeclaredEncoding) {
  const std::string utf8 = ReadText(ResultsFixture("change_log.xml"));
  // The body is converted first and its declaration patched afterwards. The declaration is plain
  // ASCII, so the conversion leaves its bytes alone and the replacements below still find it,
  // while accented letters become single bytes.
  const std::string cp1252Body = fumetra::text::Utf8ToCp1252(utf8);
  // Writes the byte-order mark FF FE, then two bytes per code point, low byte first: é, U+00E9,
  // becomes E9 00. No surrogate pairs are made, so the input must stay within the basic plane, up
  // to U+FFFF.
  auto utf16le = [](const std::string& s) {
    std::string out = "\xFF\xFE";
    size_t pos = 0;
    while (pos < s.size()) {
      const char32_t cp = fumetra::text::NextCodePoint(s, pos);
      out.push_back(static_cast<char>(cp & 0xFF));
      out.push_back(static_cast<char>(cp >> 8));
    }
    return out;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The cases cover the ways an encoding can be settled: by the declaration, in either quote
  // style, by a byte-order mark, or, when the declaration is absent or contradicted by the bytes,
  // by falling back to the single-byte reading.
  const Case cases[] = {
      {"declared UTF-8", utf8},
      {"declared windows-1252", ReplacedAll(cp1252Body, "encoding=\"UTF-8\"", "encoding=\"windows-1252\"")},
      {"declared ISO-8859-1", ReplacedAll(cp1252Body, "encoding=\"UTF-8\"", "encoding='ISO-8859-1'")},
      {"no declaration, not UTF-8",
       ReplacedAll(cp1252Body, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", "")},
      {"declared UTF-8 but not UTF-8", cp1252Body},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
      {"UTF-16 with a byte-order mark", utf16le(ReplacedAll(utf8, "encoding=\"UTF-8\"", "encoding=\"UTF-16\""))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DataPacket packet = ParseDataPacket(c.bytes);
    ASSERT_EQ(packet.RowCount(), 3u);
    // The accented names are the real check: a wrong guess at the encoding would leave the row
    // count intact but spell these differently.
    EXPECT_EQ(packet.Text(0, packet.FieldIndex("proprietario")), "José da Conceição");
    EXPECT_EQ(packet.Text(1, packet.FieldIndex("proprietario")), "Maria Antônia");
  }
}

// A failed load must say both what is wrong and which file it was, so the cases look for a
// fragment of the reason and for the path in the same message.
TEST(DataPacketTest, FilesThatAreNotPacketsGiveAClearError) {
  TempDir dir;
  struct Case {
    const char* what;
    const char* content;
    const char* message;
  };
  const Case cases[] = {
      {"not XML", "isto não é XML", "XML inválido"},
      {"cut short", "<DATAPACKET><METADATA><FIELDS>", "XML inválido"},
      {"another document", "<?xml version=\"1.0\"?><html/>", "Não é um pacote de dados XML"},
      {"no field definitions", "<DATAPACKET><ROWDATA/></DATAPACKET>", "sem definição de campos"},
      {"a field without a name", "<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
       "Campo sem nome"},
  };
  for (const Case& c : cases) {
    const std::string path = dir / "ruim.xml";
    WriteText(path, c.content);
    try {
      LoadDataPacket(path);
      // Reached only if the load did not throw. It records a failure without throwing, so the
      // remaining cases still run.
      ADD_FAILURE() << c.what << " loaded";
    } catch (const DataPacketError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(path), std::string::npos) << c.what << ": " << message;
    }
  }
  const std::string missing = dir / "falta.xml";
  try {
    LoadDataPacket(missing);
    ADD_FAILURE() << "a missing file loaded";
  } catch (const DataPacketError& e) {
    // For a missing file the whole message is compared, not a fragment, so nothing may be added
    // around the path.
    EXPECT_EQ(std::string(e.what()), "Arquivo não encontrado: " + missing);
  }
}

// Follows one small packet through selection, ordering, deletion and update. The expected lists
// hold row positions, so they depend on the order of the rows below.
TEST(DataPacketTest, AppendUpdateDeleteFilterAndOrderRows) {
  DataPacket packet = ResultLikePacket();
  const struct {
    int64_t cod;
    const char* co;
    const char* placa;
  } rows[] = {{3, "2.5", "bbb"}, {0, "1", "Aaa"}, {7, "2.50", nullptr}, {1, "-4", "aaa"}, {0, nullptr, "ccc"}};
  for (const auto& r : rows) {
    const size_t i = packet.AppendRow();
    packet.SetInteger(i, 0, r.cod);
    if (r.co) packet.SetReal(i, 1, std::stod(r.co));
    if (r.placa) packet.SetText(i, 2, r.placa);
  }
  // "2.5" and "2.50" are one real; a code filters numerically.
  EXPECT_EQ(packet.RowsWhere(1, std::string_view("2.50")), (std::vector<size_t>{0, 2}));
  // The filter text is parsed for a whole-number field, so "+7" selects the row that holds 7, at
  // position 2.
  EXPECT_EQ(packet.RowsWhere(0, std::string_view("+7")), (std::vector<size_t>{2}));
  EXPECT_EQ(packet.RowsWhere(0, int64_t{0}), (std::vector<size_t>{1, 4}));
  EXPECT_EQ(packet.RowsWhere(2, std::string_view("aaa")), (std::vector<size_t>{3}));  // text: exact
  // A text that is not a number selects nothing in a number field; it is neither an error nor read
  // as 0.
  EXPECT_TRUE(packet.RowsWhere(0, std::string_view("x")).empty());

  EXPECT_EQ(packet.OrderedBy(0), (std::vector<size_t>{1, 4, 3, 0, 2}));        // equal codes keep file order
  // Descending order is not the ascending list reversed: rows 1 and 4 share code 0 and still come
  // as 1, 4. The sort must stay stable in both directions.
  EXPECT_EQ(packet.OrderedBy(0, true), (std::vector<size_t>{2, 0, 3, 1, 4}));
  EXPECT_EQ(packet.OrderedBy(1), (std::vector<size_t>{4, 3, 1, 0, 2}));        // null first, then -4 < 1 < 2.5
  EXPECT_EQ(packet.OrderedBy(2), (std::vector<size_t>{2, 1, 3, 0, 4}));        // null first; "Aaa" before "aaa"

  // As a writer replaces the latest continuous test: delete every code-0 record, append the new one.
  packet.DeleteRows(packet.RowsWhere(0, int64_t{0}));
  // Codes 3, 7 and 1 remain and move up to positions 0, 1 and 2, so positions taken before the
  // deletion no longer hold. The appended row gets position 3.
  ASSERT_EQ(packet.RowCount(), 3u);
  const size_t added = packet.AppendRow();
  packet.SetInteger(added, 0, 0);
  packet.SetText(added, 2, "novo");
  packet.SetText(0, 2, "bbb2");  // update in place
  // Removes the record with code 7, which has no placa. The new row slides from 3 to 2, so the
  // value in added is out of date from here on.
  packet.DeleteRow(1);
  std::vector<std::string> placas;
  for (size_t r = 0; r < packet.RowCount(); ++r) placas.push_back(packet.Text(r, 2));
  EXPECT_EQ(placas, (std::vector<std::string>{"bbb2", "aaa", "novo"}));
  // Three rows are left, so 3 is the first position past the end.
  EXPECT_THROW(packet.DeleteRow(3), std::out_of_range);

  // A row's attributes stand in field order whatever order they were set in.
  DataPacket ordered = ResultLikePacket();
  const size_t r = ordered.AppendRow();
  ordered.SetText(r, 2, "P");
  ordered.SetInteger(r, 0, 1);
  ordered.SetText(r, 4, "CK");
  ordered.SetReal(r, 1, 2);
  // The fields were set in the order 2, 0, 4, 1 and come out as 0, 1, 2, 4. The info field was
  // never set, so it leaves no attribute, and the real 2 is written without a decimal part.
  EXPECT_NE(ToXml(ordered).find("<ROW cod=\"1\" co=\"2\" placa=\"P\" CK=\"CK\" />"), std::string::npos) << ToXml(ordered);
}

// The setters check a value against the type of its field and refuse it with an exception. Three
// kinds of input are adjusted instead: non-finite reals and empty texts become null, and an
// overlong text widens its field.
TEST(DataPacketTest, ValuesMustFitTheirField) {
  DataPacket packet = ResultLikePacket();
  packet.AddField("pequeno", "i2");
  const size_t row = packet.AppendRow();
  // 2^31 is 2147483648, one more than a 32-bit signed integer holds. The next line does the same
  // for the 16-bit field 5, whose limit is 32767.
  EXPECT_THROW(packet.SetInteger(row, 0, int64_t{1} << 31), DataPacketError);
  EXPECT_THROW(packet.SetInteger(row, 5, 40000), DataPacketError);
  EXPECT_THROW(packet.SetReal(row, 0, 1.5), DataPacketError);   // a whole-number field takes no real
  EXPECT_THROW(packet.SetText(row, 1, "2,5"), DataPacketError);  // a real field takes no text
  EXPECT_THROW(packet.SetInteger(row, 2, 1), DataPacketError);
  EXPECT_THROW(packet.FieldIndex("nao_existe"), DataPacketError);
  // Names are compared without regard to case, in line with how FieldIndex finds them, so COD
  // would clash with cod.
  EXPECT_THROW(packet.AddField("COD", "i4"), DataPacketError);

  packet.SetInteger(row, 1, 3);  // a real field takes a whole number
  EXPECT_EQ(packet.Real(row, 1), 3.0);
  // The field holds 3 at this point, so a null afterwards shows that the old value was removed and
  // not just left in place.
  packet.SetReal(row, 1, std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(packet.Value(row, 1).has_value());  // no number to write: null, the file stays valid
  packet.SetReal(row, 1, -std::numeric_limits<double>::infinity());
  EXPECT_FALSE(packet.Value(row, 1).has_value());

  packet.SetText(row, 2, "x");
  // The x set just before makes this a real removal: setting an empty text clears a value that was
  // there.
  packet.SetText(row, 2, "");
  EXPECT_FALSE(packet.Value(row, 2).has_value());  // an empty text is no value

  // The length 6 is given because the bytes include a NUL, which would otherwise end the string.
  // The literal is split since a hex escape takes in following hex digits: written together, \x01
  // and b would become the single byte 1B.
  packet.SetText(row, 2, std::string("a\x01" "b\x00" "c\xFF", 6));
  EXPECT_EQ(packet.Text(row, 2), "a\uFFFDb\uFFFDc\uFFFD");  // what XML cannot carry is replaced, not dropped

  // A text longer than the field's WIDTH widens the field: every reader then loads it whole.
  packet.SetText(row, 2, std::string(25, 'x'));        // string: one unit per character
  packet.SetText(row, 3, std::string(150, 'y') + "é");  // string.uni: two bytes per UTF-16 unit
  EXPECT_EQ(packet.Fields()[2].width, 25);
  // 150 letters plus é make 151 UTF-16 units, and at two bytes each that is 302, beyond the
  // declared 200. Counting UTF-8 bytes would give a different number.
  EXPECT_EQ(packet.Fields()[3].width, 302);
  const DataPacket read = ParseDataPacket(ToXml(packet));
  EXPECT_EQ(read.Fields()[2].width, 25);
  EXPECT_EQ(read.Fields()[3].width, 302);
}

// Features that ResultLikePacket does not produce: a field whose name differs from its attribute,
// a nested table, and a real field holding words.
TEST(DataPacketTest, PacketsOfOtherWritersLoad) {
  const char* xml =
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"Nome_Campo\" fieldname=\"Nome Campo\" fieldtype=\"string\" WIDTH=\"5\"/>"
      "<FIELD attrname=\"itens\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"n\" fieldtype=\"i4\"/></FIELDS></FIELD>"
      "<FIELD attrname=\"valor\" fieldtype=\"r8\"/>"
      "</FIELDS></METADATA><ROWDATA>"
      "<ROW Nome_Campo=\"a\" valor=\"não número\"><itens><ROWitens n=\"1\"/></itens></ROW>"
      "</ROWDATA></DATAPACKET>";
  const DataPacket packet = ParseDataPacket(xml);
  ASSERT_EQ(packet.Fields().size(), 3u);
  // The fieldname wins as the name of the field, but the row still stores its value under the
  // attrname, so the reader has to keep both. The nested field n is not counted among the three.
  EXPECT_EQ(packet.Fields()[0].name, "Nome Campo");
  EXPECT_EQ(packet.Text(0, packet.FieldIndex("nome campo")), "a");
  EXPECT_EQ(packet.Fields()[1].kind, FieldKind::Nested);
  EXPECT_EQ(packet.DisplayText(0, 2), "não número");  // a value that does not parse shows as it stands
  // The unreadable text is null as a number although DisplayText shows it, so callers cannot
  // mistake it for zero.
  EXPECT_FALSE(packet.Real(0, 2).has_value());
}

TEST(DataPacketTest, EmptyCopyKeepsTheDefinitionsOnly) {
  TempDir dir;
  CopyEmptyTemplate(ResultsFixture("change_log.xml"), dir / "modelo.xml");
  const DataPacket copy = LoadDataPacket(dir / "modelo.xml");
  EXPECT_EQ(copy.RowCount(), 0u);
  // The count matches the fixture's definitions, so fields of unusual types must be copied as
  // well, while its records are not.
  EXPECT_EQ(copy.Fields().size(), 15u);
  EXPECT_EQ(copy.Fields()[2].width, 10);
}

// Saving must replace the file as a whole or not at all. The file on disk has one row while the
// packet in memory has two, so a partial or early replacement would show as a change of bytes.
TEST(DataPacketTest, AFailedSaveLeavesTheOldFile) {
  using fumetra::fs::WriteStep;
  TempDir dir;
  const std::string path = dir / "geral.xml";
  DataPacket packet = ResultLikePacket();
  packet.SetInteger(packet.AppendRow(), 0, 1);
  SaveDataPacket(packet, path);
  const std::string before = ReadText(path);
  packet.SetInteger(packet.AppendRow(), 0, 2);

  for (const WriteStep failing : {WriteStep::CreateTemporary, WriteStep::WriteData, WriteStep::Flush, WriteStep::Rename}) {
    // The hook is asked at each step of a write, and answering false makes that step fail. One
    // step fails per round, so the earlier ones run normally and have something to undo.
    fumetra::fs::SetWriteFaultHookForTests([failing](WriteStep step, const std::string&) { return step != failing; });
    EXPECT_THROW(SaveDataPacket(packet, path), DataPacketError);
    // The hook is shared by later writes, so it is removed at once; left in place, it would also
    // break the final save and tests that follow.
    fumetra::fs::SetWriteFaultHookForTests(nullptr);
    EXPECT_EQ(ReadText(path), before);
  }
  // A single directory entry means that no failed attempt left its temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
  // The failed saves must not have harmed the packet in memory: with the hook gone, the same
  // object is saved with both of its rows.
  SaveDataPacket(packet, path);
  EXPECT_EQ(LoadDataPacket(path).RowCount(), 2u);
}

}  // namespace
