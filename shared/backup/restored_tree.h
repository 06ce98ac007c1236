#pragma once
// The tree that a restore builds beside the result store: the archive's entries first, then the
// store's entries that the archive does not hold. Names are matched without regard to case, and
// a folder the store already has keeps the store's spelling, so the restored store looks like the
// old one wherever they share names. Every folder has the owner, group and mode it had in the
// store; a folder the store does not have takes those of the folder it is made in, so the
// restored store is as open or as closed as the store was all the way down (a folder made for the
// restore starts as a private temporary folder, and that must never reach the store).
#include <string>
#include <string_view>

#include "backup/store_listing.h"

namespace fumetra::backup {

class RestoredTree {
 public:
  // root: the new tree (native), just made; store: the result store (native) and what it holds.
  // The root is given the store's owner, group and mode at once (with no store: those of the
  // folder the store is to be made in). Throws BackupError.
  RestoredTree(std::string root, std::string store, const StoreListing& listing);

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

  struct TreeFolder {
    std::string spelling;  // relative, as in the tree
    fs::FolderAttributes attributes;
  };
  // A folder of the tree (the root for an empty path).
  const TreeFolder& FolderOf(std::string_view folded, std::string_view spelled);

  std::string root_;
  std::string store_;
  const StoreListing& listing_;
  TreeFolder rootFolder_;
  FoldedMap<TreeFolder> folders_;  // folded -> the folder in the tree
  FoldedMap<bool> fromArchive_;     // folded -> is a folder
};

}  // namespace fumetra::backup
