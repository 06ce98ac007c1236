#include "backup/extract_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "backup/archive_entry_path.h"
#include "backup/backup_error.h"
#include "backup/zip_error_text.h"
#include "fs/buffered_file.h"
#include "fs/file_io.h"

namespace fumetra::backup {
namespace {

struct ZipCloser {
  void operator()(zip_t* zip) const { ::zip_discard(zip); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

ZipHandle OpenForReading(const std::string& archivePath) {
  if (!fs::FileExists(archivePath)) throw BackupError("Arquivo não encontrado: " + archivePath);
  int error = 0;
  zip_t* zip = ::zip_open(archivePath.c_str(), ZIP_RDONLY, &error);
  if (!zip) throw BackupError("Backup inválido ou danificado: " + archivePath + ": " + ZipErrorText(error));
  return ZipHandle(zip);
}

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

void ExtractFile(zip_t* zip, const PlannedEntry& entry, const std::string& target, const std::string& archivePath) {
  const auto damaged = [&](const std::string& why) {
    return BackupError("Backup inválido ou danificado: " + archivePath + " (" + entry.path.relative + "): " + why);
  };
  const auto notWritten = [&] { return BackupError("Não foi possível gravar " + target + ": " + std::strerror(errno)); };
  zip_stat_t st;
  if (::zip_stat_index(zip, entry.index, 0, &st) != 0) throw damaged(::zip_strerror(zip));
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(::zip_fopen_index(zip, entry.index, 0), ::zip_fclose);
  if (!in) throw damaged(::zip_strerror(zip));
  fs::BufferedFile out;
  if (!out.Create(target, 0644)) throw notWritten();
  char buffer[64 * 1024];
  zip_uint64_t total = 0;
  while (true) {
    const zip_int64_t n = ::zip_fread(in.get(), buffer, sizeof buffer);
    if (n < 0) throw damaged(::zip_file_strerror(in.get()));
    if (n == 0) break;
    if (!out.Write({buffer, static_cast<size_t>(n)})) throw notWritten();
    total += static_cast<zip_uint64_t>(n);
  }
  if ((st.valid & ZIP_STAT_SIZE) && total != st.size) throw damaged("tamanho incorreto");
  if (::zip_fclose(in.release()) != 0) throw damaged("erro de leitura");
  if (!out.Close()) throw notWritten();
  if (st.valid & ZIP_STAT_MTIME) SetModificationTime(target, st.mtime);
}

}  // namespace

void ExtractArchive(const std::string& archivePath, RestoredTree& tree) {
  const ZipHandle zip = OpenForReading(archivePath);
  for (const PlannedEntry& entry : CheckedEntries(zip.get(), archivePath)) {
    const std::string target = tree.AddArchiveEntry(entry.path.relative, entry.path.isDirectory);
    if (!entry.path.isDirectory) ExtractFile(zip.get(), entry, target, archivePath);
  }
}

}  // namespace fumetra::backup
