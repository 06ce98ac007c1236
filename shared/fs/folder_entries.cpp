/*
 * Lists a folder through its open descriptor and sorts each entry into file, folder or other, so
 * that a walk can go on from descriptor to descriptor. Entries are added to the caller's vector,
 * which is not cleared first and may hold part of the names after a failure.
 */
#include "fs/folder_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace fumetra::fs {
namespace {

FolderEntry::Kind KindOf(int folderFd, const char* name, unsigned char type) {
  if (type == DT_UNKNOWN) {
    struct stat st {};
    // A name that vanished since the listing ends up as Other too, not as an error.
    if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return FolderEntry::Kind::Other;
    type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
  }
  if (type == DT_REG) return FolderEntry::Kind::File;
  if (type == DT_DIR) return FolderEntry::Kind::Folder;
  return FolderEntry::Kind::Other;
}

}  // namespace

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) {
    // close may overwrite errno, which the caller may still need from the call that failed before.
    const int error = errno;
    ::close(fd_);
    errno = error;
  }
}

int OpenFolderAt(int parentFd, const std::string& name) {
  return ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool ReadFolderEntries(int folderFd, std::vector<FolderEntry>& entries) {
  alignas(dirent64) char buffer[32 * 1024];
  while (true) {
    const ssize_t n = ::getdents64(folderFd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      // Records vary in length, so the step comes before the continue below.
      at += entry->d_reclen;
      const char* name = entry->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      entries.push_back({name, KindOf(folderFd, name, entry->d_type)});
    }
  }
}

}  // namespace fumetra::fs
