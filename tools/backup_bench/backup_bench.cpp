// Backs up a generated result store of many tests (a folder of four small data packets and one
// index record each) with the station's backup, and the same folder with `zip -r -q -6`, in turns,
// and prints the times side by side.
//
//   backup_bench [tests=10000] [rounds=3] [work folder=a fresh one under $TMPDIR]
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backup/results_backup.h"
#include "backup/zip_folder.h"

namespace {

namespace stdfs = std::filesystem;

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string Packet(const std::string& fields, const std::string& row) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\">\n"
         "<METADATA>\n<FIELDS>\n" + fields + "</FIELDS>\n<PARAMS/>\n</METADATA>\n<ROWDATA>\n" + row +
         "</ROWDATA>\n</DATAPACKET>\n";
}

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

std::string GeralRow(int cod, const std::string& placa, const std::string& data) {
  return "<ROW cod=\"" + std::to_string(cod) +
         "\" tipo_teste=\"1\" equip=\"K7\" teste=\"Teste de emissões K7\" resultado=\"Aprovado\" "
         "combust=\"Gasolina / Álcool\" ano=\"" + std::to_string(1990 + cod % 30) + "\" placa=\"" + placa +
         "\" marca=\"Marca\" modelo=\"Modelo " + std::to_string(cod % 97) +
         "\" proprietario=\"João da Silva\" data=\"" + data + "\" norma=\"Norma de ensaio\" CK=\"" +
         "A1B2C3D4\"/>\n";
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// The store of an installation that saved `tests` official tests: plate, date and time folders.
void GenerateStore(const std::string& store, int tests) {
  stdfs::create_directories(store);
  std::string index;
  for (int i = 1; i <= tests; ++i) {
    const std::string placa = "ABC" + std::to_string(1000 + i % 7000);
    const int day = 1 + i % 28, month = 1 + i / 28 % 12, hour = 7 + i % 11, minute = i % 60, second = i * 7 % 60;
    const std::string date = Two(day) + "_" + Two(month) + "_2016_d";
    const std::string time = Two(hour) + "_" + Two(minute) + "_" + Two(second) + "_t";
    const std::string data = Two(day) + "/" + Two(month) + "/2016 " + Two(hour) + ":" + Two(minute) + ":" + Two(second);
    const std::string folder = store + "/" + placa + "_p/" + date + "/" + time;
    stdfs::create_directories(folder);
    const std::string row = GeralRow(i, placa, data);
    index += row;
    Write(folder + "/geral.xml", Packet(kGeralFields, row));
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
  Write(store + "/indice.xml", Packet(kGeralFields, index));
}

double Seconds(const std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

long long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int tests = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  std::string work;
  if (argc > 3) {
    work = argv[3];
    stdfs::create_directories(work);
  } else {
    std::string pattern = (stdfs::temp_directory_path() / "fumetra-backup-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    work = pattern;
  }
  const std::string store = work + "/data/Resultados";
  const std::string backupFolder = work + "/backup";
  const std::string zipArchive = work + "/zip-r.zip";

  const auto generated = std::chrono::steady_clock::now();
  GenerateStore(store, tests);
  std::printf("store: %d tests in %s (generated in %.2f s)\n", tests, store.c_str(),
              Seconds(std::chrono::steady_clock::now() - generated));

  fumetra::backup::ResultsBackup backup(store, backupFolder);
  std::vector<double> ours, theirs;
  std::string ourArchive;
  for (int round = 0; round < rounds; ++round) {
    // A different second for every round, so no round replaces the previous archive in place.
    stdfs::remove_all(backupFolder);
    auto start = std::chrono::steady_clock::now();
    if (!backup.SalvaBackup()) {
      std::fprintf(stderr, "backup failed\n");
      return 1;
    }
    ours.push_back(Seconds(std::chrono::steady_clock::now() - start));
    ourArchive = stdfs::directory_iterator(backup.PastaArquivos())->path().string();

    stdfs::remove(zipArchive);
    start = std::chrono::steady_clock::now();
    const std::string command = "cd '" + store + "' && zip -r -q -6 '" + zipArchive + "' .";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "zip failed\n");
      return 1;
    }
    theirs.push_back(Seconds(std::chrono::steady_clock::now() - start));
    std::printf("round %d: backup %.3f s, zip -r -q -6 %.3f s\n", round + 1, ours.back(), theirs.back());
  }
  const double a = Median(ours), b = Median(theirs);
  std::printf("median: backup %.3f s (%lld bytes), zip -r -q -6 %.3f s (%lld bytes), ratio %.2f (goal <= 1.30)\n", a,
              FileSize(ourArchive), b, FileSize(zipArchive), a / b);
  if (argc <= 3) stdfs::remove_all(work);
  return 0;
}
