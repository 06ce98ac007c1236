/*
 * Writes a synthetic store whose content depends only on each test's number, so two runs with the
 * same count give identical files. Test derives the plate, date and folder from the number,
 * GeralRow turns them into one record, and Packet wraps records in the XML envelope. That record
 * text goes both into the test's own geral.xml and into the index, which keeps the two in
 * agreement. Nothing is random or read from the clock.
 */
#include "generated_store.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fumetra::tools::bench {
namespace {

namespace stdfs = std::filesystem;

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Both arguments are inserted as they are, without escaping, so callers pass finished XML with
// entities such as &lt; already written and a newline after each element.
std::string Packet(const std::string& fields, const std::string& row) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\">\n"
         "<METADATA>\n<FIELDS>\n" + fields + "</FIELDS>\n<PARAMS/>\n</METADATA>\n<ROWDATA>\n" + row +
         "</ROWDATA>\n</DATAPACKET>\n";
}

// Shared by geral.xml and the index. GeralRow writes one attribute for each field here, so a field
// added or renamed must change in both places.
const std::string kGeralFields =
    "<FIELD attrname=\"cod\" fieldtype=\"i4\"/>\n<FIELD attrname=\"tipo_teste\" fieldtype=\"i4\"/>\n"
    "<FIELD attrname=\"equip\" fieldtype=\"string\" WIDTH=\"10\"/>\n"
    "<FIELD attrname=\"teste\" fieldtype=\"string.uni\" WIDTH=\"100\"/>\n"
    "<FIELD attrname=\"resultado\" fieldtype=\"string.uni\" WIDTH=\"100\"/>\n"
    "<FIELD attrname=\"combust\" fieldtype=\"string.uni\" WIDTH=\"200\"/>\n"
    "<FIELD attrname=\"ano\" fieldtype=\"i4\"/>\n<FIELD attrname=\"placa\" fieldtype=\"string.uni\" WIDTH=\"40\"/>\n"
    "<FIELD attrname=\"marca\" fieldtype=\"string.uni\" WIDTH=\"100\"/>\n"
    "<FIELD attrname=\"modelo\" fieldtype=\"string.uni\" WIDTH=\"100\"/>\n"
    "<FIELD attrname=\"proprietario\" fieldtype=\"string.uni\" WIDTH=\"200\"/>\n"
    "<FIELD attrname=\"data\" fieldtype=\"string.uni\" WIDTH=\"60\"/>\n"
    "<FIELD attrname=\"norma\" fieldtype=\"string.uni\" WIDTH=\"200\"/>\n"
    "<FIELD attrname=\"CK\" fieldtype=\"string\" WIDTH=\"8\"/>\n";

// Varies the year and model by remainder: cod 100 gives 1990 + 10 = 2000 and "Modelo 3". The year
// stays within 1990 to 2019.
std::string GeralRow(int cod, const std::string& placa, const std::string& data) {
  return "<ROW cod=\"" + std::to_string(cod) +
         "\" tipo_teste=\"1\" equip=\"K7\" teste=\"Teste de emissões K7\" resultado=\"Aprovado\" "
         "combust=\"Gasolina / Álcool\" ano=\"" + std::to_string(1990 + cod % 30) + "\" placa=\"" + placa +
         "\" marca=\"Marca\" modelo=\"Modelo " + std::to_string(cod % 97) +
         "\" proprietario=\"João da Silva\" data=\"" + data + "\" norma=\"Norma de ensaio\" CK=\"" +
         "A1B2C3D4\"/>\n";
}

// A file that cannot be opened leaves the stream failed, so the check after the insertion catches
// that too. Failure ends the whole process.
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// Plate, stored date and time, and the test's folder below the store.
struct GeneratedTest {
  std::string placa, data, folder;
};

// Test 30 gives plate ABC1030, data "03/02/2016 15:30:30" and folder
// ABC1030_p/03_02_2016_d/15_30_30_t. Days stop at 28 so that every month is valid. Plates repeat
// after 7,000 tests, but the date and time then differ; a whole folder path first repeats after
// 462,000 tests, where the later test would overwrite the earlier one.
GeneratedTest Test(int i) {
  const int day = 1 + i % 28, month = 1 + i / 28 % 12, hour = 7 + i % 11, minute = i % 60, second = i * 7 % 60;
  GeneratedTest t;
  t.placa = "ABC" + std::to_string(1000 + i % 7000);
  t.data = Two(day) + "/" + Two(month) + "/2016 " + Two(hour) + ":" + Two(minute) + ":" + Two(second);
  t.folder = t.placa + "_p/" + Two(day) + "_" + Two(month) + "_2016_d/" + Two(hour) + "_" + Two(minute) + "_" +
             Two(second) + "_t";
  return t;
}

void WriteTestFolder(const std::string& folder, int i, const std::string& geralRow) {
  stdfs::create_directories(folder);
  Write(folder + "/geral.xml", Packet(kGeralFields, geralRow));
  Write(folder + "/info.xml",
        Packet("<FIELD attrname=\"cod\" fieldtype=\"i4\"/>\n<FIELD attrname=\"softversion\" fieldtype=\"string\" "
               "WIDTH=\"20\"/>\n<FIELD attrname=\"extra\" fieldtype=\"string.uni\" WIDTH=\"2000\"/>\n",
               "<ROW cod=\"" + std::to_string(i) +
                   "\" softversion=\"2.1.5\" extra=\"DirInstall: /opt/fumetra&lt;br&gt;Equip: K7&lt;br&gt;SO: "
                   "Linux&lt;br&gt;Dll: Cendoro.so / 2.1.5.0&lt;br&gt;\"/>\n"));
  Write(folder + "/inspecao.xml",
        Packet("<FIELD attrname=\"cod\" fieldtype=\"i4\"/>\n<FIELD attrname=\"item\" fieldtype=\"string.uni\" "
               "WIDTH=\"200\"/>\n<FIELD attrname=\"resp\" fieldtype=\"string\" WIDTH=\"10\"/>\n",
               "<ROW cod=\"" + std::to_string(i) + "\" item=\"Vazamentos no escapamento\" resp=\"Não\"/>\n<ROW cod=\"" +
                   std::to_string(i) + "\" item=\"Fumaça visível\" resp=\"Não\"/>\n"));
  // Four rows, one per fase. For test 30 and r = 2 they hold rpm 904, co 0.42, hc 132, co2 14.2
  // and o2 0.22. The co digits stay within 10 to 89, so they need no zero padding after "0.".
  std::string readings;
  for (int r = 0; r < 4; ++r) {
    readings += "<ROW cod=\"" + std::to_string(i) + "\" fase=\"" + std::to_string(r) + "\" rpm=\"" +
                std::to_string(800 + 37 * r + i % 50) + "\" co=\"0." + std::to_string(10 + (i + r) % 80) +
                "\" hc=\"" + std::to_string(40 + (i * 3 + r) % 200) + "\" co2=\"14." + std::to_string((i + r) % 10) +
                "\" o2=\"0." + std::to_string(20 + r) + "\" CK=\"\"/>\n";
  }
  Write(folder + "/leituras.xml",
        Packet("<FIELD attrname=\"cod\" fieldtype=\"i4\"/>\n<FIELD attrname=\"fase\" fieldtype=\"i4\"/>\n"
               "<FIELD attrname=\"rpm\" fieldtype=\"i4\"/>\n<FIELD attrname=\"co\" fieldtype=\"r8\"/>\n"
               "<FIELD attrname=\"hc\" fieldtype=\"i4\"/>\n<FIELD attrname=\"co2\" fieldtype=\"r8\"/>\n"
               "<FIELD attrname=\"o2\" fieldtype=\"r8\"/>\n<FIELD attrname=\"CK\" fieldtype=\"string\" WIDTH=\"8\"/>\n",
               readings));
}

}  // namespace

// Gives the same text that GenerateStore writes to indice.xml for the same count. A count of zero
// yields a packet with no rows.
std::string GeneratedIndex(int tests) {
  std::string rows;
  for (int i = 1; i <= tests; ++i) {
    const GeneratedTest t = Test(i);
    rows += GeralRow(i, t.placa, t.data);
  }
  return Packet(kGeralFields, rows);
}

// Existing files are overwritten but nothing is deleted, so a smaller store generated over a
// larger one leaves the extra test folders behind.
void GenerateStore(const std::string& store, int tests) {
  stdfs::create_directories(store);
  std::string rows;
  for (int i = 1; i <= tests; ++i) {
    const GeneratedTest t = Test(i);
    const std::string row = GeralRow(i, t.placa, t.data);
    rows += row;
    WriteTestFolder(store + "/" + t.folder, i, row);
  }
  Write(store + "/indice.xml", Packet(kGeralFields, rows));
}

}  // namespace fumetra::tools::bench
