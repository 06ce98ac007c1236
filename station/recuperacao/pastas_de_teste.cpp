/*
 * Walks the store as plate, date and time folders, three levels deep, and decides what happens to
 * each time folder. The index is read once, before the walk, into a set of folded folder tails. A
 * time folder missing from that set goes to the completeness test, which keeps and logs a complete
 * test and lets anything else be removed. Date and plate folders are tried for removal only after
 * something below them went, so deletion runs from the inside out. Without an index the walk only
 * clears temporary files.
 */
#include "pastas_de_teste.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "arquivos_temporarios.h"
#include "datapacket/data_packet_error.h"
#include "datapacket/packet_reader.h"
#include "fs/file_io.h"
#include "fs/folder_ops.h"
#include "integrity/record_ck.h"
#include "domain/enumerations.h"
#include "results/arquivos_teste.h"
#include "results/result_store_layout.h"
#include "text/case_fold.h"

namespace fumetra::recuperacao {
namespace {

// Returns bare names, sorted, so the log keeps the same order from run to run. The listing is
// finished before the caller removes anything, and a folder that cannot be opened gives an empty
// list, just like an empty one.
std::vector<std::string> Subpastas(const std::string& pasta) {
  std::vector<std::string> nomes;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(pasta.c_str()), ::closedir);
  if (!dir) return nomes;
  while (const dirent* entrada = ::readdir(dir.get())) {
    const std::string nome = entrada->d_name;
    if (nome == "." || nome == "..") continue;
    struct stat st {};
    // Some file systems report DT_UNKNOWN, and then lstat decides. It does not follow links, so a
    // symbolic link to a folder is not counted and the walk stays inside the store.
    const bool ehPasta = entrada->d_type == DT_DIR ||
                         (entrada->d_type == DT_UNKNOWN && ::lstat((pasta + "/" + nome).c_str(), &st) == 0 &&
                          S_ISDIR(st.st_mode));
    if (ehPasta) nomes.push_back(nome);
  }
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

bool TerminaCom(const std::string& nome, std::string_view fim) {
  // Only the name is folded, so `fim` must be given in lower case: "ABC1234_P" matches "_p". The
  // name must be longer than the ending, so a folder called just "_p" does not match.
  return nome.size() > fim.size() && text::FoldCase(nome.substr(nome.size() - fim.size())) == fim;
}

// The folders the index names, as folded stored tails ("abc1234_p\05_03_2016_d\14_07_09_t");
// nothing when the index is missing or does not read.
std::optional<std::unordered_set<std::string>> PastasDoIndice(const std::string& store) {
  const std::string indice = store + "/" + std::string(results::kIndice);
  if (!fs::FileExists(indice)) return std::nullopt;
  try {
    const datapacket::DataPacket pacote = datapacket::LoadDataPacket(indice);
    const size_t cod = pacote.FieldIndex("cod"), placa = pacote.FieldIndex("placa"), data = pacote.FieldIndex("data");
    std::unordered_set<std::string> pastas;
    for (size_t linha = 0; linha < pacote.RowCount(); ++linha) {
      const auto pasta = results::PastaDoRegistro(pacote.Integer(linha, cod).value_or(-1), pacote.Text(linha, placa),
                                                  pacote.Text(linha, data));
      // A row that yields no folder is skipped and does not invalidate the rest of the index.
      if (pasta) pastas.insert(text::FoldCase(*pasta));
    }
    return pastas;
  } catch (const datapacket::DataPacketError&) {
    // This must not be an empty set, which would make every test folder look unnamed and put it up
    // for removal.
    return std::nullopt;
  }
}

// A plate or date folder that an interrupted save created and that is empty now.
void RemoveSeVazia(const std::string& pasta, fs::CleanupReport& relatorio) {
  // Removal is tried without looking inside first: a folder still in use refuses with one of the
  // two errors below, which is an expected outcome and not logged.
  if (fs::RemoveEmptyFolder(pasta) && fs::SyncFolder(fs::ParentFolderOf(pasta))) return;
  if (errno == ENOTEMPTY || errno == EEXIST) return;  // it holds another test
  relatorio.Failed("Pasta vazia não pôde ser removida: " + pasta + ": " + std::strerror(errno));
}

// True when the folder was removed.
bool JulgaPastaSemRegistro(const std::string& pasta, fs::CleanupReport& relatorio) {
  if (TesteCompleto(pasta)) {
    relatorio.Done("Teste completo sem registro no índice mantido: " + pasta);
    return false;
  }
  // The parent is synced so that the removal survives a power cut. If either step fails the result
  // is false, and the folders above are not tried on account of this one.
  if (fs::RemoveTree(pasta) && fs::SyncFolder(fs::ParentFolderOf(pasta))) {
    relatorio.Done("Pasta de teste de uma gravação interrompida removida: " + pasta);
    return true;
  }
  relatorio.Failed("Pasta de teste incompleta não pôde ser removida: " + pasta + ": " + std::strerror(errno));
  return false;
}

}  // namespace

// Takes the test's code from the general record and then holds every other file to it. The first
// mismatch ends the check.
bool TesteCompleto(const std::string& pastaTeste) {
  const auto em = [&](std::string_view arquivo) { return pastaTeste + "/" + std::string(arquivo); };
  try {
    // The general record says what the test is; the save writes it first.
    const datapacket::DataPacket geral = datapacket::LoadDataPacket(em(results::kGeral));
    if (geral.RowCount() == 0) return false;
    const int64_t codigo = geral.Integer(0, geral.FieldIndex("cod")).value_or(0);
    const auto tipo = geral.Integer(0, geral.FieldIndex("tipo_teste"));
    // A null code has become 0 and is refused here; a null type is an empty optional, which never
    // equals the official value.
    if (codigo <= 0 || tipo != static_cast<int64_t>(domain::TTipoTeste::Oficial)) return false;
    const bool comMedia = fs::FileExists(em(results::kLeiturasMedia));
    for (const results::TArquivoDoTeste& arquivo :
         results::ArquivosDoTesteOficial(geral.Text(0, geral.FieldIndex("equip")), comMedia)) {
      if (arquivo.comCK) {
        // The test's first record there, stamped: a template the save copied and never filled has none.
        if (!integrity::VerificaCK(em(arquivo.nome), codigo)) return false;
        continue;
      }
      const datapacket::DataPacket pacote = datapacket::LoadDataPacket(em(arquivo.nome));
      const size_t cod = pacote.FieldIndex("cod");
      for (size_t linha = 0; linha < pacote.RowCount(); ++linha) {
        // A null code differs too, so with code 57 a row holding 58 or nothing fails the test. A
        // file without rows passes this loop.
        if (pacote.Integer(linha, cod) != codigo) return false;
      }
    }
    return true;
  } catch (const datapacket::DataPacketError&) {
    // A packet error means an incomplete test, so one damaged file does not stop the recovery of
    // the other folders.
    return false;
  }
}

void RecuperaPastasDeTeste(const std::string& store, fs::CleanupReport& relatorio) {
  RemoveTemporariosDaPasta(store, relatorio);
  const auto doIndice = PastasDoIndice(store);
  // A store without subfolders has nothing left unchecked, so no entry is logged for it.
  if (!doIndice && !Subpastas(store).empty()) {
    relatorio.Done("Índice ausente ou ilegível: as pastas de teste de " + store + " não foram verificadas");
  }
  for (const std::string& placa : Subpastas(store)) {
    const std::string pastaPlaca = store + "/" + placa;
    if (!TerminaCom(placa, "_p")) {
      RemoveTemporariosDaPasta(pastaPlaca, relatorio);  // the continuous test's folder and the like
      continue;
    }
    bool removidaNaPlaca = false;
    for (const std::string& data : Subpastas(pastaPlaca)) {
      if (!TerminaCom(data, "_d")) continue;
      const std::string pastaData = pastaPlaca + "/" + data;
      bool removidaNaData = false;
      for (const std::string& hora : Subpastas(pastaData)) {
        if (!TerminaCom(hora, "_t")) continue;
        const std::string pasta = pastaData + "/" + hora;
        RemoveTemporariosDaPasta(pasta, relatorio);
        // A test deleted through the search keeps its files beside its archived general record.
        if (fs::FileExists(pasta + "/" + std::string(results::kGeralArquivado))) continue;
        // The key is joined with backslashes, as in the index set, although the path on disk uses
        // '/'.
        if (doIndice && doIndice->count(text::FoldCase(placa + "\\" + data + "\\" + hora)) == 0) {
          // The call stands left of || on purpose: the other way round, the first removal would
          // short-circuit it and leave the date's remaining folders unjudged.
          removidaNaData = JulgaPastaSemRegistro(pasta, relatorio) || removidaNaData;
        }
      }
      if (removidaNaData) RemoveSeVazia(pastaData, relatorio);
      removidaNaPlaca = removidaNaPlaca || removidaNaData;
    }
    // Comes after the date folders, since the plate folder can be empty only once they are gone.
    if (removidaNaPlaca) RemoveSeVazia(pastaPlaca, relatorio);
  }
}

}  // namespace fumetra::recuperacao
