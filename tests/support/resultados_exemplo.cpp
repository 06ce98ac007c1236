/*
 * Builds the sample store in two layers: an index packet with one row per test, then, for the full
 * store, a folder per test with three packets. Each packet starts as an empty copy of a template
 * from the stage's data/conf/modelos_rel, so the field lists come from the installation. The same
 * row-filling step serves the index and each folder's geral.xml, which keeps the two records
 * equal. Integrity codes come last, because GravaCK is given the paths of files already saved.
 */
#include "support/resultados_exemplo.h"

#include <stdexcept>

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "fs/file_io.h"
#include "integrity/record_ck.h"
#include "results/result_store_layout.h"
#include "support/temp_tree.h"

namespace fumetra::testing {
namespace {

using datapacket::DataPacket;

DataPacket Modelo(const std::string& arquivo) {
  return datapacket::LoadDataPacket(StageDir() + "/data/conf/modelos_rel/" + arquivo).EmptyCopy();
}

void Texto(DataPacket& p, size_t linha, const char* campo, const std::string& valor) {
  p.SetText(linha, p.FieldIndex(campo), valor);
}

// The layout field is set only when a layout is given; GravaIndiceExemplo passes none and leaves
// the field as AppendRow made it.
void RegistroGeral(DataPacket& p, const TesteExemplo& t, const std::string& layout = {}) {
  const size_t linha = p.AppendRow();
  p.SetInteger(linha, p.FieldIndex("cod"), t.cod);
  p.SetInteger(linha, p.FieldIndex("tipo_teste"), 1);
  Texto(p, linha, "equip", "K7");
  Texto(p, linha, "teste", t.teste);
  Texto(p, linha, "resultado", t.resultado);
  Texto(p, linha, "placa", t.placa);
  Texto(p, linha, "proprietario", t.proprietario);
  Texto(p, linha, "data", t.data);
  if (!layout.empty()) Texto(p, linha, "layout", layout);
}

void GravaIndice(const std::string& dirResultados, const std::vector<TesteExemplo>& testes, const std::string& layout) {
  DataPacket indice = Modelo("geral.xml");
  for (const TesteExemplo& t : testes) RegistroGeral(indice, t, layout);
  fs::CreateDirectories(dirResultados);
  datapacket::SaveDataPacket(indice, dirResultados + "/indice.xml");
}

}  // namespace

std::string PastaExemplo(const std::string& dirResultados, const TesteExemplo& teste) {
  const auto pasta = results::PastaDoRegistro(teste.cod, teste.placa, teste.data);
  // A date that yields no folder name stops the test setup here with the date in the message.
  if (!pasta) throw std::invalid_argument("data: " + teste.data);
  std::string nativa = *pasta;
  // The record's folder name may hold backslashes; they become '/' so that CreateDirectories makes
  // nested folders on Linux.
  for (char& c : nativa) {
    if (c == '\\') c = '/';
  }
  return dirResultados + "/" + nativa;
}

void GravaIndiceExemplo(const std::string& dirResultados, const std::vector<TesteExemplo>& testes) {
  GravaIndice(dirResultados, testes, {});
}

void GravaResultadosExemplo(const std::string& dirResultados, const std::vector<TesteExemplo>& testes,
                            const std::string& layout) {
  GravaIndice(dirResultados, testes, layout);
  for (const TesteExemplo& t : testes) {
    const std::string pasta = PastaExemplo(dirResultados, t);
    fs::CreateDirectories(pasta);
    DataPacket geral = Modelo("geral.xml");
    RegistroGeral(geral, t, layout);
    datapacket::SaveDataPacket(geral, pasta + "/geral.xml");

    DataPacket leituras = Modelo("leituras_k7.xml");
    // The two readings differ so that a mix-up shows: escap 1 gets ml_co 0.25 and escap 2 gets
    // 0.5.
    for (int escap = 1; escap <= 2; ++escap) {
      const size_t linha = leituras.AppendRow();
      leituras.SetInteger(linha, leituras.FieldIndex("cod"), t.cod);
      leituras.SetInteger(linha, leituras.FieldIndex("escap"), escap);
      leituras.SetReal(linha, leituras.FieldIndex("ml_co"), 0.25 * escap);
    }
    datapacket::SaveDataPacket(leituras, pasta + "/leituras.xml");

    DataPacket info = Modelo("info.xml");
    const size_t linha = info.AppendRow();
    info.SetInteger(linha, info.FieldIndex("cod"), t.cod);
    Texto(info, linha, "softversion", "2.15");
    Texto(info, linha, "extra", "Equip: K7<br>");
    datapacket::SaveDataPacket(info, pasta + "/info.xml");

    // Must follow the three saves above; saving a file again later would replace its stamped
    // record.
    for (const char* arquivo : {"/geral.xml", "/leituras.xml", "/info.xml"}) integrity::GravaCK(pasta + arquivo, t.cod);
  }
}

}  // namespace fumetra::testing
