#pragma once
// At start-up, before anything writes: what interrupted writes left is found and put right, in
// this order — an interrupted restore (the store put back, or the old one aside removed) and the
// archives of interrupted backups; the result store's temporary files and test folders that no
// index record names; an update's installation that a crash interrupted (what it replaced put
// back) and the update's temporary folder; temporary files of every other replaced file of the
// installation (INI files, the logo, the log). The report says what was found and done, one log
// entry each, and what could not be put right, which the operator reads too.
#include <string>

#include "fs/cleanup_report.h"

namespace fumetra::recuperacao {

struct TLocaisRecuperacao {
  std::string dirInstalacao;  // stored or native
  std::string dirResultados;  // the result store (TBackup::DirResultados)
  std::string pastaBackup;    // the backup folder (TBackup::DirBackup)
};

fs::CleanupReport RecuperaNaPartida(const TLocaisRecuperacao& locais);

}  // namespace fumetra::recuperacao
