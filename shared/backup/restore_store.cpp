#include "backup/restore_store.h"

#include <cerrno>
#include <cstring>

#include "backup/backup_error.h"
#include "backup/extract_archive.h"
#include "backup/restore_folders.h"
#include "backup/restored_tree.h"
#include "backup/store_listing.h"
#include "fs/file_io.h"
#include "fs/folder_ops.h"

namespace fumetra::backup {
namespace {

std::string Why() { return std::strerror(errno); }

// A folder made for the restore, removed again unless the restore keeps it.
class RestoreFolderGuard {
 public:
  RestoreFolderGuard(RestoreFolder kind, const std::string& store)
      : path_(fs::CreateUniqueFolder(RestoreFolderPattern(kind, store))) {
    if (path_.empty()) throw BackupError("Não foi possível criar a pasta temporária junto a " + store + ": " + Why());
  }
  ~RestoreFolderGuard() {
    if (!kept_) fs::RemoveTree(path_);
  }
  RestoreFolderGuard(const RestoreFolderGuard&) = delete;
  RestoreFolderGuard& operator=(const RestoreFolderGuard&) = delete;
  const std::string& Path() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

// The new tree takes the store's place. On failure the store is back under its name.
void SwapIntoPlace(const std::string& store, RestoreFolderGuard& built) {
  const std::string parent = fs::ParentFolderOf(store);
  const bool hadStore = fs::DirectoryExists(store);
  std::optional<RestoreFolderGuard> aside;
  if (hadStore) {
    aside.emplace(RestoreFolder::MovedAside, store);
    if (!fs::RenamePath(store, aside->Path())) throw BackupError("Não foi possível mover " + store + ": " + Why());
    aside->Keep();  // from here it holds the store
  }
  const auto putBack = [&](const std::string& why) {
    if (hadStore && fs::RenamePath(aside->Path(), store)) fs::SyncFolder(parent);
    return BackupError("Não foi possível restaurar " + store + ": " + why);
  };
  if (!fs::RenamePath(built.Path(), store)) throw putBack(Why());
  if (!fs::SyncFolder(parent)) {
    const std::string why = Why();
    // The swap may not survive a crash: it is undone, and the restore is a failure.
    if (fs::RenamePath(store, built.Path())) throw putBack(why);
    throw BackupError("Não foi possível restaurar " + store + ": " + why);
  }
  built.Keep();
  // The old store is no longer needed; what a failure leaves of it the next start removes.
  if (hadStore) fs::RemoveTree(aside->Path());
}

}  // namespace

void RestoreOverStore(const std::string& archivePath, const std::string& store) {
  const std::string parent = fs::ParentFolderOf(store);
  if (!fs::CreateDirectories(parent)) throw BackupError("Não foi possível criar a pasta " + parent + ": " + Why());
  const StoreListing listing = StoreListing::Read(store);
  RestoreFolderGuard built(RestoreFolder::Building, store);
  RestoredTree tree(built.Path(), store, listing);
  ExtractArchive(archivePath, tree);
  tree.CarryOverFromStore();
  if (!fs::SyncFileSystem(built.Path())) throw BackupError("Não foi possível gravar " + built.Path() + ": " + Why());
  SwapIntoPlace(store, built);
}

}  // namespace fumetra::backup
