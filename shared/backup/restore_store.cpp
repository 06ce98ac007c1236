#include "backup/restore_store.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "backup/backup_error.h"
#include "backup/extract_archive.h"
#include "backup/restore_folders.h"
#include "backup/restored_tree.h"
#include "backup/store_listing.h"
#include "fs/file_io.h"
#include "fs/folder_ops.h"
#include "fs/mount_point.h"

namespace fumetra::backup {
namespace {

std::string Why() { return std::strerror(errno); }

// A folder made for the restore. Unless the restore keeps it, Remove takes it away again, and
// says so when it cannot (the next start removes what is left).
class RestoreFolderGuard {
 public:
  RestoreFolderGuard(RestoreFolder kind, const std::string& store)
      : path_(fs::CreateUniqueFolder(RestoreFolderPattern(kind, store))) {
    if (path_.empty()) throw BackupError("Não foi possível criar a pasta temporária junto a " + store + ": " + Why());
  }
  ~RestoreFolderGuard() { Remove(); }
  RestoreFolderGuard(const RestoreFolderGuard&) = delete;
  RestoreFolderGuard& operator=(const RestoreFolderGuard&) = delete;
  const std::string& Path() const { return path_; }
  void Keep() { kept_ = true; }
  // Empty when the folder is gone (or kept); else why it stays.
  std::string Remove() {
    if (kept_) return "";
    kept_ = true;
    if (fs::RemoveTree(path_)) return "";
    return "A pasta " + path_ + " não pôde ser removida (" + Why() + "); ela será removida na próxima partida.";
  }

 private:
  std::string path_;
  bool kept_ = false;
};

// A mount point cannot be renamed: the swap of the whole store would fail after the whole archive
// was extracted, and emptying and refilling the folder instead would leave a half-restored store
// whenever it stopped part way. The restore is refused before anything is written.
void RefuseMountPoint(const std::string& store) {
  if (!fs::IsMountPoint(store)) return;
  throw BackupError("A pasta de resultados " + store +
                    " é um ponto de montagem (um disco ou volume montado nela). A restauração troca a pasta inteira "
                    "de uma só vez, o que não se pode fazer com um ponto de montagem; nada foi alterado. Monte o "
                    "volume em " + fs::ParentFolderOf(store) +
                    " (ou em outra pasta) e deixe a pasta de resultados dentro dele.");
}

// The new tree takes the store's place. On failure the store is back under its name. What could
// not be removed of the old store afterwards is a warning.
std::vector<std::string> SwapIntoPlace(const std::string& store, RestoreFolderGuard& built) {
  const std::string parent = fs::ParentFolderOf(store);
  const bool hadStore = fs::DirectoryExists(store);
  std::optional<RestoreFolderGuard> aside;
  if (hadStore) {
    aside.emplace(RestoreFolder::MovedAside, store);
    if (!fs::RenamePath(store, aside->Path())) {
      const std::string why = Why();
      const std::string left = aside->Remove();
      throw BackupError("Não foi possível mover " + store + ": " + why + (left.empty() ? "" : " " + left));
    }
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
  std::vector<std::string> warnings;
  if (hadStore && !fs::RemoveTree(aside->Path())) {
    warnings.push_back("A pasta de resultados anterior, " + aside->Path() + ", não pôde ser removida (" + Why() +
                       "); ela será removida na próxima partida.");
  }
  return warnings;
}

}  // namespace

std::vector<std::string> RestoreOverStore(const std::string& archivePath, const std::string& store) {
  RefuseMountPoint(store);
  const std::string parent = fs::ParentFolderOf(store);
  if (!fs::CreateDirectories(parent)) throw BackupError("Não foi possível criar a pasta " + parent + ": " + Why());
  const StoreListing listing = StoreListing::Read(store);
  RestoreFolderGuard built(RestoreFolder::Building, store);
  try {
    RestoredTree tree(built.Path(), store, listing);
    ExtractArchive(archivePath, tree);
    tree.CarryOverFromStore();
    if (!fs::SyncFileSystem(built.Path())) throw BackupError("Não foi possível gravar " + built.Path() + ": " + Why());
    return SwapIntoPlace(store, built);
  } catch (const BackupError& error) {
    // The failure is what the operator reads; a tree that could not be removed is said beside it.
    const std::string left = built.Remove();
    if (left.empty()) throw;
    throw BackupError(std::string(error.what()) + " " + left);
  }
}

}  // namespace fumetra::backup
