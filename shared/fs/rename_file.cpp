/*
 * Moves one file by rename, or by copy and removal when the target lies on another file system.
 */
#include "fs/rename_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fs/file_io.h"
#include "fs/folder_ops.h"

namespace fumetra::fs {

bool RenomeiaArquivo(const std::string& origem, const std::string& destino) {
  struct stat st {};
  if (::lstat(origem.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  if (RenamePath(origem, destino)) return true;
  if (errno != EXDEV) return false;
  const auto bytes = ReadWholeFile(origem);
  if (!bytes || !WriteFileAtomic(destino, *bytes)) return false;
  // The source goes last, so a failed copy never loses it.
  return ::unlink(origem.c_str()) == 0;
}

}  // namespace fumetra::fs
