#include "results/modelos_rel.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "fs/file_io.h"
#include "paths/path_resolver.h"
#include "results/escrita_resultados.h"
#include "results/result_store_layout.h"
#include "results/teste_em_gravacao.h"
#include "text/case_fold.h"

namespace fumetra::normframework {
namespace {

constexpr std::string_view kModelosRel = "modelos_rel";

std::string Em(std::string_view pasta, std::string_view arquivo) {
  return std::string(pasta) + "\\" + std::string(arquivo);
}

bool CopiaSeExiste(const std::string& modelo, const std::string& destino) {
  if (!fs::FileExists(paths::Resolve(modelo))) return false;
  datapacket::CopyEmptyTemplate(modelo, destino);
  return true;
}

}  // namespace

std::string PastaModelosRel(std::string_view dirNorma, std::string_view dirInstalacao) {
  const std::string daNorma = Em(dirNorma, kModelosRel);
  if (!dirNorma.empty() && fs::DirectoryExists(paths::Resolve(daNorma))) return daNorma;
  return std::string(dirInstalacao) + "\\data\\conf\\" + std::string(kModelosRel);
}

bool CopiaModelo(const std::string& pastaModelos, std::string_view modelo, const std::string& pastaTeste,
                 std::string_view arquivo) {
  return CopiaSeExiste(Em(pastaModelos, modelo), Em(pastaTeste, arquivo));
}

void CopiaModelosRel(const std::string& pastaTeste, const std::string& pastaModelos, const std::string& indice,
                     domain::TEquipamento equipamento) {
  if (!fs::CreateDirectories(paths::Resolve(pastaTeste))) {
    throw datapacket::DataPacketError("Não foi possível criar a pasta: " + pastaTeste);
  }
  // Only a missing index is made anew: whatever stands under its name (even unreadable) is kept.
  const std::string indiceNativo = paths::Resolve(indice);
  if (!fs::FileExists(indiceNativo) && !fs::DirectoryExists(indiceNativo)) {
    CopiaSeExiste(Em(pastaModelos, results::kGeral), indice);
  }
  for (std::string_view arquivo : {results::kGeral, results::kInfo, results::kInspecao}) {
    CopiaSeExiste(Em(pastaModelos, arquivo), Em(pastaTeste, arquivo));
  }
  const std::string_view leituras =
      equipamento == domain::TEquipamento::eqK7 ? "leituras_k7.xml" : "leituras_opa.xml";
  CopiaSeExiste(Em(pastaModelos, leituras), Em(pastaTeste, results::kLeituras));
}

std::string TEscritaResultados::PastaModelos(const TesteEmGravacao& teste) const {
  return PastaModelosRel(teste.conf.Regional().NormaAtual.Diretorio, teste.conf.DirInstalacao());
}

uint32_t ProximoCodigoPelasPastas(const std::string& dirResultados) {
  int64_t maior = 0;
  std::error_code erro;
  // A test folder is <plate>_p/<date>_d/<time>_t: its geral.xml lies three levels down.
  for (std::filesystem::recursive_directory_iterator it(paths::Resolve(dirResultados), erro), fim; it != fim;
       it.increment(erro)) {
    if (erro) break;
    if (it.depth() >= 3) it.disable_recursion_pending();
    if (it.depth() != 3 || !text::EqualsIgnoreCase(it->path().filename().string(), results::kGeral)) continue;
    try {
      const datapacket::DataPacket geral = datapacket::LoadDataPacket(it->path().string());
      const std::optional<size_t> cod = geral.FindField("cod");
      for (size_t registro = 0; cod && registro < geral.RowCount(); ++registro) {
        maior = std::max(maior, geral.Integer(registro, *cod).value_or(0));
      }
    } catch (const datapacket::DataPacketError&) {
      // a record that cannot be read names no code
    }
  }
  return static_cast<uint32_t>(maior + 1);
}

uint32_t ProximoCodigo(const datapacket::DataPacket& indice) {
  const size_t cod = indice.FieldIndex("cod");
  int64_t maior = 0;
  for (size_t registro = 0; registro < indice.RowCount(); ++registro) {
    maior = std::max(maior, indice.Integer(registro, cod).value_or(0));
  }
  return static_cast<uint32_t>(maior + 1);
}

}  // namespace fumetra::normframework
