#include "config/backup_settings.h"

#include "config/conf_geral.h"
#include "paths/drive.h"

namespace fumetra::config {

std::string TBackup::DirRelativo() const {
  return TConfGeral::Arquivo(conf_->IniConfOpcoes()).ReadString("backup", "dir_relativo", "\\backup varonel\\Fumetra Central");
}

std::string TBackup::DirBackup() const { return paths::UnidadeDe(conf_->DirInstalacao()) + DirRelativo(); }

std::string TBackup::DirBackupResultados() const { return DirBackup() + "\\resultados"; }

std::string TBackup::DirResultados() const { return conf_->DirResultados(); }

}  // namespace fumetra::config
