#pragma once
// The settings side of the results backup: where the backups of the result store are kept. The
// archive work itself lives in a library only the station links; it reads its folders here when
// each operation runs.
#include <string>

namespace fumetra::config {

class TConfGeral;

class TBackup {
 public:
  explicit TBackup(const TConfGeral& conf) : conf_(&conf) {}

  // [backup] dir_relativo of res_opcoes.ini, read anew at every call.
  std::string DirRelativo() const;
  // The drive of the installation folder (on this system the mount point holding it) followed
  // by DirRelativo, as a stored path.
  std::string DirBackup() const;
  // Where the archives lie: DirBackup + "\resultados".
  std::string DirBackupResultados() const;
  // The result store that is backed up and restored.
  std::string DirResultados() const;

 private:
  const TConfGeral* conf_;
};

}  // namespace fumetra::config
