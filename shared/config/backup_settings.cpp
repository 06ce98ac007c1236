/*
 * Builds the backup paths as text from two settings and the installation folder. DirBackup joins
 * Unidade and DirRelativo, and DirBackupResultados extends its result. No path is kept, so two
 * calls can differ when the settings change in between; the configuration object must outlive this
 * one.
 */
#include "config/backup_settings.h"

#include <string_view>

#include "config/conf_geral.h"
#include "paths/drive.h"

namespace fumetra::config {
namespace {

constexpr std::string_view kSecaoBackup = "backup";

bool Separador(char c) { return c == '\\' || c == '/'; }

// The drive and the folder under it with exactly one separator between them.
std::string Junta(std::string unidade, std::string_view pasta) {
  while (!unidade.empty() && Separador(unidade.back())) unidade.pop_back();
  while (!pasta.empty() && Separador(pasta.front())) pasta.remove_prefix(1);
  // Both sides have lost their separators at the joint: "D:\" with "\backup" gives "D:\backup". An
  // empty folder leaves the drive with a trailing separator.
  return unidade + "\\" + std::string(pasta);
}

}  // namespace

std::string TBackup::DirRelativo() const {
  return TConfGeral::Arquivo(conf_->IniConfOpcoes())
      .ReadString(kSecaoBackup, "dir_relativo", "\\backup varonel\\Fumetra Central");
}

std::string TBackup::Unidade() const {
  return TConfGeral::Arquivo(conf_->IniConfOpcoes()).ReadString(kSecaoBackup, "unidade", "");
}

std::string TBackup::DirBackup() const {
  const std::string configurada = Unidade();
  // A missing key and an empty value both arrive as "", so either one selects the installation's
  // drive.
  return Junta(configurada.empty() ? paths::UnidadeDe(conf_->DirInstalacao()) : configurada, DirRelativo());
}

std::string TBackup::DirBackupResultados() const { return DirBackup() + "\\resultados"; }

std::string TBackup::DirResultados() const { return conf_->DirResultados(); }

}  // namespace fumetra::config
