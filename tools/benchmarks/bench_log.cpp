// One station log entry with a log of 300, 3,000 and 60,000 entries already in the file.
#include "benchmarks.h"

#include "ini/ini_section_text.h"
#include "log/log.h"
#include "medicao.h"
#include "support/temp_tree.h"

namespace fumetra::tools::bench {
namespace {

// A log of a station that has run for a while: the header and `entradas` entries of the sizes the
// drivers write.
std::string LogExistente(int entradas) {
  std::string texto = ini::SectionText("InfGerais", {{"Windows", "Linux"}, {"CaminhoAplicacao", "/opt/fumetra/bin/Fumetra"},
                                                     {"Modificacado", "01/02/2016 10:00:00"}})
                          .value();
  for (int i = 1; i <= entradas; ++i) {
    texto += ini::SectionText("01/02/2016 10:00:00: " + std::to_string(i),
                              {{"ERRO DE RECEBIMENTO PARA", "2 3 0 0 5 "}, {"Porta", "/dev/ttyS0"}, {"Res:", "tErrTimeOut"}})
                 .value();
  }
  return texto;
}

Tempo EntradaCom(int entradas, int amostras) {
  testing::TempDir pasta;
  const std::string arquivo = pasta / "Log/log.ini";
  testing::WriteText(arquivo, LogExistente(entradas));
  services::TLog log;
  log.SetArquivoLog(arquivo);
  std::vector<Tempo> tempos;
  for (int i = 0; i < amostras; ++i) {
    const Cronometro c;
    log.AdicionaLog({"Conectando", "Porta"}, {"COM1", "/dev/ttyS0"});
    tempos.push_back(c.Desde());
  }
  return Mediana(tempos);
}

}  // namespace

void BenchLog(int amostras) {
  Titulo("station log (Log/log.ini): one entry, median of " + std::to_string(amostras) + " (CPU; wall includes the flush)");
  double em300 = 0;
  double em60000 = 0;
  for (const int n : {300, 3000, 60000}) {
    const Tempo t = EntradaCom(n, amostras);
    Linha("log entry with " + std::to_string(n) + " entries (CPU)", t.cpuMs);
    Linha("log entry with " + std::to_string(n) + " entries (wall)", t.paredeMs);
    if (n == 300) em300 = t.cpuMs;
    if (n == 60000) em60000 = t.cpuMs;
  }
  Razao("log entry: 60,000 entries / 300 entries (CPU)", em60000 / em300, "<= 3");
}

}  // namespace fumetra::tools::bench
