#include "fs/folder_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "fs/fault_hook.h"

namespace fumetra::fs {
namespace {

bool RemoveEntryAt(int folderFd, const std::string& name, const std::string& path);

// Removes everything inside an open folder, then closes it.
bool EmptyFolder(int fd, const std::string& path) {
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  bool removed = true;
  while (removed) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      removed = errno == 0;
      break;
    }
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    removed = RemoveEntryAt(::dirfd(dir), name, path + "/" + name);
  }
  ::closedir(dir);
  return removed;
}

bool RemoveEntryAt(int folderFd, const std::string& name, const std::string& path) {
  const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    if (errno != ENOTDIR && errno != ELOOP) return false;
    if (!StepAllowed(WriteStep::RemoveFile, path)) return false;
    return ::unlinkat(folderFd, name.c_str(), 0) == 0 || errno == ENOENT;
  }
  if (!EmptyFolder(fd, path)) return false;
  if (!StepAllowed(WriteStep::RemoveFolder, path)) return false;
  return ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

}  // namespace

std::string ParentFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool SyncFolder(const std::string& folder) {
  if (!StepAllowed(WriteStep::SyncFolder, folder)) return false;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

bool RenamePath(const std::string& from, const std::string& to) {
  return StepAllowed(WriteStep::Rename, to) && std::rename(from.c_str(), to.c_str()) == 0;
}

bool LinkFile(const std::string& existing, const std::string& newName) {
  return StepAllowed(WriteStep::Link, newName) && ::link(existing.c_str(), newName.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
  if (!StepAllowed(WriteStep::RemoveFile, path)) return false;
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  return SyncFolder(ParentFolderOf(path));
}

bool RemoveEmptyFolder(const std::string& path) {
  return StepAllowed(WriteStep::RemoveFolder, path) && ::rmdir(path.c_str()) == 0;
}

bool RemoveTree(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  const std::string parent = ParentFolderOf(path);
  const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parentFd < 0) return false;
  const size_t slash = path.find_last_of('/');
  const bool removed = RemoveEntryAt(parentFd, slash == std::string::npos ? path : path.substr(slash + 1), path);
  const int error = errno;
  ::close(parentFd);
  errno = error;
  return removed;
}

bool EndsWithUniqueLetters(std::string_view name) {
  if (name.size() < kUniqueLetters) return false;
  for (const char c : name.substr(name.size() - kUniqueLetters)) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::string CreateUniqueFolder(const std::string& pattern) {
  if (!StepAllowed(WriteStep::CreateFolder, pattern)) return std::string();
  std::string name = pattern;
  return ::mkdtemp(name.data()) ? name : std::string();
}

}  // namespace fumetra::fs
