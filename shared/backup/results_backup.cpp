/*
 * Ties the station's result folder to its backup folder: saving, listing, restoring and the
 * clean-up after a crash. Archives are identified by the date and time in their names alone, so
 * the helpers that turn a moment into a name and back must agree. Configured paths are resolved at
 * each call, not in the constructor.
 */
#include "backup/results_backup.h"

#include "backup/backup_error.h"
#include "backup/backup_name.h"
#include "backup/partial_archives.h"
#include "backup/restore_recovery.h"
#include "backup/restore_store.h"
#include "backup/zip_folder.h"
#include "fs/file_io.h"
#include "paths/path_resolver.h"

namespace fumetra::backup {
namespace {

// Saving, listing, restoring and clean-up share this subfolder; with another value they would no
// longer find existing archives.
constexpr std::string_view kSubpastaArquivos = "resultados";

}  // namespace

ResultsBackup::ResultsBackup(std::string dirResultados, std::string pastaBackup, runtime::Runtime& clock)
    : dirResultados_(std::move(dirResultados)), pastaBackup_(std::move(pastaBackup)), clock_(clock) {}

std::string ResultsBackup::PastaArquivos() const {
  return paths::ResolveIn(paths::Resolve(pastaBackup_), kSubpastaArquivos);
}

std::string ResultsBackup::PastaResultados() const { return paths::Resolve(dirResultados_); }

bool ResultsBackup::SalvaBackup() {
  const std::string pasta = PastaArquivos();
  if (!fs::CreateDirectories(pasta)) throw BackupError("Não foi possível criar a pasta " + pasta);
  const std::string archive = pasta + "/" + NomeArquivoBackup(clock_.Now());
  ZipFolder(paths::Resolve(dirResultados_), archive);
  // The result rests on the archive being on disk under its final name.
  return fs::FileExists(archive);
}

std::vector<std::string> ResultsBackup::ReadDatasBakup() const {
  std::vector<std::string> datas;
  for (const std::string& file : paths::ListFiles(PastaArquivos(), false)) {
    // Files whose name yields no date and time are left out of the list.
    if (auto dataHora = DataHoraDoArquivo(paths::FileName(file))) datas.push_back(std::move(*dataHora));
  }
  OrdenaMaisRecentePrimeiro(datas);
  return datas;
}

bool ResultsBackup::RestauraBackup(std::string_view dataHora, std::vector<std::string>* avisos) {
  // The text must convert to an archive name; otherwise the restore is refused before the store is
  // touched.
  const auto nome = ArquivoDaDataHora(dataHora);
  if (!nome) throw BackupError("Data e hora de backup inválida: " + std::string(dataHora));
  std::vector<std::string> restantes = RestoreOverStore(paths::ResolveIn(PastaArquivos(), *nome), paths::Resolve(dirResultados_));
  // avisos may be null. Its old content is replaced, and it is left as it was when the restore
  // throws.
  if (avisos) *avisos = std::move(restantes);
  return true;
}

// Both clean-ups run: a store that could not be put back does not keep partial archives from being
// removed. Their texts share one report, the restore's first.
fs::CleanupReport ResultsBackup::RecuperaOperacoesInterrompidas() const {
  fs::CleanupReport relatorio = RecoverInterruptedRestore(paths::Resolve(dirResultados_));
  relatorio.Append(RemovePartialArchives(PastaArquivos()));
  return relatorio;
}

}  // namespace fumetra::backup
