#pragma once
// Extracts a whole ZIP archive into an empty folder. Every entry's path is checked first: one
// absolute path or ".." refuses the whole archive before anything is written. A truncated or
// damaged archive (no central directory, a bad checksum, a short entry) is an error. Files get
// the modification time stored in the archive. Throws BackupError.
#include <string>

namespace fumetra::backup {

void ExtractArchive(const std::string& archivePath, const std::string& targetFolder);

}  // namespace fumetra::backup
