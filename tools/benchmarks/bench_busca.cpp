// The result search over a results index of 50,000 and 100,000 records: opening it (the index read
// into the listed records) against parsing the same file with pugixml alone, and one filter pass.
#include <pugixml.hpp>

#include <iterator>
#include <stdexcept>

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

// The floor: the same records read with pugixml alone, the plainest way (parse the file, then one
// pass over the rows with a lookup by name per field), without the data packet's checks.
std::vector<services::busca::TRegistroIndice> SoPugixml(const std::string& indice) {
  pugi::xml_document doc;
  if (!doc.load_file(indice.c_str())) throw std::runtime_error("pugixml cannot parse " + indice);
  const auto rows = doc.document_element().child("ROWDATA").children("ROW");
  std::vector<services::busca::TRegistroIndice> registros;
  registros.reserve(static_cast<size_t>(std::distance(rows.begin(), rows.end())));
  for (const pugi::xml_node row : rows) {
    services::busca::TRegistroIndice r;
    r.cod = row.attribute("cod").as_llong();
    r.placa = row.attribute("placa").value();
    r.proprietario = row.attribute("proprietario").value();
    r.resultado = row.attribute("resultado").value();
    r.data = row.attribute("data").value();
    r.teste = row.attribute("teste").value();
    r.CK = row.attribute("CK").value();
    registros.push_back(std::move(r));
  }
  return registros;
}

void AberturaCom(int registros, int vezes) {
  testing::TempDir pasta;
  const std::string indice = pasta / "indice.xml";
  testing::WriteText(indice, GeneratedIndex(registros));
  const std::string n = std::to_string(registros);

  // In turns, so that both meet the machine and the allocator in the same state.
  std::vector<Tempo> soParse, soPugixml, abertura;
  std::vector<services::busca::TRegistroIndice> lidos, referencia;
  for (int i = 0; i < vezes; ++i) {
    // What a run builds is released before the next one starts, outside the timing.
    {
      pugi::xml_document doc;
      const Cronometro c;
      if (!doc.load_file(indice.c_str())) throw std::runtime_error("pugixml cannot parse " + indice);
      soParse.push_back(c.Desde());
    }
    referencia.clear();
    referencia.shrink_to_fit();
    {
      const Cronometro c;
      referencia = SoPugixml(indice);
      soPugixml.push_back(c.Desde());
    }
    lidos.clear();
    lidos.shrink_to_fit();
    {
      const Cronometro c;
      lidos = services::busca::CarregaIndice(indice);
      abertura.push_back(c.Desde());
    }
    if (lidos.size() != referencia.size()) throw std::runtime_error("the search read another number of records");
  }
  Linha("pugixml parse alone at " + n + " records (CPU)", Mediana(soParse).cpuMs);
  Linha("search open at " + n + " records (CPU)", Mediana(abertura).cpuMs, Mediana(soPugixml).cpuMs,
        "<= 1.5 x pugixml alone (parse + the same records)");
  Razao("  search open / pugixml parse alone (no records)", Mediana(abertura).cpuMs / Mediana(soParse).cpuMs,
        "the records' own cost on top of the parse");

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
