#pragma once
// A file being written through a buffer, each write, flush and creation a step of the fault hook.
// The position can be moved back to rewrite bytes already written (as archive headers need).
// Failures are values, never exceptions; errno tells why.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fumetra::fs {

class BufferedFile {
 public:
  BufferedFile() = default;
  ~BufferedFile();  // closes without writing out what is still buffered
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // Creates (or truncates) the file with the given mode.
  bool Create(const std::string& path, mode_t mode);
  // Creates a file that is not there yet; a name that exists fails with EEXIST and is left as it
  // is (it may be a second name of a file that must not change).
  bool CreateNew(const std::string& path, mode_t mode);
  // Creates a fresh temporary file ".<name>.tmp-XXXXXX" beside the target, with the given mode.
  bool CreateTemporaryBeside(const std::string& target, mode_t mode);

  bool Write(std::string_view bytes);
  // Writes the bytes out at once, after what is buffered: for callers that hand over large pieces.
  bool WriteThrough(std::string_view bytes) { return Flush(false) && WriteOut(bytes); }
  bool Seek(uint64_t offset);  // from the start of the file
  uint64_t Tell() const { return position_ + buffer_.size(); }
  uint64_t Size() const;  // the end of what has been written

  // Writes out the buffer and, with toDisk, flushes the file's contents to disk.
  bool Flush(bool toDisk);
  // Writes out the buffer and closes the file; true when every byte reached the file.
  bool Close();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

 private:
  bool Open(const std::string& path, mode_t mode, int flags);
  bool WriteOut(std::string_view bytes);

  int fd_ = -1;
  std::string path_;
  std::string buffer_;
  uint64_t position_ = 0;  // where the buffer's first byte goes
  uint64_t size_ = 0;      // the end of what reached the file
};

// A temporary file of the file layer is named ".<name>.tmp-" and six letters or digits beside the
// file <name> it is to replace; leftovers of interrupted writes are recognised by it. The name it
// was to replace, or nullopt for any other name.
std::optional<std::string_view> TemporaryFileTarget(std::string_view name);

}  // namespace fumetra::fs
