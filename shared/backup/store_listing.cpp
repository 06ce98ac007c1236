/*
 * Reads the tree below a folder into a flat list plus an index by folded path. Read opens the root
 * and hands its descriptor to Walk, which adds the entries of one folder and calls itself for each
 * sub-folder. Sub-folders are opened relative to their parent's descriptor; the text paths serve
 * only the error messages.
 */
#include "backup/store_listing.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "backup/backup_error.h"
#include "fs/folder_entries.h"
#include "text/case_fold.h"

namespace fumetra::backup {
StoreListing StoreListing::Read(const std::string& store) {
  StoreListing listing;
  const fs::FolderHandle root(fs::OpenFolderAt(AT_FDCWD, store));
  if (root.IsOpen()) {
    fs::FolderAttributes attributes;
    if (!fs::ReadFolderAttributes(root.Fd(), attributes)) {
      throw BackupError("Não foi possível ler a pasta " + store + ": " + std::strerror(errno));
    }
    listing.root_ = attributes;
    listing.Walk(root.Fd(), store, "");
  } else if (errno != ENOENT && errno != ENOTDIR) {
    throw BackupError("Não foi possível ler a pasta " + store + ": " + std::strerror(errno));
  }
  return listing;
}

void StoreListing::Walk(int folderFd, const std::string& folder, const std::string& prefix) {
  std::vector<fs::FolderEntry> entries;
  if (!fs::ReadFolderEntries(folderFd, entries)) {
    throw BackupError("Não foi possível ler a pasta " + folder + ": " + std::strerror(errno));
  }
  // Byte order decides which of two names equal but for case is found: "A.txt" sorts before
  // "a.txt" and wins.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const fs::FolderEntry& entry : entries) {
    if (entry.kind == fs::FolderEntry::Kind::Other) continue;  // links, devices: not part of the store
    const bool isFolder = entry.kind == fs::FolderEntry::Kind::Folder;
    StoreEntry& added = entries_.emplace_back();
    added.relative = prefix + entry.name;
    added.folded = text::FoldCase(added.relative);
    added.isFolder = isFolder;
    // emplace keeps the key already there, so the first entry stays. Key and pointer refer into
    // the deque, whose elements do not move as it grows.
    byFolded_.emplace(added.folded, &added);
    if (!isFolder) continue;
    const std::string& relative = added.relative;
    const fs::FolderHandle sub(fs::OpenFolderAt(folderFd, entry.name));
    if (!sub.IsOpen() || !fs::ReadFolderAttributes(sub.Fd(), added.attributes)) {
      throw BackupError("Não foi possível ler a pasta " + folder + "/" + entry.name + ": " + std::strerror(errno));
    }
    Walk(sub.Fd(), folder + "/" + entry.name, relative + "/");
  }
}

const StoreEntry* StoreListing::Find(std::string_view foldedRelative) const {
  const auto found = byFolded_.find(foldedRelative);
  return found == byFolded_.end() ? nullptr : found->second;
}

}  // namespace fumetra::backup
