// The result search over a results index of 50,000 and 100,000 records: opening it (the index read
// into the listed records) against parsing the same file with pugixml alone, and one filter pass.
#include <pugixml.hpp>

#include "benchmarks.h"
#include "busca/indice_busca.h"
#include "busca/resultados_busca.h"
#include "generated_store.h"
#include "medicao.h"
#include "support/temp_tree.h"

namespace fumetra::tools::bench {
namespace {

template <typename F>
Tempo MedianaDe(int vezes, F&& f) {
  std::vector<Tempo> tempos;
  for (int i = 0; i < vezes; ++i) {
    const Cronometro c;
    f();
    tempos.push_back(c.Desde());
  }
  return Mediana(tempos);
}

void AberturaCom(int registros, int vezes) {
  testing::TempDir pasta;
  const std::string indice = pasta / "indice.xml";
  testing::WriteText(indice, GeneratedIndex(registros));
  const std::string n = std::to_string(registros);

  const Tempo pugi = MedianaDe(vezes, [&] {
    pugi::xml_document doc;
    if (!doc.load_file(indice.c_str())) throw std::runtime_error("pugixml cannot parse " + indice);
  });
  std::vector<services::busca::TRegistroIndice> lidos;
  const Tempo abertura = MedianaDe(vezes, [&] { lidos = services::busca::CarregaIndice(indice); });
  Linha("search open at " + n + " records (CPU)", abertura.cpuMs, pugi.cpuMs, "<= 1.5 x pugixml alone");

  services::busca::TResultadosBusca resultados;
  const Tempo listados = MedianaDe(vezes, [&] { resultados.Carrega(lidos); });
  Linha("  then listed (folded, ordered) (CPU)", listados.cpuMs);
  const Tempo filtro = MedianaDe(vezes, [&] {
    resultados.AplicaFiltro("abc12");
    resultados.AplicaFiltro("joão");
  });
  Linha("  two filter passes (plate, owner) (CPU)", filtro.cpuMs, 0, "no worse than today");
}

}  // namespace

void BenchBusca(int vezes) {
  Titulo("result search (indice.xml), median of " + std::to_string(vezes) + " (CPU)");
  AberturaCom(50000, vezes);
  AberturaCom(100000, vezes);
}

}  // namespace fumetra::tools::bench
