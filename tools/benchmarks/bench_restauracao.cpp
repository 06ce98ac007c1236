// The restore of a backup of 10,000 tests against its floor, `unzip -q -o` of the same archive over
// the same folder, in turns: over the store as it is (every file unchanged) and into a store that is
// not there (every file written). The tool's CPU time is that of its process (a child of this one).
// The restore also makes the new store durable before it takes the old one's place, which unzip
// does not: on a disk that other work keeps busy the wall times wander far more than the CPU times.
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "backup/results_backup.h"
#include "benchmarks.h"
#include "generated_store.h"
#include "medicao.h"
#include "support/temp_tree.h"

namespace fumetra::tools::bench {
namespace {

double CpuDosFilhosMs() {
  rusage uso{};
  ::getrusage(RUSAGE_CHILDREN, &uso);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  return ms(uso.ru_utime) + ms(uso.ru_stime);
}

// The cost of a command run to its end: its own CPU time and the wall time.
Tempo Comando(const std::string& comando) {
  const double cpu = CpuDosFilhosMs();
  const Cronometro c;
  if (std::system(comando.c_str()) != 0) throw std::runtime_error("failed: " + comando);
  return {CpuDosFilhosMs() - cpu, c.Desde().paredeMs};
}

}  // namespace

void BenchRestauracao(int vezes) {
  constexpr int kTestes = 10000;
  Titulo("Restore of a backup of " + std::to_string(kTestes) + " tests");
  testing::TempDir pasta;
  const std::string store = pasta / "data/Resultados";
  GenerateStore(store, kTestes);
  backup::ResultsBackup backup(store, pasta / "backup");
  if (!backup.SalvaBackup()) throw std::runtime_error("the backup failed");
  const std::string data = backup.ReadDatasBakup().front();
  const std::string arquivo = std::filesystem::directory_iterator(backup.PastaArquivos())->path().string();
  const std::string unzip = "unzip -q -o '" + arquivo + "' -d '" + store + "'";

  for (const bool sobreOStore : {true, false}) {
    std::vector<Tempo> restauracoes, unzips;
    for (int i = 0; i < vezes; ++i) {
      if (!sobreOStore) std::filesystem::remove_all(store);
      const Cronometro c;
      backup.RestauraBackup(data);
      restauracoes.push_back(c.Desde());
      if (!sobreOStore) std::filesystem::remove_all(store);
      unzips.push_back(Comando(unzip));
    }
    const Tempo r = Mediana(restauracoes), u = Mediana(unzips);
    const std::string caso = sobreOStore ? "over the store as it is" : "into no store";
    Linha("restore " + caso + " (CPU)", r.cpuMs, u.cpuMs, "<= 1.3 x unzip -q -o");
    Linha("restore " + caso + " (wall)", r.paredeMs, u.paredeMs, "<= 1.3 x unzip -q -o");
  }
}

}  // namespace fumetra::tools::bench
