#pragma once
// The names below the result store, read once before a restore: every folder and file by its
// relative path (components joined by '/'), findable without regard to letter case, as the store's
// files were written on a file system that ignores case, and the owner, group and mode of every
// folder. Of two names that differ only in case, Find gives the first; Entries holds both.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fs/folder_ops.h"

namespace fumetra::backup {

struct StoreEntry {
  std::string relative;
  std::string folded;  // the relative path folded (text::FoldCase)
  bool isFolder = false;
  fs::FolderAttributes attributes;  // folders only
};

// A hash map over folded paths that is searched with views, without making a string.
struct FoldedHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <typename T>
using FoldedMap = std::unordered_map<std::string, T, FoldedHash, std::equal_to<>>;

class StoreListing {
 public:
  // Walks the store (a missing store lists nothing). Throws BackupError when a folder cannot be read.
  static StoreListing Read(const std::string& store);

  // The entry whose relative path folds to the given folded path, or null.
  const StoreEntry* Find(std::string_view foldedRelative) const;
  // Every entry, each folder before what it holds.
  const std::deque<StoreEntry>& Entries() const { return entries_; }
  // The store folder's own attributes; none when there is no store.
  const std::optional<fs::FolderAttributes>& RootAttributes() const { return root_; }

 private:
  void Walk(int folderFd, const std::string& folder, const std::string& prefix);

  std::optional<fs::FolderAttributes> root_;
  std::deque<StoreEntry> entries_;  // stable: the map views its folded paths
  std::unordered_map<std::string_view, const StoreEntry*> byFolded_;
};

}  // namespace fumetra::backup
