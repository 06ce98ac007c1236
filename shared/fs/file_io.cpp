#include "fs/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fumetra::fs {
namespace {

WriteFaultHook& FaultHook() {
  static WriteFaultHook hook;
  return hook;
}

bool StepAllowed(WriteStep step, const std::string& path) {
  const auto& hook = FaultHook();
  return !hook || hook(step, path);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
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

void SetWriteFaultHookForTests(WriteFaultHook hook) { FaultHook() = std::move(hook); }

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string data;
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

bool WriteFileAtomic(const std::string& path, std::string_view bytes, Durability durability) {
  const std::string folder = FolderOf(path);
  std::string pattern = folder + "/." + NameOf(path) + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');

  if (!StepAllowed(WriteStep::CreateTemporary, path)) return false;
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  const std::string temporary(name.data());
  auto fail = [&](bool close_fd) {
    if (close_fd) ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  };

  struct stat st {};
  const mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) return fail(true);
  if (!StepAllowed(WriteStep::WriteData, path) || !WriteAll(fd, bytes)) return fail(true);
  if (!StepAllowed(WriteStep::Flush, path) || (durability == Durability::Synced && ::fsync(fd) != 0)) {
    return fail(true);
  }
  if (::close(fd) != 0) return fail(false);
  if (!StepAllowed(WriteStep::Rename, path) || ::rename(temporary.c_str(), path.c_str()) != 0) {
    return fail(false);
  }
  if (durability == Durability::Deferred) return true;
  // Make the rename itself durable.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
  bool created = false;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
  }
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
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
  if (created) {
    // Make the new name itself durable.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return true;
}

bool SyncFileSystem(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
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

bool CreateDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return DirectoryExists(path);
}

}  // namespace fumetra::fs
