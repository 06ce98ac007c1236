/*
 * Checks the code that ties a record to its contents, from the arithmetic up to stamped files.
 * CheckValue reduces the record's text to a 16-bit sum, EncodeCK hides that sum behind a salt in
 * eight hex digits, and DecodificaCK recovers it. GravaCK stores such a code in a record's CK
 * field and VerificaCK later recomputes the sum and compares; the variants ending in Fields do the
 * same for a record already in memory. A record must therefore be stamped before it can verify,
 * and any later edit that changes the sum breaks it.
 */
#include <gtest/gtest.h>

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "integrity/integrity_code.h"
#include "integrity/record_ck.h"
#include "results_test_support.h"
#include "support/temp_tree.h"

using namespace fumetra::integrity;
using fumetra::datapacket::DataPacket;
using fumetra::datapacket::DataPacketError;
using fumetra::datapacket::LoadDataPacket;
using fumetra::datapacket::SaveDataPacket;
using fumetra::testing::ReadText;
using fumetra::testing::ResultsFixture;
using fumetra::testing::ScopedLocale;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

namespace {

// Fixed salts handed over in place of the default source make codes repeatable. The two must
// differ, because one test relies on them giving different codes for the same record.
uint16_t SaltA() { return 0x1234; }
uint16_t SaltB() { return 0xBEEF; }

// A general record as a plug-in writes it (test folder geral.xml), saved without its CK.
std::string WriteGeneralRecord(const TempDir& dir, int64_t cod = 12) {
  // Callers read the appended record as row 0, so the fixture must hold definitions but no rows.
  // The field modelo is left unset on purpose: a later test gives it a value and expects the code
  // to break.
  DataPacket packet = LoadDataPacket(ResultsFixture("geral.xml"));
  const size_t row = packet.AppendRow();
  auto set = [&](const char* field, const std::string& value) { packet.SetText(row, packet.FieldIndex(field), value); };
  packet.SetInteger(row, packet.FieldIndex("cod"), cod);
  packet.SetInteger(row, packet.FieldIndex("tipo_teste"), 1);
  set("equip", "K7");
  set("teste", "Teste de gases");
  set("resultado", "Aprovado");
  set("combust", "Gasolina / Álcool");
  packet.SetInteger(row, packet.FieldIndex("ano"), 2012);
  packet.SetInteger(row, packet.FieldIndex("tempos"), 4);
  set("placa", "ABC1234");
  set("marca", "Citroën");
  set("proprietario", "João Ñúñez");
  set("data", "05/03/2016 14:07:09");
  set("layout", "\\data\\Normas\\Cendoro\\Carro\\");
  const std::string path = dir / "geral.xml";
  SaveDataPacket(packet, path);
  return path;
}

TEST(IntegrityCodeTest, CheckValueSumsUtf16CodeUnits) {
  struct Case {
    const char* text;
    uint32_t sum;
  };
  // Sums are taken modulo 65521. For "12K7" it is 49 + 50 + 75 + 55 = 229. The character 翠 is
  // 32736, so two of them plus 49 for the digit reach 65521 and give 0. The emoji adds up to
  // 112189, which leaves 46668.
  const Case cases[] = {
      {"", 0},
      {"A", 65},
      {"12K7", '1' + '2' + 'K' + '7'},
      {"é", 0xE9},                   // an accented letter counts once, not as its two UTF-8 bytes
      {"😀", 0xD83D + 0xDE00},       // outside the basic plane: both surrogates
      {"翠翠1", 65521},              // exactly the modulus
  };
  for (const Case& c : cases) EXPECT_EQ(CheckValue(c.text), c.sum % kModuloCK) << c.text;
  // A long text passes the modulus: 1000 times 122 is 122000, which leaves 56479.
  EXPECT_EQ(CheckValue(std::string(1000, 'z')), (1000u * 'z') % kModuloCK);
}

TEST(IntegrityCodeTest, CodeLayoutAndDecoding) {
  // S = 0x1234, R = 0xABCD: S1^R2, R1, S2^R1, R2.
  EXPECT_EQ(EncodeCK(0x1234, 0xABCD), "DFAB9FCD");
  // Decoding undoes the two XORs with the salt bytes found in the code itself: DF ^ CD = 12 and 9F
  // ^ AB = 34, so no salt has to be stored elsewhere.
  EXPECT_EQ(DecodificaCK("DFAB9FCD"), 0x1234);
  EXPECT_EQ(DecodificaCK("dfab9fcd"), 0x1234);  // lower-case digits read the same
  // An empty code decodes to 0, the same as a true sum of zero. Whoever verifies must therefore
  // check for an empty CK separately.
  EXPECT_EQ(DecodificaCK(""), 0);
  // 65520 is the largest value a sum modulo 65521 can have; the others set either byte alone or
  // neither.
  for (const uint16_t s : {0, 1, 0x00FF, 0xFF00, 65520}) {
    for (const uint16_t salt : {0, 0x0001, 0x8000, 0xFFFF}) {
      const std::string ck = EncodeCK(s, salt);
      EXPECT_EQ(ck.size(), 8u);
      EXPECT_EQ(DecodificaCK(ck), s) << ck;
    }
  }
  // Malformed codes are "not a code", never an exception.
  for (const char* bad : {"1234567", "123456789", "GHIJKLMN", " 1234567", "1234567 ", "12 34567", "+1234567", "0x123456"}) {
    // Several of these have the right length of eight but contain a space, a sign or a prefix that
    // a lenient number parser would accept, so the digits must be checked one by one.
    EXPECT_EQ(DecodificaCK(bad), std::nullopt) << bad;
  }
}

TEST(RecordCkTest, StampedRecordVerifiesAndEverySaltDiffers) {
  TempDir dir;
  const std::string path = WriteGeneralRecord(dir);
  EXPECT_FALSE(VerificaCK(path, 12));  // not stamped yet: empty CK

  GravaCK(path, 12, SaltA);
  EXPECT_TRUE(VerificaCK(path, 12));
  const DataPacket first = LoadDataPacket(path);
  const std::string firstCode = first.Text(0, first.FieldIndex("CK"));

  GravaCK(path, 12, SaltB);
  EXPECT_TRUE(VerificaCK(path, 12));
  const DataPacket second = LoadDataPacket(path);
  EXPECT_NE(second.Text(0, second.FieldIndex("CK")), firstCode);
  // The second stamp was computed while the record already carried the first code, yet the sum is
  // unchanged. The CK field must stay out of the sum, or a record could not verify once stamped.
  EXPECT_EQ(DecodificaCK(second.Text(0, second.FieldIndex("CK"))), DecodificaCK(firstCode));

  // The code of the file and the code of the open record agree.
  EXPECT_EQ(ComputeCK(path, 12, SaltA), firstCode);
  EXPECT_EQ(ComputeCKFields(first, 0, SaltA), firstCode);
  EXPECT_TRUE(VerificaCKFields(first, 0));

  // A lower-case code verifies like its upper-case form.
  DataPacket lower = LoadDataPacket(path);
  std::string code = lower.Text(0, lower.FieldIndex("CK"));
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  lower.SetText(0, lower.FieldIndex("CK"), code);
  EXPECT_TRUE(VerificaCKFields(lower, 0));
}

// Starts from one stamped file and changes a single spot per case. Changing 4 to 5 in the plate
// raises the sum by one, while "+2012" is read as the same number and leaves it alone.
TEST(RecordCkTest, EditingAnyFieldBreaksTheCodeButNotationDoesNot) {
  TempDir dir;
  const std::string path = WriteGeneralRecord(dir);
  GravaCK(path, 12);
  const std::string stamped = ReadText(path);

  struct Edit {
    const char* what;
    const char* from;
    const char* to;
    bool verifies;
  };
  const Edit edits[] = {
      {"plate, one letter", "placa=\"ABC1234\"", "placa=\"ABC1235\"", false},
      {"result", "resultado=\"Aprovado\"", "resultado=\"Aprovadp\"", false},
      {"accented owner", "João", "Joãp", false},
      {"model year", "ano=\"2012\"", "ano=\"2013\"", false},
      {"a null field given a value", "placa=\"ABC1234\"", "placa=\"ABC1234\" modelo=\"X\"", false},
      {"a value removed", " tempos=\"4\"", "", false},
      {"the code of another record", "cod=\"12\"", "cod=\"13\"", false},  // selects nothing then
      {"notation of a number", "ano=\"2012\"", "ano=\"+2012\"", true},
      {"two letters swapped", "ABC1234", "BAC1234", true},  // same sum: the code cannot see it
  };
  for (const Edit& e : edits) {
    std::string text = stamped;
    const size_t at = text.find(e.from);
    // If the text to change were not found, a case that expects success would pass without testing
    // anything.
    ASSERT_NE(at, std::string::npos) << e.what;
    text.replace(at, std::string(e.from).size(), e.to);
    WriteText(path, text);
    EXPECT_EQ(VerificaCK(path, 12), e.verifies) << e.what;
  }
}

// A real enters the sum by its value, not by its spelling in the file, so neither 2.50 for 2.5 nor
// a comma locale may break a code.
TEST(RecordCkTest, RealsVerifyWhateverTheirNotationAndTheMachinesLocale) {
  TempDir dir;
  const std::string path = dir / "leituras.xml";
  WriteText(path,
            "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"cod\" fieldtype=\"i4\"/><FIELD attrname=\"ma_co\" fieldtype=\"r8\"/>"
            "<FIELD attrname=\"CK\" fieldtype=\"string\" WIDTH=\"8\"/>"
            "</FIELDS></METADATA><ROWDATA>"
            "<ROW cod=\"3\" ma_co=\"2.5\"/><ROW cod=\"3\" ma_co=\"0.75\"/>"
            "</ROWDATA></DATAPACKET>");
  GravaCK(path, 3);
  for (const char* locale : {"C", "pt_BR.UTF-8"}) {
    ScopedLocale scoped(locale);
    ASSERT_TRUE(scoped.Active()) << locale;
    EXPECT_TRUE(VerificaCK(path, 3)) << locale;
  }
  std::string text = ReadText(path);
  WriteText(path, text.replace(text.find("\"2.5\""), 5, "\"2.50\""));
  EXPECT_TRUE(VerificaCK(path, 3));
  // The previous replace changed the string in place, so the search is now for 2.50, six
  // characters with its quotes.
  WriteText(path, text.replace(text.find("\"2.50\""), 6, "\"2.51\""));
  EXPECT_FALSE(VerificaCK(path, 3));

  // Only the first record of a code is stamped; the later ones keep an empty CK.
  const DataPacket packet = LoadDataPacket(path);
  EXPECT_FALSE(packet.Value(1, packet.FieldIndex("CK")).has_value());
  EXPECT_FALSE(VerificaCKFields(packet, 1));
}

// Zero is a legitimate sum, so verification cannot treat it as a sign of a missing code; what
// counts is whether the CK holds a well-formed one.
TEST(RecordCkTest, ARecordWhoseSumIsZeroVerifiesWhenStamped) {
  const std::string fixture = ResultsFixture("soma_zero.xml");
  const DataPacket packet = LoadDataPacket(fixture);
  EXPECT_EQ(CheckValue(RecordText(packet, 0)), 0);
  EXPECT_TRUE(VerificaCK(fixture, 1));

  TempDir dir;
  const std::string path = dir / "soma_zero.xml";
  DataPacket edited = packet;
  struct Case {
    const char* ck;
    bool verifies;
  };
  // In 34121234 the bytes give 34 ^ 34 = 0 and 12 ^ 12 = 0. With 35 at the end, the first becomes
  // 34 ^ 35 = 1, so the sum reads as 256 and does not match.
  const Case cases[] = {
      {"34121234", true},   // S = 0 hidden behind a salt
      {"00000000", true},   // S = 0 with the salt 0
      {"", false},          // never stamped
      {"34121235", false},  // another check value
      {"3412123", false},   // too short
      {"3412123Z", false},  // not hexadecimal
  };
  for (const Case& c : cases) {
    edited.SetText(0, edited.FieldIndex("CK"), c.ck);
    SaveDataPacket(edited, path);
    EXPECT_EQ(VerificaCK(path, 1), c.verifies) << c.ck;
  }
  // The last case left a malformed code in the file, so this also shows that stamping replaces it.
  GravaCK(path, 1);
  EXPECT_TRUE(VerificaCK(path, 1));
}

// Separates a problem with the file, which throws, from a record that merely does not verify,
// which returns false.
TEST(RecordCkTest, MissingFilesRecordsAndFieldsAreErrorsNotCodes) {
  TempDir dir;
  const std::string missing = dir / "nao_existe.xml";
  const std::string message = "Arquivo não encontrado: " + missing;
  auto expectMissing = [&](auto call) {
    try {
      call();
      ADD_FAILURE() << "no error for a missing file";
    } catch (const DataPacketError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  };
  expectMissing([&] { ComputeCK(missing, 1); });
  expectMissing([&] { GravaCK(missing, 1); });
  expectMissing([&] { VerificaCK(missing, 1); });

  const std::string path = WriteGeneralRecord(dir, 12);
  const std::string before = ReadText(path);
  // A code that selects no record: the code of an empty text, not valid, and nothing is stamped.
  EXPECT_EQ(DecodificaCK(ComputeCK(path, 99)), 0);
  EXPECT_FALSE(VerificaCK(path, 99));
  EXPECT_THROW(GravaCK(path, 99), DataPacketError);
  // The refused stamp must leave the file byte for byte as it was.
  EXPECT_EQ(ReadText(path), before);

  const std::string noCod = dir / "sem_cod.xml";
  WriteText(noCod, "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"CK\" fieldtype=\"string\"/></FIELDS></METADATA><ROWDATA><ROW/></ROWDATA></DATAPACKET>");
  // Without a cod field no record can be selected, so even verifying throws here.
  EXPECT_THROW(VerificaCK(noCod, 1), DataPacketError);
  const std::string noCk = dir / "sem_ck.xml";
  WriteText(noCk, "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"cod\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW cod=\"1\"/></ROWDATA></DATAPACKET>");
  EXPECT_THROW(GravaCK(noCk, 1), DataPacketError);
  // A missing CK field stops stamping, which has nowhere to write, but when verifying it just
  // means that the record has no valid code.
  EXPECT_FALSE(VerificaCK(noCk, 1));
}

}  // namespace
