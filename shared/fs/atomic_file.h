#pragma once
// A file replaced whole or not at all: it is written to a temporary file beside its target,
// flushed to disk, renamed over the target, and the folder is synced, so a crash leaves either the
// old file or the whole new one. Destroying it before Commit removes the temporary file.
#include <cstdint>
#include <string>
#include <string_view>

#include "fs/buffered_file.h"
#include "fs/file_io.h"

namespace fumetra::fs {

class AtomicFile {
 public:
  explicit AtomicFile(std::string target) : target_(std::move(target)) {}
  ~AtomicFile() { Discard(); }
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file (with the mode of an existing target, else 0644). The folder must
  // exist.
  bool Open();
  bool Write(std::string_view bytes) { return file_.Write(bytes); }
  bool Seek(uint64_t offset) { return file_.Seek(offset); }
  uint64_t Tell() const { return file_.Tell(); }
  uint64_t Size() const { return file_.Size(); }

  // Synced: flushes the file, renames it over the target and syncs the folder; any of these that
  // fails fails the commit (a failed folder sync too: the new file may not survive a crash).
  // Deferred: only renames (see Durability). After a failed commit nothing is left beside the target.
  bool Commit(Durability durability = Durability::Synced);
  // True once the new file stands under the target's name: after a successful commit, and after a
  // commit that failed only at the folder sync (the new file is in place, but may not survive a
  // crash).
  bool Replaced() const { return replaced_; }
  // Removes the temporary file (nothing happens after a commit).
  void Discard();

  const std::string& Target() const { return target_; }

 private:
  std::string target_;
  BufferedFile file_;
  bool created_ = false;
  bool replaced_ = false;
};

}  // namespace fumetra::fs
