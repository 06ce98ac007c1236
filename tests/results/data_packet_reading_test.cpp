// Reading packets in place: one look at the whole text before the parse, values that live as long
// as the packet, and several fields of each row read in one pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datapacket/data_packet.h"
#include "datapacket/packet_reader.h"
#include "datapacket/packet_text_scan.h"
#include "datapacket/row_values.h"
#include "results_test_support.h"
#include "support/temp_tree.h"

using namespace fumetra::datapacket;
using fumetra::testing::ReadText;
using fumetra::testing::ResultsFixture;

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
  return text;
}

TEST(PacketTextScan, FindsWhatTheParseMustHandle) {
  struct Case {
    const char* what;
    std::string text;
    bool utf8, onlyXml, rowState;
  };
  const Case cases[] = {
      {"plain row", "<ROW cod=\"1\" placa=\"ABC1234\"/>\n", true, true, false},
      {"accented text", "<ROW proprietario=\"Jos\xC3\xA9\"/>", true, true, false},
      {"a control character", "<ROW obs=\"a\x01z\"/>", true, false, false},
      {"TAB, LF and CR are text", "<ROW\tobs=\"a\"\r\n/>", true, true, false},
      {"U+FFFE", "<ROW obs=\"\xEF\xBF\xBE\"/>", true, false, false},
      {"state first in the text", "ROWSTATE=\"2\"", true, true, true},
      {"state last in the text", "<ROW cod=\"1\" rowstate", true, true, true},
      {"state cut short", "<ROW cod=\"1\" rowstat", true, true, false},
      {"state after accented text", "\xC3\xA9\xC3\xA9\xC3\xA9 RoWsTaTe", true, true, true},
      // Not UTF-8: the scan stops, and a state may lie further on.
      {"Windows-1252 text", "<ROW p=\"Jos\xE9\"/>", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PacketTextScan scan = ScanPacketText(c.text);
    EXPECT_EQ(scan.utf8, c.utf8);
    EXPECT_EQ(scan.onlyXmlCharacters, c.onlyXml);
    EXPECT_EQ(scan.mayHoldRowState, c.rowState);
  }
  // The name is found wherever it falls among the bytes that are looked at eight at a time.
  for (size_t offset = 0; offset < 12; ++offset) {
    const std::string text = std::string(offset, 'x') + "RowState" + std::string(9, 'y');
    EXPECT_TRUE(ScanPacketText(text).mayHoldRowState) << offset;
  }
}

// The standard reader finds the state attribute in any letter case; so must the look before the
// parse that decides whether rows are looked at for it.
TEST(DataPacketReading, ChangeLogStateInAnyLetterCaseDropsTheOldImages) {
  const std::string original = ReadText(ResultsFixture("change_log.xml"));
  for (const char* spelling : {"RowState", "ROWSTATE", "rowstate", "rOWsTATE"}) {
    SCOPED_TRACE(spelling);
    const DataPacket packet = ParseDataPacket(ReplaceAll(original, "RowState=", std::string(spelling) + "="));
    ASSERT_EQ(packet.RowCount(), 3u);
    EXPECT_EQ(packet.Text(1, packet.FieldIndex("placa")), "XYZ9876");
    EXPECT_EQ(packet.Text(1, packet.FieldIndex("proprietario")), "Maria Antônia");
    EXPECT_EQ(packet.Text(2, packet.FieldIndex("cod")), "4");
  }
}

// The tree of a packet read in place points into the text it keeps: copies and moves must not.
TEST(DataPacketReading, ValuesLiveAsLongAsThePacketThatHoldsThem) {
  DataPacket copia;
  DataPacket movido;
  {
    std::string bytes = ReadText(ResultsFixture("change_log.xml"));
    DataPacket lido = ParseDataPacket(std::move(bytes));
    copia = lido;
    movido = std::move(lido);
  }
  for (const DataPacket* p : {&copia, &movido}) {
    ASSERT_EQ(p->RowCount(), 3u);
    EXPECT_EQ(p->Text(0, p->FieldIndex("proprietario")), "José da Conceição");
    EXPECT_EQ(p->Text(0, p->FieldIndex("obs")), "linha 1\r\nlinha 2\tfim");
  }
  movido = DataPacket();
  EXPECT_EQ(copia.Text(2, copia.FieldIndex("placa")), "PLACA-MAIS-LONGA");
}

// Rows of one writer share the order of their values; rows of others need not: every row gives what
// looking each field up by name gives.
TEST(DataPacketReading, RowValuesGiveWhatLookupsByNameGive) {
  const DataPacket packet = ParseDataPacket(
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"cod\" fieldtype=\"i4\"/><FIELD attrname=\"placa\" fieldtype=\"string\" WIDTH=\"10\"/>"
      "<FIELD attrname=\"data\" fieldtype=\"string\" WIDTH=\"20\"/><FIELD attrname=\"CK\" fieldtype=\"string\" WIDTH=\"8\"/>"
      "<FIELD attrname=\"extra\" fieldtype=\"string\" WIDTH=\"8\"/>"
      "</FIELDS></METADATA><ROWDATA>"
      "<ROW cod=\"1\" placa=\"A\" data=\"d1\" extra=\"e\" CK=\"k1\"/>"
      "<ROW cod=\"2\" placa=\"B\" data=\"d2\" extra=\"e\" CK=\"k2\"/>"
      "<ROW CK=\"k3\" data=\"d3\" cod=\"3\"/>"
      "<ROW cod=\"4\" outro=\"o\" placa=\"D\" data=\"\" CK=\"k4\"/>"
      "<ROW cod=\"5\" placa=\"E\" data=\"d5\" extra=\"e\" CK=\"k5\"/>"
      "<ROW/>"
      "</ROWDATA></DATAPACKET>");
  const std::vector<size_t> fields = {packet.FieldIndex("CK"), packet.FieldIndex("cod"), packet.FieldIndex("placa"),
                                      packet.FieldIndex("data")};
  RowValues values(packet, fields);
  for (size_t row = 0; row < packet.RowCount(); ++row) {
    const auto& read = values.Read(row);
    ASSERT_EQ(read.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(read[i], packet.Value(row, fields[i])) << row << " " << i;
  }
  EXPECT_THROW(values.Read(packet.RowCount()), std::out_of_range);
}

}  // namespace
