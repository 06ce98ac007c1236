// The gas log of an idle measurement with 300, 1,000 and 3,000 samples in its moving average.
#include <filesystem>

#include "benchmarks.h"
#include "cendoro/cendoro.h"
#include "config/conf_geral.h"
#include "gases/gases_calculados_media.h"
#include "medicao.h"
#include "support/temp_tree.h"

namespace fumetra::tools::bench {
namespace {

config::TCombustivel Gasolina() {
  config::TCombustivel c;
  c.Codigo = 1;
  c.Descricao = "Gasolina";
  c.HCV = 1.85;
  c.AF_Ideal = 14.7;
  c.CFator = 1;
  return c;
}

// Fills the average outside the timing, then logs that same average each time, so only
// GravaLogGases is measured. The first three values cycle with periods 17, 13 and 7, so a
// combination returns only after 1,547 samples. The average is given the fuel's address, so the
// caller's object has to outlive this call.
Tempo LogCom(normframework::TNormativa& engine, const config::TCombustivel& combustivel, int amostras, int vezes) {
  normframework::TGasesCalculadosMedia media(&combustivel);
  for (int i = 0; i < amostras; ++i) {
    domain::TGases g;
    g.SetGases(40 + i % 17, 0.1 + (i % 13) / 100.0, 14.5 + (i % 7) / 10.0, 0.3, 0);
    media.Insert(g);
  }
  std::vector<Tempo> tempos;
  for (int i = 0; i < vezes; ++i) {
    const Cronometro c;
    engine.GravaLogGases(media);
    tempos.push_back(c.Desde());
  }
  return Mediana(tempos);
}

}  // namespace

void BenchLogGases(int vezes) {
  Titulo("gas log (bin/log/gases.ini), median of " + std::to_string(vezes) + " (CPU)");
  testing::TempDir pasta;
  std::filesystem::create_directories(pasta / "bin/log");
  config::TConfGeral::GI().SetDirInstalacao(pasta.Path());
  normframework::TCendoro engine;
  const config::TCombustivel combustivel = Gasolina();
  double porAmostra300 = 0, porAmostra3000 = 0;
  for (const int n : {300, 1000, 3000}) {
    const Tempo t = LogCom(engine, combustivel, n, vezes);
    Linha("gas log of " + std::to_string(n) + " samples (CPU)", t.cpuMs);
    // Dividing by the sample count makes the two sizes comparable: 3 ms for 300 samples and 30 ms
    // for 3,000 are both 0.01 ms per sample, a ratio of 1.
    if (n == 300) porAmostra300 = t.cpuMs / n;
    if (n == 3000) porAmostra3000 = t.cpuMs / n;
  }
  Razao("gas log: cost per sample at 3,000 / at 300", porAmostra3000 / porAmostra300, "about 1 (linear)");
}

}  // namespace fumetra::tools::bench
