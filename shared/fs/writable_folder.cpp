/*
 * Climbs from a path to its nearest existing component and tests whether entries can be created
 * there.
 */
#include "fs/writable_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace fumetra::fs {
namespace {

std::string Parent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> FolderBlockingWrites(const std::string& nativePath) {
  std::string existing = nativePath;
  while (!existing.empty() && existing.back() == '/' && existing.size() > 1) existing.pop_back();
  struct stat st {};
  while (::stat(existing.c_str(), &st) != 0) {
    const std::string parent = Parent(existing);
    // "/" and "." are their own parents, which ends the climb.
    if (parent == existing) return existing;
    existing = parent;
  }
  // Creating an entry takes both write and search permission on the folder.
  if (!S_ISDIR(st.st_mode) || ::access(existing.c_str(), W_OK | X_OK) != 0) return existing;
  return std::nullopt;
}

}  // namespace fumetra::fs
