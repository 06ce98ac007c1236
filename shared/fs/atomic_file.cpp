/*
 * Replaces a file in the order write, flush, close, rename, folder sync, with created_ marking
 * that a temporary file still needs removing. A successful Open must come before Commit.
 */
#include "fs/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fs/fault_hook.h"
#include "fs/folder_ops.h"

namespace fumetra::fs {

bool AtomicFile::Open() {
  struct stat st {};
  const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  created_ = file_.CreateTemporaryBeside(target_, mode);
  return created_;
}

bool AtomicFile::Commit(Durability durability) {
  if (!created_) return false;
  // The flush step is offered also when deferred, so tests fail it the same way in both modes.
  const bool flushed = durability == Durability::Deferred
                           ? file_.Flush(false) && StepAllowed(WriteStep::Flush, file_.Path())
                           : file_.Flush(true);
  // Close stands first so that the file is closed even when the flush failed.
  if (!file_.Close() || !flushed || !RenamePath(file_.Path(), target_)) {
    Discard();
    return false;
  }
  // From here Discard must do nothing, as the temporary name is gone; a failed folder sync
  // therefore leaves the new file in place.
  created_ = false;
  replaced_ = true;
  return durability == Durability::Deferred || SyncFolder(ParentFolderOf(target_));
}

void AtomicFile::Discard() {
  if (!created_) return;
  created_ = false;
  const int error = errno;
  file_.Close();
  ::unlink(file_.Path().c_str());
  errno = error;
}

}  // namespace fumetra::fs
