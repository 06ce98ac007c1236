#pragma once
// The names below the result store, read once before a restore: every folder and file by its
// relative path (components joined by '/'), findable without regard to letter case, as the
// store's files were written on a file system that ignores case. Of two names that differ only
// in case, Find gives the first; Entries holds both.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fumetra::backup {

struct StoreEntry {
  std::string relative;
  bool isFolder = false;
};

class StoreListing {
 public:
  // Walks the store (a missing store lists nothing). Throws BackupError when a folder cannot be read.
  static StoreListing Read(const std::string& store);

  // The entry whose relative path folds to the given folded path, or null.
  const StoreEntry* Find(const std::string& foldedRelative) const;
  // Every entry, each folder before what it holds.
  const std::vector<StoreEntry>& Entries() const { return entries_; }

 private:
  void Walk(int folderFd, const std::string& folder, const std::string& prefix);

  std::vector<StoreEntry> entries_;
  std::unordered_map<std::string, size_t> byFolded_;
};

}  // namespace fumetra::backup
