#pragma once
// The tree that a restore builds beside the result store: the archive's entries first, then the
// store's entries that the archive does not hold. Names are matched without regard to case, and
// a folder the store already has keeps the store's spelling, so the restored store looks like the
// old one wherever they share names.
#include <string>
#include <string_view>

#include "backup/store_listing.h"

namespace fumetra::backup {

class RestoredTree {
 public:
  // root: the new tree (native); store: the result store (native) and what it holds.
  RestoredTree(std::string root, std::string store, const StoreListing& listing)
      : root_(std::move(root)), store_(std::move(store)), listing_(listing) {}

  struct Placed {
    std::string target;     // the native path the entry's file goes to
    std::string storeFile;  // the store's file of the same path (native), or empty
  };
  // Records an entry of the archive (relative path as checked) and says where its file goes
  // (folders are created here, files are the caller's). Throws BackupError when the entry is a
  // file where the store or the archive has a folder, or the other way round.
  Placed AddArchiveEntry(const std::string& relative, bool isDirectory);

  // Adds every entry of the store that the archive does not hold: folders are created, files are
  // linked (copied where the file system has no links). The store is not changed. Throws
  // BackupError.
  void CarryOverFromStore();

  const std::string& Root() const { return root_; }

 private:
  // The relative spelling of a folder of the tree, created (with its parents) when missing.
  const std::string& Folder(std::string_view folded, std::string_view spelled);
  // The native path an entry gets inside its folder.
  std::string PathInTree(std::string_view folded, std::string_view spelled);
  // The native path of a name in a folder of the tree (its relative spelling).
  std::string PathIn(std::string_view folder, std::string_view name) const;
  void RecordFromArchive(std::string_view folded, bool isDirectory, std::string_view relative);

  std::string root_;
  std::string store_;
  const StoreListing& listing_;
  FoldedMap<std::string> folders_;  // folded -> spelling in the tree
  FoldedMap<bool> fromArchive_;     // folded -> is a folder
};

}  // namespace fumetra::backup
