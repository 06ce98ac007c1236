#include "backup/extract_archive.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "backup/archive_entry_path.h"
#include "backup/backup_error.h"
#include "backup/entry_reader.h"
#include "fs/buffered_file.h"
#include "fs/folder_ops.h"

namespace fumetra::backup {
namespace {

// The archive mapped into memory and opened over that memory: libzip reads its entries without a
// seek and a read for each one. Archives are replaced only by renaming a new file over them, so
// the mapped file is never cut short underneath.
class MappedArchive {
 public:
  explicit MappedArchive(const std::string& path) : path_(path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      if (fd >= 0) ::close(fd);
      throw BackupError("Arquivo não encontrado: " + path);
    }
    size_ = static_cast<size_t>(st.st_size);
    if (size_ > 0) data_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (size_ == 0 || data_ == MAP_FAILED) {
      data_ = MAP_FAILED;
      throw BackupError("Backup inválido ou danificado: " + path + ": " + (size_ == 0 ? "arquivo vazio" : std::strerror(errno)));
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data_, size_, 0, &error);
    if (source) {
      zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
      if (!zip_) zip_source_free(source);
    }
    const std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!zip_) {
      ::munmap(data_, size_);
      throw BackupError("Backup inválido ou danificado: " + path + ": " + why);
    }
  }
  ~MappedArchive() {
    ::zip_discard(zip_);
    ::munmap(data_, size_);
  }
  MappedArchive(const MappedArchive&) = delete;
  MappedArchive& operator=(const MappedArchive&) = delete;
  zip_t* Zip() const { return zip_; }

 private:
  std::string path_;
  void* data_ = MAP_FAILED;
  size_t size_ = 0;
  zip_t* zip_ = nullptr;
};

struct PlannedEntry {
  zip_uint64_t index;
  ArchiveEntryPath path;
};

std::vector<PlannedEntry> CheckedEntries(zip_t* zip, const std::string& archivePath) {
  const zip_int64_t count = ::zip_get_num_entries(zip, 0);
  std::vector<PlannedEntry> entries;
  entries.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* name = ::zip_get_name(zip, index, 0);
    if (!name) throw BackupError("Backup inválido ou danificado: " + archivePath + ": " + ::zip_strerror(zip));
    auto checked = CheckArchiveEntryPath(name);
    if (!checked) {
      throw BackupError("Backup recusado: o arquivo " + archivePath + " contém um caminho inválido: " + name);
    }
    entries.push_back({index, std::move(*checked)});
  }
  return entries;
}

void SetModificationTime(const std::string& path, time_t mtime) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {mtime, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);  // a time that cannot be set is no loss of data
}

// True when the file holds exactly the entry's data: the same size and CRC.
bool HoldsEntry(const std::string& path, const EntryReader::Facts& entry) {
  if (!entry.known) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<zip_uint64_t>(st.st_size) == entry.size;
  uLong crc = crc32(0, nullptr, 0);
  char buffer[64 * 1024];
  zip_uint64_t total = 0;
  while (same) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      same = n == 0;
      break;
    }
    total += static_cast<zip_uint64_t>(n);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(n));
  }
  ::close(fd);
  return same && total == entry.size && crc == entry.crc;
}

void ExtractFile(EntryReader& reader, const PlannedEntry& entry, const std::string& target, const std::string& archivePath) {
  fs::BufferedFile out;
  const auto notWritten = [&] { return BackupError("Não foi possível gravar " + target + ": " + std::strerror(errno)); };
  if (!out.CreateNew(target, 0644)) {
    // The tree is new: a name is taken only when the archive holds the path twice (or in two
    // spellings of one name). The later entry replaces the earlier, which may be a second name of
    // the store's own file: it is unlinked, never written into.
    if (errno != EEXIST || !fs::RemoveFile(target) || !out.CreateNew(target, 0644)) throw notWritten();
  }
  time_t mtime = 0;
  try {
    if (!reader.Read(entry.index, [&](std::string_view piece) { return out.WriteThrough(piece); }, &mtime)) {
      throw notWritten();
    }
  } catch (const std::runtime_error& e) {
    if (dynamic_cast<const BackupError*>(&e)) throw;
    throw BackupError("Backup inválido ou danificado: " + archivePath + " (" + entry.path.relative + "): " + e.what());
  }
  if (!out.Close()) throw notWritten();
  if (mtime != 0) SetModificationTime(target, mtime);
}

}  // namespace

void ExtractArchive(const std::string& archivePath, RestoredTree& tree) {
  const MappedArchive archive(archivePath);
  EntryReader reader(archive.Zip());
  for (const PlannedEntry& entry : CheckedEntries(archive.Zip(), archivePath)) {
    const RestoredTree::Placed placed = tree.AddArchiveEntry(entry.path.relative, entry.path.isDirectory);
    if (entry.path.isDirectory) continue;
    // A file the store already holds with the archive's very bytes is linked, not written again.
    if (!placed.storeFile.empty() && HoldsEntry(placed.storeFile, reader.Stat(entry.index)) &&
        fs::LinkFile(placed.storeFile, placed.target)) {
      continue;
    }
    ExtractFile(reader, entry, placed.target, archivePath);
  }
}

}  // namespace fumetra::backup
