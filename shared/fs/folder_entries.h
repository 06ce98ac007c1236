#pragma once
// The names in a folder with their kinds, read straight from the kernel (getdents64) through an
// open folder descriptor: no stat per name where the file system gives the kind, and no path to
// walk again for what lies inside. For the walks over whole trees (restore, removal).
#include <string>
#include <vector>

namespace fumetra::fs {

struct FolderEntry {
  enum class Kind { File, Folder, Other };  // Other: links, devices, sockets
  std::string name;
  Kind kind = Kind::Other;
};

// An open folder descriptor, closed when it goes.
class FolderHandle {
 public:
  explicit FolderHandle(int fd) : fd_(fd) {}
  ~FolderHandle();
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  int Fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Opens a folder below an open folder (or a path with AT_FDCWD) without following a link; the
// descriptor, or -1 (errno set).
int OpenFolderAt(int parentFd, const std::string& name);

// Every entry of the open folder but "." and ".."; false (errno set) when it cannot be read.
bool ReadFolderEntries(int folderFd, std::vector<FolderEntry>& entries);

}  // namespace fumetra::fs
