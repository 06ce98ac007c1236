// Backs up a generated result store of many tests (a folder of four small data packets and one
// index record each) with the station's backup, and the same folder with `zip -r -q -6`, in turns,
// and prints the times side by side. The restore's figure is fumetra-bench's (`restore`).
//
//   backup_bench [tests=10000] [rounds=3] [work folder=a fresh one under $TMPDIR]
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backup/results_backup.h"
#include "backup/zip_folder.h"
#include "generated_store.h"

namespace {

namespace stdfs = std::filesystem;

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
  fumetra::tools::bench::GenerateStore(store, tests);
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
