#include "backup/archive_sink.h"

#include <cerrno>
#include <memory>

#include "fs/atomic_file.h"

namespace fumetra::backup {
namespace {

struct Sink {
  explicit Sink(std::string path) : target(std::move(path)) { zip_error_init(&error); }
  ~Sink() { zip_error_fini(&error); }

  zip_int64_t Fail(int zipError) {
    zip_error_set(&error, zipError, errno);
    return -1;
  }

  std::string target;
  std::unique_ptr<fs::AtomicFile> file;
  zip_error_t error;
};

zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* sink = static_cast<Sink*>(state);
  switch (command) {
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                            ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE,
                                            ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                                            ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
    case ZIP_SOURCE_STAT:
      // The archive is always a new one: there is nothing to read.
      errno = ENOENT;
      return sink->Fail(ZIP_ER_READ);
    case ZIP_SOURCE_ACCEPT_EMPTY:
      return 0;
    case ZIP_SOURCE_BEGIN_WRITE:
      sink->file = std::make_unique<fs::AtomicFile>(sink->target);
      return sink->file->Open() ? 0 : sink->Fail(ZIP_ER_TMPOPEN);
    case ZIP_SOURCE_WRITE:
      return sink->file && sink->file->Write({static_cast<const char*>(data), length})
                 ? static_cast<zip_int64_t>(length)
                 : sink->Fail(ZIP_ER_WRITE);
    case ZIP_SOURCE_SEEK_WRITE: {
      if (!sink->file) return sink->Fail(ZIP_ER_INTERNAL);
      const zip_int64_t offset = zip_source_seek_compute_offset(
          sink->file->Tell(), sink->file->Size(), data, length, &sink->error);
      if (offset < 0) return -1;
      return sink->file->Seek(static_cast<uint64_t>(offset)) ? 0 : sink->Fail(ZIP_ER_SEEK);
    }
    case ZIP_SOURCE_TELL_WRITE:
      return sink->file ? static_cast<zip_int64_t>(sink->file->Tell()) : sink->Fail(ZIP_ER_INTERNAL);
    case ZIP_SOURCE_COMMIT_WRITE: {
      const bool committed = sink->file && sink->file->Commit(fs::Durability::Synced);
      sink->file.reset();
      return committed ? 0 : sink->Fail(ZIP_ER_WRITE);
    }
    case ZIP_SOURCE_ROLLBACK_WRITE:
      sink->file.reset();
      return 0;
    case ZIP_SOURCE_REMOVE:
      // An empty archive is not written; an archive that already has the name stays.
      return 0;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&sink->error, data, length);
    case ZIP_SOURCE_FREE:
      delete sink;
      return 0;
    default:
      errno = 0;
      return sink->Fail(ZIP_ER_OPNOTSUPP);
  }
}

}  // namespace

zip_source_t* NewArchiveSink(const std::string& archivePath, zip_error_t* error) {
  auto sink = std::make_unique<Sink>(archivePath);
  zip_source_t* source = zip_source_function_create(Callback, sink.get(), error);
  if (source) sink.release();
  return source;
}

}  // namespace fumetra::backup
