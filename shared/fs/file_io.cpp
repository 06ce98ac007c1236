/*
 * Reads, appends to and replaces whole files, and creates folders, reporting failure by the return
 * value. Replacement goes through AtomicFile, while an append works on the file itself and tries
 * to take its bytes back when a write or flush fails. A new name counts as lasting only once its
 * parent folder is synced, which deferred folder creation skips.
 */
#include "fs/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fs/atomic_file.h"
#include "fs/folder_ops.h"

namespace fumetra::fs {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so the loop goes on from done; an interrupted call is
    // repeated.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string data;
  // The size is only a first guess: reading goes on to the end of the file, even if it grows
  // meanwhile.
  data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, Durability durability, bool* replaced) {
  AtomicFile file(path);
  const bool written = file.Open() && file.Write(bytes) && file.Commit(durability);
  // Set on failure too: a failed folder sync returns false with *replaced true.
  if (replaced) *replaced = file.Replaced();
  return written;
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
  bool created = false;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // O_EXCL makes created certain: a file that someone else made in between fails the call
    // instead of being unlinked by undo.
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
  }
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // Uses the length taken in st before the write, and closes fd itself, so the caller just
  // returns.
  auto undo = [&] {
    if (created) {
      ::unlink(path.c_str());
    } else {
      // Nothing half-written stays: the file goes back to its former length.
      if (::ftruncate(fd, st.st_size) == 0) ::fdatasync(fd);
    }
    ::close(fd);
    return false;
  };
  if (!StepAllowed(WriteStep::WriteData, path) || !WriteAll(fd, bytes)) return undo();
  if (!StepAllowed(WriteStep::Flush, path) || ::fdatasync(fd) != 0) return undo();
  ::close(fd);  // the bytes are on disk already
  // A new file's name must last too; when its folder cannot be synced the file goes again.
  if (created && !SyncFolder(ParentFolderOf(path))) {
    const int error = errno;
    ::unlink(path.c_str());
    errno = error;
    return false;
  }
  return true;
}

bool SyncFileSystem(const std::string& path) {
  if (!StepAllowed(WriteStep::SyncFileSystem, path)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // syncfs covers the whole file system that holds path, not just path.
  const bool synced = ::syncfs(fd) == 0;
  ::close(fd);
  return synced;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(const std::string& path, Durability durability) {
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) return false;
  if (DirectoryExists(folder)) return true;
  const std::string parent = ParentFolderOf(folder);
  // Parents come first: with only "/a" there, a synced "/a/b/c" makes b and syncs "/a", then makes
  // c and syncs "/a/b".
  if (parent != folder && !CreateDirectories(parent, durability)) return false;
  if (!CreateFolder(folder)) return false;
  return durability == Durability::Deferred || SyncFolder(parent);
}

}  // namespace fumetra::fs
