/*
 * Makes, renames, links, syncs and removes names in folders, asking StepAllowed before each change
 * and making none when it refuses. RemoveTree checks what the path is, then RemoveContents empties
 * the folder depth first through open descriptors, and the folder itself goes last. Most changes
 * are left unsynced, so a caller that needs them to survive a crash calls SyncFolder on the parent
 * afterwards; RemoveFile does that itself.
 */
#include "fs/folder_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "fs/fault_hook.h"
#include "fs/folder_entries.h"

namespace fumetra::fs {
namespace {

// Removes everything inside an open folder.
bool RemoveContents(int folderFd, const std::string& path) {
  // All names are read before the first removal, so removing cannot disturb the listing.
  std::vector<FolderEntry> entries;
  if (!ReadFolderEntries(folderFd, entries)) return false;
  for (const FolderEntry& entry : entries) {
    // The joined path only tells the hook what is touched; the removal itself goes by descriptor
    // and name.
    const std::string child = path + "/" + entry.name;
    int flags = 0;
    if (entry.kind == FolderEntry::Kind::Folder) {
      const FolderHandle sub(OpenFolderAt(folderFd, entry.name));
      if (!sub.IsOpen()) {
        // Gone since the listing, which is the wanted result.
        if (errno == ENOENT) continue;
        return false;
      }
      // One descriptor stays open for each level of depth during the descent.
      if (!RemoveContents(sub.Fd(), child)) return false;
      if (!StepAllowed(WriteStep::RemoveFolder, child)) return false;
      flags = AT_REMOVEDIR;
    } else if (!StepAllowed(WriteStep::RemoveFile, child)) {
      return false;
    }
    if (::unlinkat(folderFd, entry.name.c_str(), flags) != 0 && errno != ENOENT) return false;
  }
  return true;
}

}  // namespace

// "/a/b" gives "/a", "/a" gives "/" and "a" gives ".". A trailing slash is not skipped: "/a/b/"
// gives "/a/b".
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
  // Keeps the error of fsync for the caller, since close may set its own.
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
  // Synced even when the file was already gone, as an earlier removal may not be on disk yet.
  return SyncFolder(ParentFolderOf(path));
}

bool RemoveEmptyFolder(const std::string& path) {
  return StepAllowed(WriteStep::RemoveFolder, path) && ::rmdir(path.c_str()) == 0;
}

bool RemoveTree(const std::string& path) {
  struct stat st {};
  // lstat, so that a link to a folder is unlinked below as a link and its target stays.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) {
    return StepAllowed(WriteStep::RemoveFile, path) && (::unlink(path.c_str()) == 0 || errno == ENOENT);
  }
  const FolderHandle folder(OpenFolderAt(AT_FDCWD, path));
  if (!folder.IsOpen() || !RemoveContents(folder.Fd(), path)) return false;
  return StepAllowed(WriteStep::RemoveFolder, path) && (::rmdir(path.c_str()) == 0 || errno == ENOENT);
}

bool CreateFolder(const std::string& path) {
  if (!StepAllowed(WriteStep::CreateFolder, path)) return false;
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  struct stat st {};
  // EEXIST alone is not enough, since a file may hold the name. stat follows links, so a link to a
  // folder counts as a folder.
  return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EndsWithUniqueLetters(std::string_view name) {
  if (name.size() < kUniqueLetters) return false;
  // Only the tail is looked at: "data.aB3xY9" passes, "data.aB3x" fails because the dot falls
  // within the last six.
  for (const char c : name.substr(name.size() - kUniqueLetters)) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

namespace {

FolderAttributes FromStat(const struct stat& st) {
  // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits: 042755
  // becomes 02755.
  return {static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

}  // namespace

bool ReadFolderAttributes(const std::string& path, FolderAttributes& attributes) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  attributes = FromStat(st);
  return true;
}

bool ReadFolderAttributes(int fd, FolderAttributes& attributes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  attributes = FromStat(st);
  return true;
}

bool SetFolderAttributes(const std::string& path, const FolderAttributes& wanted, const FolderAttributes& created) {
  if (!StepAllowed(WriteStep::SetOwnerAndMode, path)) return false;
  // The owner first: a change of owner may clear the setgid bit, which the mode then puts back.
  if ((wanted.owner != created.owner || wanted.group != created.group) &&
      ::lchown(path.c_str(), wanted.owner, wanted.group) != 0) {
    return false;
  }
  // Runs even when the owner was right, because the mode given to mkdir is cut by the umask and
  // chmod's is not.
  return ::chmod(path.c_str(), wanted.mode) == 0;
}

FolderAttributes AttributesOfNewFolderIn(const FolderAttributes& parent) {
  // The mode stays 0 as a placeholder; SetFolderAttributes reads only owner and group from
  // created.
  return {0, ::geteuid(), (parent.mode & S_ISGID) ? parent.group : ::getegid()};
}

std::string CreateUniqueFolder(const std::string& pattern) {
  if (!StepAllowed(WriteStep::CreateFolder, pattern)) return std::string();
  // mkdtemp writes the chosen letters over the X's in place, so it needs a copy of its own.
  std::string name = pattern;
  return ::mkdtemp(name.data()) ? name : std::string();
}

}  // namespace fumetra::fs
