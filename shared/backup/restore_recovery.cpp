/*
 * Repairs what a crash during a restore left beside the store. It lists the working folders by
 * name, puts the newest non-empty one moved aside back if the store is missing or empty, and only
 * then deletes the rest. That order matters: the folder aside may be the only copy of the results,
 * so a failed put-back ends the run before anything is deleted.
 */
#include "backup/restore_recovery.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "backup/restore_folders.h"
#include "fs/file_io.h"
#include "fs/folder_ops.h"

namespace fumetra::backup {
namespace {

struct Found {
  std::vector<std::string> building;  // native paths
  std::vector<std::string> aside;
};

// A parent that cannot be opened gives two empty lists, so recovery then has nothing to do.
Found FindRestoreFolders(const std::string& parent, const std::string& storeName) {
  Found found;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(parent.c_str()), ::closedir);
  if (!dir) return found;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (IsRestoreFolder(RestoreFolder::Building, name, storeName)) found.building.push_back(parent + "/" + name);
    if (IsRestoreFolder(RestoreFolder::MovedAside, name, storeName)) found.aside.push_back(parent + "/" + name);
  }
  // readdir promises no order; sorting makes the order of the log texts predictable.
  std::sort(found.building.begin(), found.building.end());
  std::sort(found.aside.begin(), found.aside.end());
  return found;
}

// A folder that cannot be opened counts as not empty.
bool IsEmptyFolder(const std::string& folder) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") return false;
  }
  return true;
}

// The folder moved aside most recently holds the store (only one exists unless a removal failed).
std::string NewestOf(const std::vector<std::string>& folders) {
  std::string newest;
  struct timespec newestTime {};
  for (const std::string& folder : folders) {
    struct stat st {};
    // An empty folder has no store to give back. A restore creates the folder before it renames
    // the store onto it, so a crash between the two leaves one.
    if (::stat(folder.c_str(), &st) != 0 || IsEmptyFolder(folder)) continue;
    // Seconds decide first, nanoseconds only on a tie: 100 s + 5 ns beats 100 s + 3 ns, and 101 s
    // + 0 ns beats both. On equal times the first in name order stays.
    if (newest.empty() || st.st_ctim.tv_sec > newestTime.tv_sec ||
        (st.st_ctim.tv_sec == newestTime.tv_sec && st.st_ctim.tv_nsec > newestTime.tv_nsec)) {
      newest = folder;
      newestTime = st.st_ctim;
    }
  }
  return newest;
}

// A failure is recorded, not thrown, so the remaining folders are still tried.
void RemoveFolder(const std::string& folder, const char* what, fs::CleanupReport& report) {
  if (fs::RemoveTree(folder)) {
    report.Done(std::string(what) + " removida: " + folder);
  } else {
    report.Failed(std::string(what) + " não pôde ser removida: " + folder + ": " + std::strerror(errno));
  }
}

}  // namespace

fs::CleanupReport RecoverInterruptedRestore(const std::string& store) {
  fs::CleanupReport report;
  const std::string parent = fs::ParentFolderOf(store);
  const size_t slash = store.find_last_of('/');
  const std::string storeName = slash == std::string::npos ? store : store.substr(slash + 1);
  Found found = FindRestoreFolders(parent, storeName);

  // An empty folder under the store's name (made after the crash) does not count as the store.
  const bool storeMissing = !fs::DirectoryExists(store) || IsEmptyFolder(store);
  if (storeMissing && !found.aside.empty()) {
    const std::string previous = NewestOf(found.aside);
    // It goes back under the name it had, which its own name keeps.
    const std::string original = parent + "/" + RestoredFolderName(RestoreFolder::MovedAside, previous);
    // The steps run in this order and stop at the first that fails: an empty folder under the
    // store's name makes way, the old store is renamed, and the parent is synced so the rename is
    // on disk before the cleanup below. When NewestOf found only empty folders, previous is empty,
    // neither branch runs and they are cleaned up as leftovers.
    if (!previous.empty() && (!fs::DirectoryExists(store) || fs::RemoveTree(store)) &&
        fs::RenamePath(previous, original) && fs::SyncFolder(parent)) {
      report.Done("Restauração interrompida: a pasta de resultados anterior foi recolocada (" + previous + ")");
      // Its path no longer exists, so the removal loop must not try it.
      found.aside.erase(std::find(found.aside.begin(), found.aside.end(), previous));
    } else if (!previous.empty()) {
      report.Failed("Restauração interrompida: não foi possível recolocar " + previous + " em " + store + ": " +
                    std::strerror(errno));
      return report;  // nothing else is touched while the store is not back
    }
  }
  for (const std::string& folder : found.building) RemoveFolder(folder, "Pasta de restauração incompleta", report);
  for (const std::string& folder : found.aside) RemoveFolder(folder, "Pasta de resultados substituída", report);
  return report;
}

}  // namespace fumetra::backup
