#pragma once
// Installing the files of an update as one change: every file or none. The downloads lie checked
// and flushed in the update's temporary folder. First every target is checked (not a folder, no
// target twice, on the file system of the download, so that a rename can put it there) before
// anything changes. Then a journal in the temporary folder names every target, the file each one
// replaces (kept aside under a second name in the temporary folder) and the folders to be made; it
// is flushed before the first change. Then each download is renamed over its target and the
// target's folder synced. A failure part way puts back what was there: the files kept aside are
// renamed back over their targets, new files and new folders are removed, and the journal goes. A
// crash part way leaves the journal, and RecuperaInstalacaoInterrompida puts back what was there
// at the next start. The journal's removal is the commit: a crash before it gives the installation
// as it was before the update.
#include <sys/types.h>

#include <string>
#include <vector>

#include "fs/cleanup_report.h"

namespace fumetra::services::atualizacao {

// The update's temporary folder, relative to the installation folder (stored form).
inline constexpr const char* kPastaTemporariaAtualizacao = "bin\\update_tmp";

struct TArquivoInstalado {
  std::string baixado;  // native path of the checked download in the temporary folder
  std::string destino;  // native path of its place in the installation
  mode_t modo = 0644;   // the mode it has there
};

struct TResultadoInstalacao {
  // Empty when every file is in place; else why none is (and what stays for the next start to put
  // back, when even that failed).
  std::string erro;
  // The journal stays in the temporary folder (putting back failed): the folder must stay too, for
  // the next start to finish putting back.
  bool pendente = false;
  // What an installation that succeeded could not clean up (the temporary folder).
  std::vector<std::string> avisos;
};

TResultadoInstalacao InstalaArquivos(const std::string& pastaTemporaria, const std::vector<TArquivoInstalado>& arquivos);

// At start-up: an installation that a crash interrupted (its journal in the temporary folder) is
// undone and the temporary folder removed. One text per thing found, for the log.
fs::CleanupReport RecuperaInstalacaoInterrompida(const std::string& pastaTemporaria);

}  // namespace fumetra::services::atualizacao
