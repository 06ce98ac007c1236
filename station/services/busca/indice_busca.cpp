/*
 * Reads the results index into records, finds a record's test folder, and makes the two file
 * changes of a deletion. Nothing is kept between calls: each one works from the path it is given
 * and, where it needs the index, loads it again. Records returned earlier by CarregaIndice
 * therefore do not show a later ExcluiDoIndice until the index is loaded anew.
 */
#include "busca/indice_busca.h"

#include <array>
#include <iterator>

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "datapacket/row_values.h"
#include "datapacket/value_text.h"
#include "fs/file_io.h"
#include "fs/rename_file.h"
#include "paths/path_resolver.h"
#include "results/result_store_layout.h"

namespace fumetra::services::busca {
namespace {

using datapacket::DataPacket;

bool RenomeiaSemSubstituir(const std::string& origem, const std::string& destino) {
  if (fs::FileExists(destino)) return false;
  return fs::RenomeiaArquivo(origem, destino);
}

}  // namespace

std::string ArquivoIndice(const std::string& dirResultados) { return dirResultados + "\\" + std::string(results::kIndice); }

std::vector<TRegistroIndice> CarregaIndice(const std::string& arquivoIndice) {
  const DataPacket indice = datapacket::LoadDataPacket(arquivoIndice);
  // The text fields of a record in one pass over each row; a field the file lacks reads empty.
  constexpr TCampoBusca kTextos[] = {TCampoBusca::placa, TCampoBusca::proprietario, TCampoBusca::resultado,
                                     TCampoBusca::data, TCampoBusca::teste};
  // Holds only the fields the file has, so a field's place here can differ from its place in
  // kTextos. If proprietario is missing, posicao[1] stays empty and resultado, third in kTextos,
  // is at 1.
  std::vector<size_t> campos;
  std::array<std::optional<size_t>, std::size(kTextos) + 1> posicao;  // in campos; the last is CK
  const auto procura = [&](std::string_view nome, std::optional<size_t>& onde) {
    if (const auto f = indice.FindField(nome)) {
      onde = campos.size();
      campos.push_back(*f);
    }
  };
  for (size_t i = 0; i < std::size(kTextos); ++i) procura(NomeCampo(kTextos[i]), posicao[i]);
  procura("CK", posicao.back());
  std::optional<size_t> cod;
  procura(NomeCampo(TCampoBusca::cod), cod);
  datapacket::RowValues valores(indice, campos);

  std::vector<TRegistroIndice> registros(indice.RowCount());
  for (size_t linha = 0; linha < registros.size(); ++linha) {
    TRegistroIndice& r = registros[linha];
    const auto& lidos = valores.Read(linha);
    // A missing, null or unreadable code becomes 0, which Aceita rejects.
    if (cod && lidos[*cod]) r.cod = datapacket::ParseFileInteger(*lidos[*cod]).value_or(0);
    const auto texto = [&](size_t i) {
      return posicao[i] && lidos[*posicao[i]] ? std::string(*lidos[*posicao[i]]) : std::string();
    };
    // The numbers follow the order of kTextos, with 5 for the CK added after it; a change to that
    // list must be made here too.
    r.placa = texto(0);
    r.proprietario = texto(1);
    r.resultado = texto(2);
    r.data = texto(3);
    r.teste = texto(4);
    r.CK = texto(5);
  }
  return registros;
}

std::optional<std::string> GetDirTesteBusca(const std::string& dirResultados, const TRegistroIndice& registro) {
  const std::optional<std::string> pasta =
      results::PastaDoRegistro(registro.cod > 0 ? registro.cod : 0, registro.placa, registro.data);
  if (!pasta) return std::nullopt;
  return dirResultados + "\\" + *pasta;
}

void ExcluiDoIndice(const std::string& arquivoIndice, int64_t cod) {
  DataPacket indice = datapacket::LoadDataPacket(arquivoIndice);
  // Works on the whole loaded packet and not on TRegistroIndice records, which carry only some
  // fields.
  indice.DeleteRows(indice.RowsWhere(indice.FieldIndex("cod"), cod));
  datapacket::SaveDataPacket(indice, arquivoIndice);
}

// The result comes from whether geral.xml is still there, not from what the renames returned. A
// folder that never had one gives true, and one that already holds the archived file gives false,
// since both attempts are refused.
bool ArquivaGeral(const std::string& pastaTeste) {
  const std::string pasta = paths::Resolve(pastaTeste);
  const std::string geral = paths::ResolveIn(pasta, results::kGeral);
  const std::string antigo = paths::ResolveIn(pasta, results::kGeralArquivado);
  RenomeiaSemSubstituir(geral, antigo);
  if (fs::FileExists(geral)) RenomeiaSemSubstituir(geral, antigo);
  return !fs::FileExists(geral);
}

}  // namespace fumetra::services::busca
