#pragma once
// Backups of the result store: one ZIP archive per backup, named after its date and time, in the
// sub-folder `resultados` of the backup folder; the listing of the backups that exist, newest
// first; and the restore of one of them over the store.
//
// The object takes its folders as they are configured when the operation runs, in stored form
// ('\' separators, matched on disk without regard to case) or native: the result store
// (config::TBackup::DirResultados) and the backup folder (config::TBackup::DirBackup, the
// installation's drive followed by [backup] dir_relativo). It keeps no other state.
#include <string>
#include <string_view>
#include <vector>

#include "fs/cleanup_report.h"
#include "runtime/runtime.h"

namespace fumetra::backup {

class ResultsBackup {
 public:
  // The clock names new archives after its wall-clock time.
  ResultsBackup(std::string dirResultados, std::string pastaBackup,
                runtime::Runtime& clock = runtime::Current());

  // The folder that holds the archives.
  std::string PastaArquivos() const;
  // The result store, as a native path.
  std::string PastaResultados() const;

  // Creates the archive folder when missing and archives the whole result store into it, under
  // the name of the current second (replacing a backup of that same second). True when the
  // archive exists afterwards. Throws BackupError when the archive cannot be written.
  bool SalvaBackup();

  // The date texts ("07/03/2016 09:05:30") of the archives in the archive folder, newest first.
  // Files whose names are not exactly backup names are left out; a missing folder lists nothing.
  std::vector<std::string> ReadDatasBakup() const;

  // Restores the backup of a listed date text over the result store: its files replace the
  // files of the same path, files it does not hold stay. The restore is one change of the whole
  // store (restore_store.h): a missing, refused (absolute or ".." paths), truncated or damaged
  // archive, or any failure on the way, leaves the store untouched, and so does a store that is a
  // mount point, which is refused. The restored store keeps the owner, group and mode of its
  // folders. True on success; throws BackupError otherwise. avisos: what a restore that succeeded
  // could not clean up (the old store that could not be removed), for the operator and the log.
  bool RestauraBackup(std::string_view dataHora, std::vector<std::string>* avisos = nullptr);

  // At start-up: puts right what an interrupted restore left beside the store and removes the
  // archives of interrupted backups. One text per thing found, for the log.
  fs::CleanupReport RecuperaOperacoesInterrompidas() const;

 private:
  std::string dirResultados_;
  std::string pastaBackup_;
  runtime::Runtime& clock_;
};

}  // namespace fumetra::backup
