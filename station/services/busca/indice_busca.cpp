#include "busca/indice_busca.h"

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "fs/file_io.h"
#include "fs/rename_file.h"
#include "paths/path_resolver.h"
#include "results/result_store_layout.h"

namespace fumetra::services::busca {
namespace {

using datapacket::DataPacket;

constexpr std::string_view kGeralAntigo = "geral_old.xml";

std::string TextoOuVazio(const DataPacket& packet, size_t linha, std::optional<size_t> campo) {
  return campo ? packet.Text(linha, *campo) : std::string();
}

bool RenomeiaSemSubstituir(const std::string& origem, const std::string& destino) {
  if (fs::FileExists(destino)) return false;
  return fs::RenomeiaArquivo(origem, destino);
}

}  // namespace

std::string ArquivoIndice(const std::string& dirResultados) { return dirResultados + "\\" + std::string(results::kIndice); }

std::vector<TRegistroIndice> CarregaIndice(const std::string& arquivoIndice) {
  const DataPacket indice = datapacket::LoadDataPacket(arquivoIndice);
  std::array<std::optional<size_t>, kQtdCampos> campos;
  for (size_t i = 0; i < kQtdCampos; ++i) campos[i] = indice.FindField(NomeCampo(static_cast<TCampoBusca>(i)));
  const std::optional<size_t> ck = indice.FindField("CK");
  const auto campo = [&](TCampoBusca c) { return campos[static_cast<size_t>(c)]; };

  std::vector<TRegistroIndice> registros;
  registros.reserve(indice.RowCount());
  for (size_t linha = 0; linha < indice.RowCount(); ++linha) {
    TRegistroIndice r;
    if (const auto cod = campo(TCampoBusca::cod)) r.cod = indice.Integer(linha, *cod).value_or(0);
    r.placa = TextoOuVazio(indice, linha, campo(TCampoBusca::placa));
    r.proprietario = TextoOuVazio(indice, linha, campo(TCampoBusca::proprietario));
    r.resultado = TextoOuVazio(indice, linha, campo(TCampoBusca::resultado));
    r.data = TextoOuVazio(indice, linha, campo(TCampoBusca::data));
    r.teste = TextoOuVazio(indice, linha, campo(TCampoBusca::teste));
    r.CK = TextoOuVazio(indice, linha, ck);
    registros.push_back(std::move(r));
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
  indice.DeleteRows(indice.RowsWhere(indice.FieldIndex("cod"), cod));
  datapacket::SaveDataPacket(indice, arquivoIndice);
}

bool ArquivaGeral(const std::string& pastaTeste) {
  const std::string pasta = paths::Resolve(pastaTeste);
  const std::string geral = paths::ResolveIn(pasta, results::kGeral);
  const std::string antigo = paths::ResolveIn(pasta, kGeralAntigo);
  RenomeiaSemSubstituir(geral, antigo);
  if (fs::FileExists(geral)) RenomeiaSemSubstituir(geral, antigo);
  return !fs::FileExists(geral);
}

}  // namespace fumetra::services::busca
