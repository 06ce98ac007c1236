/*
 * Prepares the files a save writes into and picks the number of the next official test. A template
 * passes through one gate, LeModelo, which yields either a usable packet or the reason it failed;
 * VerificaModelo reports that reason before a test, while CopiaModelosRel and CopiaModelo act on
 * it during the save. ModelosDaPasta pairs template paths with target names, and those pairs drive
 * the copying. Failures collect in the caller's list instead of stopping the save. Stored paths
 * use backslashes and go through paths::Resolve before the file system is touched directly.
 */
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

std::string NaPasta(std::string_view pasta, std::string_view arquivo) {
  return std::string(pasta) + "\\" + std::string(arquivo);
}

// The template read as a data packet that can serve a save, or why it cannot.
struct TModeloLido {
  // One of the two members is filled: Falha is set exactly when Pacote is empty, which lets
  // CopiaSeServe dereference Falha without testing it.
  std::optional<datapacket::DataPacket> Pacote;
  std::optional<TFalhaModelo> Falha;
};

TModeloLido LeModelo(const std::string& modelo) {
  const std::string nativo = paths::Resolve(modelo);
  std::optional<std::string> bytes = fs::ReadWholeFile(nativo);
  if (!bytes) {
    // A path that exists but gave no bytes, such as a folder under the template's name, is
    // reported as unreadable rather than missing, so the operator looks for the right problem.
    const bool existe = fs::FileExists(nativo) || fs::DirectoryExists(nativo);
    return {std::nullopt, TFalhaModelo{nativo, existe ? "Não foi possível ler o arquivo" : "Arquivo não encontrado"}};
  }
  try {
    datapacket::DataPacket pacote = datapacket::ParseDataPacket(std::move(*bytes));
    // Every record carries the test's code, and the next code is taken from it.
    if (!pacote.FindField("cod")) return {std::nullopt, TFalhaModelo{nativo, "Campo não encontrado: cod"}};
    return {std::move(pacote), std::nullopt};
  } catch (const datapacket::DataPacketError& erro) {
    return {std::nullopt, TFalhaModelo{nativo, erro.what()}};
  }
}

// Puts the emptied template in place of destino; a template that cannot serve is noted and
// destino is left out, so that its writer makes the file anew. False when it could not serve.
bool CopiaSeServe(const std::string& modelo, const std::string& destino, std::vector<TFalhaModelo>* falhas) {
  // The outcome depends on the template alone: a failure to write destino is not caught here and
  // reaches the caller.
  TModeloLido lido = LeModelo(modelo);
  if (lido.Pacote) {
    datapacket::SaveDataPacket(lido.Pacote->EmptyCopy(), destino);
    return true;
  }
  // Equality covers path and reason, so the same template failing twice for the same reason is
  // listed once, while a different reason adds a second entry. A null falhas keeps the failure
  // silent.
  if (falhas && std::find(falhas->begin(), falhas->end(), *lido.Falha) == falhas->end()) falhas->push_back(*lido.Falha);
  std::error_code erro;
  // The error_code overload keeps a failed removal from throwing; a destino that was not there is
  // no error.
  std::filesystem::remove(paths::Resolve(destino), erro);
  return false;
}

bool Existe(const std::string& caminho) {
  const std::string nativo = paths::Resolve(caminho);
  return fs::FileExists(nativo) || fs::DirectoryExists(nativo);
}

}  // namespace

std::string PastaModelosRel(std::string_view dirNorma, std::string_view dirInstalacao) {
  const std::string daNorma = NaPasta(dirNorma, kModelosRel);
  // An empty dirNorma would turn into "\modelos_rel", a path outside the regulation, so it is
  // ruled out before the disk is asked. The fallback folder is returned without checking that it
  // exists; its absence shows up later, when its templates are read.
  if (!dirNorma.empty() && fs::DirectoryExists(paths::Resolve(daNorma))) return daNorma;
  return std::string(dirInstalacao) + "\\data\\conf\\" + std::string(kModelosRel);
}

std::vector<TModeloDoTeste> ModelosDaPasta(const TesteEmGravacao& teste) {
  const std::string pasta = teste.Escrita().PastaModelos(teste);
  std::vector<TModeloDoTeste> modelos;
  // These three keep their name in the test folder. The readings template is chosen by instrument
  // and renamed, so the writers open one readings name for both instruments.
  for (std::string_view arquivo : {results::kGeral, results::kInfo, results::kInspecao}) {
    modelos.push_back({NaPasta(pasta, arquivo), std::string(arquivo)});
  }
  const std::string_view leituras =
      teste.conf.Equipamento() == domain::TEquipamento::eqK7 ? "leituras_k7.xml" : "leituras_opa.xml";
  modelos.push_back({NaPasta(pasta, leituras), std::string(results::kLeituras)});
  return modelos;
}

std::vector<TModeloDoTeste> ModelosDoTeste(const TesteEmGravacao& teste) {
  std::vector<TModeloDoTeste> modelos = ModelosDaPasta(teste);
  const std::string_view media = teste.Escrita().ModeloMedia(teste);
  const std::string modeloMedia = NaPasta(teste.Escrita().PastaModelos(teste), media);
  // The empty test matters: with no name, modeloMedia is the template folder followed by a
  // backslash, which may itself exist and would be listed as a template.
  if (!media.empty() && Existe(modeloMedia)) modelos.push_back({modeloMedia, std::string(results::kLeiturasMedia)});
  return modelos;
}

// Runs the same full read and parse as the copy, so a template that passes here fails later only
// if it changes or becomes unreadable in between.
std::optional<TFalhaModelo> VerificaModelo(const std::string& modelo) { return LeModelo(modelo).Falha; }

bool CopiaModelo(const std::string& pastaModelos, std::string_view modelo, const std::string& pastaTeste,
                 std::string_view arquivo, std::vector<TFalhaModelo>& falhas) {
  const std::string caminho = NaPasta(pastaModelos, modelo);
  if (!fs::FileExists(paths::Resolve(caminho))) return false;
  // The result is dropped on purpose of the contract: true means that the template exists, not
  // that it was copied. SalvaLeiturasMedia stops on false and goes on to open the file on true.
  CopiaSeServe(caminho, NaPasta(pastaTeste, arquivo), &falhas);
  return true;
}

void CopiaModelosRel(const std::string& pastaTeste, const std::vector<TModeloDoTeste>& modelos,
                     const std::string& indice, std::vector<TFalhaModelo>& falhas) {
  // Must come first, since the copies below are written into this folder.
  if (!fs::CreateDirectories(paths::Resolve(pastaTeste))) {
    throw datapacket::DataPacketError("Não foi possível criar a pasta: " + pastaTeste);
  }
  // Only a missing index is made anew: whatever stands under its name (even unreadable) is kept.
  // A template of geral.xml that cannot serve is noted once, with the folder's file.
  if (!Existe(indice)) {
    for (const TModeloDoTeste& m : modelos) {
      if (m.Arquivo == results::kGeral) CopiaSeServe(m.Modelo, indice, nullptr);
    }
  }
  // Runs after the index is made and touches the test folder alone, so records already in the
  // index stay as they are.
  for (const TModeloDoTeste& m : modelos) CopiaSeServe(m.Modelo, NaPasta(pastaTeste, m.Arquivo), &falhas);
}

std::string TEscritaResultados::PastaModelos(const TesteEmGravacao& teste) const {
  return PastaModelosRel(teste.conf.Regional().NormaAtual.Diretorio, teste.conf.DirInstalacao());
}

uint32_t ProximoCodigoPelasPastas(const std::string& dirResultados) {
  int64_t maior = 0;
  // With an error_code, a results folder that cannot be opened gives an end iterator instead of an
  // exception; the loop is skipped and the code is 1.
  std::error_code erro;
  // A test folder is <plate>_p/<date>_d/<time>_t: its geral.xml lies three levels down.
  for (std::filesystem::recursive_directory_iterator it(paths::Resolve(dirResultados), erro), fim; it != fim;
       it.increment(erro)) {
    if (erro) break;
    // Depth counts from 0 at the plate folder, so geral.xml is at 3 and nothing deeper is worth
    // entering. This runs before the name test so that folders at that depth are not descended
    // into either.
    if (it.depth() >= 3) it.disable_recursion_pending();
    if (it.depth() != 3 || !text::EqualsIgnoreCase(it->path().filename().string(), results::kGeral)) continue;
    try {
      const datapacket::DataPacket geral = datapacket::LoadDataPacket(it->path().string());
      const std::optional<size_t> cod = geral.FindField("cod");
      // A file without cod skips the loop, and an empty value counts as 0, so neither raises the
      // maximum. Folders holding 3, 9 and 7 give 10.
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
    // The maximum is taken over all records because their order is not relied on: codes 5, 2 and 4
    // give 6. Starting at 0 means that continuous records, which carry code 0, do not push the
    // number up.
    maior = std::max(maior, indice.Integer(registro, cod).value_or(0));
  }
  return static_cast<uint32_t>(maior + 1);
}

}  // namespace fumetra::normframework
