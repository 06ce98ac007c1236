/*
 * Builds and recognises the names of a restore's two working folders: prefix, store name, hyphen,
 * unique letters. The creating and the recognising functions share Prefix, so a change to this
 * layout must be made in all of them together.
 */
#include "backup/restore_folders.h"

#include "fs/folder_ops.h"
#include "text/case_fold.h"

namespace fumetra::backup {
namespace {

std::string_view Prefix(RestoreFolder kind) { return kind == RestoreFolder::Building ? ".restauracao-" : ".substituido-"; }

std::string FolderName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string RestoreFolderPattern(RestoreFolder kind, const std::string& store) {
  return fs::ParentFolderOf(store) + "/" + std::string(Prefix(kind)) + FolderName(store) + "-XXXXXX";
}

// Checks only the prefix and the length. For store "dados" and six letters the name has 13 + 5 + 1
// + 6 = 25 characters, and the 5 after the prefix are returned.
std::string RestoredFolderName(RestoreFolder kind, const std::string& path) {
  const std::string name = FolderName(path);
  const std::string_view prefix = Prefix(kind);
  if (name.size() <= prefix.size() + 1 + fs::kUniqueLetters || name.compare(0, prefix.size(), prefix) != 0) return "";
  return name.substr(prefix.size(), name.size() - prefix.size() - 1 - fs::kUniqueLetters);
}

bool IsRestoreFolder(RestoreFolder kind, std::string_view name, std::string_view storeName) {
  const std::string_view prefix = Prefix(kind);
  // The exact length keeps store "dados" from claiming a folder of "dados-2", and keeps the
  // indexes below in range.
  if (name.size() != prefix.size() + storeName.size() + 1 + fs::kUniqueLetters) return false;
  if (name.substr(0, prefix.size()) != prefix) return false;
  if (!text::EqualsIgnoreCase(name.substr(prefix.size(), storeName.size()), storeName)) return false;
  if (name[prefix.size() + storeName.size()] != '-') return false;
  return fs::EndsWithUniqueLetters(name);
}

}  // namespace fumetra::backup
