/*
 * Collects small writes in memory and sends them to the descriptor at a position the class tracks
 * itself. A full buffer, a seek, a flush or a close writes the buffer out, and Close must succeed
 * before the bytes can be counted on, since the destructor drops what is still buffered. The end
 * reached so far is kept apart from the position, so going back to rewrite a header does not
 * shrink the reported size.
 */
#include "fs/buffered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "fs/fault_hook.h"
#include "fs/folder_ops.h"

namespace fumetra::fs {
namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr std::string_view kTemporaryMark = ".tmp-";

}  // namespace

BufferedFile::~BufferedFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool BufferedFile::Create(const std::string& path, mode_t mode) { return Open(path, mode, O_TRUNC); }

bool BufferedFile::CreateNew(const std::string& path, mode_t mode) { return Open(path, mode, O_EXCL); }

bool BufferedFile::Open(const std::string& path, mode_t mode, int flags) {
  path_ = path;
  if (!StepAllowed(WriteStep::CreateFile, path)) return false;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, mode);
  return fd_ >= 0;
}

bool BufferedFile::CreateTemporaryBeside(const std::string& target, mode_t mode) {
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // For "/a/b.ini" the pattern is "/a/.b.ini.tmp-XXXXXX"; staying in the same folder lets a later
  // rename work within one file system.
  std::string pattern = (folder == "/" ? "" : folder) + "/." + name + std::string(kTemporaryMark) + "XXXXXX";
  if (!StepAllowed(WriteStep::CreateTemporary, target)) return false;
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  path_ = pattern;
  // mkostemp creates the file with mode 0600, and fchmod, unlike open, is not reduced by the
  // umask.
  if (::fchmod(fd_, mode) != 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
    errno = error;
    return false;
  }
  return true;
}

bool BufferedFile::WriteOut(std::string_view bytes) {
  if (bytes.empty()) return true;
  if (!StepAllowed(WriteStep::WriteData, path_)) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(position_ + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Moves on only after the whole piece is written, so after a failure a repeated flush writes the
  // same bytes to the same place.
  position_ += bytes.size();
  size_ = std::max(size_, position_);
  return true;
}

bool BufferedFile::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  if (buffer_.size() + bytes.size() <= kBufferSize) {
    buffer_.append(bytes);
    return true;
  }
  if (!Flush(false)) return false;
  if (bytes.size() >= kBufferSize) return WriteOut(bytes);
  buffer_.append(bytes);
  return true;
}

bool BufferedFile::Seek(uint64_t offset) {
  // The buffered bytes belong at the old position and must go out before it changes.
  if (!Flush(false)) return false;
  position_ = offset;
  return true;
}

uint64_t BufferedFile::Size() const { return std::max(size_, Tell()); }

bool BufferedFile::Flush(bool toDisk) {
  if (fd_ < 0) return false;
  if (!WriteOut(buffer_)) return false;
  buffer_.clear();
  if (!toDisk) return true;
  return StepAllowed(WriteStep::Flush, path_) && ::fsync(fd_) == 0;
}

bool BufferedFile::Close() {
  const bool written = Flush(false);
  const int fd = fd_;
  // Cleared before the close, so neither the destructor nor a second Close closes the number
  // again.
  fd_ = -1;
  return fd >= 0 && ::close(fd) == 0 && written;
}

std::optional<std::string_view> TemporaryFileTarget(std::string_view name) {
  const size_t suffix = kTemporaryMark.size() + kUniqueLetters;
  // ".a.tmp-Ab12Cd" has 13 characters, 11 of them suffix, and gives "a"; an empty name in the
  // middle is refused.
  if (name.size() < 1 + 1 + suffix || name.front() != '.' || !EndsWithUniqueLetters(name)) return std::nullopt;
  if (name.substr(name.size() - suffix, kTemporaryMark.size()) != kTemporaryMark) return std::nullopt;
  return name.substr(1, name.size() - 1 - suffix);
}

}  // namespace fumetra::fs
