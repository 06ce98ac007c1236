#include "backup/store_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "backup/backup_error.h"
#include "text/case_fold.h"

namespace fumetra::backup {
namespace {

enum class Kind { File, Folder, Other };

Kind KindOf(const std::string& folder, const dirent& entry) {
  if (entry.d_type == DT_REG) return Kind::File;
  if (entry.d_type == DT_DIR) return Kind::Folder;
  if (entry.d_type != DT_UNKNOWN) return Kind::Other;  // links, devices: not part of the store
  struct stat st {};
  if (::lstat((folder + "/" + entry.d_name).c_str(), &st) != 0) return Kind::Other;
  return S_ISREG(st.st_mode) ? Kind::File : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

}  // namespace

StoreListing StoreListing::Read(const std::string& store) {
  StoreListing listing;
  struct stat st {};
  if (::stat(store.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) listing.Walk(store, "");
  return listing;
}

void StoreListing::Walk(const std::string& folder, const std::string& prefix) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) throw BackupError("Não foi possível ler a pasta: " + folder);
  std::vector<std::pair<std::string, Kind>> names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    const Kind kind = KindOf(folder, *entry);
    if (kind != Kind::Other) names.emplace_back(name, kind);
  }
  dir.reset();
  std::sort(names.begin(), names.end());
  for (const auto& [name, kind] : names) {
    const std::string relative = prefix + name;
    byFolded_.emplace(text::FoldCase(relative), entries_.size());
    entries_.push_back({relative, kind == Kind::Folder});
    if (kind == Kind::Folder) Walk(folder + "/" + name, relative + "/");
  }
}

const StoreEntry* StoreListing::Find(const std::string& foldedRelative) const {
  const auto found = byFolded_.find(foldedRelative);
  return found == byFolded_.end() ? nullptr : &entries_[found->second];
}

}  // namespace fumetra::backup
