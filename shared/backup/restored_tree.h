#pragma once
// The tree that a restore builds beside the result store: the archive's entries first, then the
// store's entries that the archive does not hold. Names are matched without regard to case, and
// a folder the store already has keeps the store's spelling, so the restored store looks like the
// old one wherever they share names.
#include <string>
#include <unordered_map>

#include "backup/store_listing.h"

namespace fumetra::backup {

class RestoredTree {
 public:
  RestoredTree(std::string root, const StoreListing& store) : root_(std::move(root)), store_(store) {}

  // Records an entry of the archive (relative path as checked) and returns the native path its
  // file goes to (folders are created here, files are the caller's). Throws BackupError when the
  // entry is a file where the store or the archive has a folder, or the other way round.
  std::string AddArchiveEntry(const std::string& relative, bool isDirectory);

  // Adds every entry of the store that the archive does not hold: folders are created, files are
  // linked (copied where the file system has no links). The store is not changed. Throws
  // BackupError.
  void CarryOverFromStore(const std::string& store);

  const std::string& Root() const { return root_; }

 private:
  // The relative spelling of a folder of the tree, created (with its parents) when missing.
  const std::string& Folder(const std::string& folded, const std::string& spelled);
  // The relative spelling an entry gets inside its folder.
  std::string Spelling(const std::string& folded, const std::string& spelled);
  void RecordFromArchive(const std::string& folded, bool isDirectory, const std::string& relative);

  std::string root_;
  const StoreListing& store_;
  std::unordered_map<std::string, std::string> folders_;  // folded -> spelling in the tree
  std::unordered_map<std::string, bool> fromArchive_;     // folded -> is a folder
};

}  // namespace fumetra::backup
