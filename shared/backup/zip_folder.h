#pragma once
// Writes a ZIP archive of a whole folder: every file and every sub-folder (as a directory entry),
// with paths relative to the folder and '/' separators, deflated at the given level. The archive
// is written beside its final name and renamed over it when complete, so an existing archive of
// that name is replaced only by a whole new one. Throws BackupError.
#include <string>

namespace fumetra::backup {

// The compression level of the station's backups: the common default of ZIP tools.
inline constexpr int kNivelCompressao = 6;

// Returns the number of entries written; a missing or empty folder writes no archive and gives 0.
size_t ZipFolder(const std::string& folder, const std::string& archivePath, int level = kNivelCompressao);

}  // namespace fumetra::backup
