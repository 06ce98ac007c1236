/*
 * Recognises the leftovers of interrupted backups by name alone and deletes them. A name counts
 * only if what remains without its temporary decoration is an archive name that DataHoraDoArquivo
 * can read, so other temporary files in the folder are left alone.
 */
#include "backup/partial_archives.h"

#include <cerrno>
#include <cstring>

#include "backup/backup_name.h"
#include "fs/buffered_file.h"
#include "fs/folder_ops.h"
#include "paths/path_resolver.h"

namespace fumetra::backup {

bool IsPartialArchiveName(std::string_view name) {
  if (const auto target = fs::TemporaryFileTarget(name)) return DataHoraDoArquivo(*target).has_value();
  // At least one character must precede the dot and the letters; this also keeps the subtraction
  // below from wrapping.
  if (name.size() <= fs::kUniqueLetters + 1 || !fs::EndsWithUniqueLetters(name)) return false;
  const size_t archive = name.size() - fs::kUniqueLetters - 1;
  return name[archive] == '.' && DataHoraDoArquivo(name.substr(0, archive)).has_value();
}

fs::CleanupReport RemovePartialArchives(const std::string& archiveFolder) {
  fs::CleanupReport report;
  for (const std::string& file : paths::ListFiles(archiveFolder, false)) {
    if (!IsPartialArchiveName(paths::FileName(file))) continue;
    // A failed removal is reported and the loop goes on to the next file.
    if (fs::RemoveFile(file)) {
      report.Done("Backup incompleto removido: " + file);
    } else {
      report.Failed("Backup incompleto não pôde ser removido: " + file + ": " + std::strerror(errno));
    }
  }
  return report;
}

}  // namespace fumetra::backup
