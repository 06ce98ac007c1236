#pragma once
// Extracts a whole ZIP archive into the tree a restore builds. Every entry's path is checked first:
// one absolute path or ".." refuses the whole archive before anything is written. The data is
// checked once, as it is extracted: a truncated or damaged archive (no central directory, a bad
// checksum, a short entry) is an error. Files get the modification time stored in the archive.
// Nothing is flushed here. Throws BackupError.
#include <string>

#include "backup/restored_tree.h"

namespace fumetra::backup {

void ExtractArchive(const std::string& archivePath, RestoredTree& tree);

}  // namespace fumetra::backup
