/*
 * Builds a ZIP archive of a folder tree through libzip. ZipFolder creates an ArchiveWriter, whose
 * AddFolder lists each folder with ReadFolder and queues its entries depth first; Close then makes
 * libzip read the files and write the archive. An error on the way throws, and the destructor
 * drops the unfinished archive.
 */
#include "backup/zip_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "backup/archive_sink.h"
#include "backup/backup_error.h"

namespace fumetra::backup {
namespace {

struct Entry {
  std::string name;
  bool isDirectory = false;
};

// The folder's files and sub-folders by name; other kinds (sockets, devices) are left out, and
// links to folders are not followed.
std::vector<Entry> ReadFolder(const std::string& folder) {
  std::vector<Entry> entries;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) throw BackupError("Não foi possível ler a pasta: " + folder);
  while (const dirent* ent = ::readdir(dir.get())) {
    const std::string name = ent->d_name;
    if (name == "." || name == "..") continue;
    unsigned char type = ent->d_type;
    // Some file systems do not report the type in the directory entry, so lstat settles it, as it
    // does for links.
    if (type == DT_UNKNOWN || type == DT_LNK) {
      const std::string native = folder + "/" + name;
      struct stat st {};
      // A name that can no longer be examined, such as a file deleted since it was listed, is
      // skipped.
      if (::lstat(native.c_str(), &st) != 0) continue;
      if (S_ISLNK(st.st_mode)) {
        // A link to a file is archived as that file; a link to a folder is not followed.
        type = ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
      } else {
        type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
      }
    }
    if (type == DT_REG || type == DT_DIR) entries.push_back({name, type == DT_DIR});
  }
  // readdir gives no fixed order; sorting makes the entry order repeatable.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

class ArchiveWriter {
 public:
  ArchiveWriter(const std::string& path, int level) : path_(path), level_(level) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* sink = NewArchiveSink(path, &error);
    if (sink) {
      zip_ = ::zip_open_from_source(sink, ZIP_CREATE | ZIP_TRUNCATE, &error);
      // The archive owns the sink only once the open succeeds; until then it must be freed here.
      if (!zip_) ::zip_source_free(sink);
    }
    // The text belongs to the error object, so it is copied before zip_error_fini.
    const std::string why = ::zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!zip_) throw BackupError("Não foi possível criar o backup " + path + ": " + why);
  }
  ~ArchiveWriter() {
    // Reached with an open archive only when adding or closing threw; Close clears the pointer
    // after success.
    if (zip_) ::zip_discard(zip_);
  }
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  void AddFolder(const std::string& folder, const std::string& prefix) {
    for (const Entry& e : ReadFolder(folder)) {
      const std::string native = folder + "/" + e.name;
      const std::string name = prefix + e.name;
      if (e.isDirectory) {
        if (::zip_dir_add(zip_, name.c_str(), ZIP_FL_ENC_GUESS) < 0) Fail(name);
        ++entries_;
        // The prefix grows by one component per level: file "x.txt" in folder "a" is stored as
        // "a/x.txt", and the two count as 2 entries.
        AddFolder(native, name + "/");
      } else {
        AddFile(native, name);
      }
    }
  }

  size_t Close() {
    // A failed zip_close leaves the archive open, so Fail can still read its error and the
    // destructor discards it.
    if (::zip_close(zip_) != 0) Fail("");
    zip_ = nullptr;
    return entries_;
  }

 private:
  void AddFile(const std::string& native, const std::string& name) {
    // Start 0 and length -1 take the whole file. Its content is read during zip_close, so it must
    // stay in place until then.
    zip_source_t* source = ::zip_source_file(zip_, native.c_str(), 0, -1);
    if (!source) Fail(name);
    const zip_int64_t index = ::zip_file_add(zip_, name.c_str(), source, ZIP_FL_ENC_GUESS);
    // The archive takes over the source only when the add succeeds.
    if (index < 0) {
      ::zip_source_free(source);
      Fail(name);
    }
    if (::zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                   static_cast<zip_uint32_t>(level_)) != 0) {
      Fail(name);
    }
    ++entries_;
  }

  [[noreturn]] void Fail(const std::string& entry) {
    std::string message = "Erro ao gravar o backup " + path_;
    if (!entry.empty()) message += " (" + entry + ")";
    throw BackupError(message + ": " + ::zip_strerror(zip_));
  }

  std::string path_;
  int level_;
  zip_t* zip_ = nullptr;
  size_t entries_ = 0;
};

}  // namespace

size_t ZipFolder(const std::string& folder, const std::string& archivePath, int level) {
  struct stat st {};
  // Checked before the writer exists, so a missing folder creates no sink for the archive path.
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  ArchiveWriter writer(archivePath, level);
  writer.AddFolder(folder, "");
  return writer.Close();
}

}  // namespace fumetra::backup
