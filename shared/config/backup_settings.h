#pragma once
// The settings side of the results backup: where the backups of the result store are kept. The
// archive work itself lives in a library only the station links; it reads its folders here when
// each operation runs.
//
// The backup folder is a "drive" followed by [backup] dir_relativo of res_opcoes.ini. The drive
// is [backup] unidade when that names one (a folder such as /media/backup, or D: on the older
// platform); otherwise it is the installation's drive: D: for an installation stored as D:\…, and
// for a native installation folder the installation's own folder tree, which the user running
// the station can write.
#include <string>

namespace fumetra::config {

class TConfGeral;

class TBackup {
 public:
  explicit TBackup(const TConfGeral& conf) : conf_(&conf) {}

  // [backup] dir_relativo of res_opcoes.ini, read anew at every call.
  std::string DirRelativo() const;
  // [backup] unidade of res_opcoes.ini, read anew at every call; empty when not configured.
  std::string Unidade() const;
  // The drive (Unidade, else that of the installation folder) followed by DirRelativo, joined by
  // one separator, as a stored path.
  std::string DirBackup() const;
  // Where the archives lie: DirBackup + "\resultados".
  std::string DirBackupResultados() const;
  // The result store that is backed up and restored.
  std::string DirResultados() const;

 private:
  const TConfGeral* conf_;
};

}  // namespace fumetra::config
