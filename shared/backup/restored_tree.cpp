/*
 * Fills the new tree in two passes: AddArchiveEntry for each archive entry, then
 * CarryOverFromStore for what the archive did not hold. Paths travel as a pair, folded for lookups
 * and spelled for names on disk, and both are cut at their last slash in step. fromArchive_
 * remembers what the archive claimed, so the second pass skips it; folders_ remembers the folders
 * already created. The archive pass must be complete before the second begins, or store files
 * would take places the archive still needs.
 */
#include "backup/restored_tree.h"

#include <cerrno>
#include <cstring>

#include "backup/backup_error.h"
#include "fs/buffered_file.h"
#include "fs/file_io.h"
#include "fs/folder_ops.h"
#include "text/case_fold.h"

namespace fumetra::backup {
namespace {

// "a/b/c.txt" gives "a/b"; "c.txt" gives an empty view, which stands for the root.
std::string_view ParentOf(std::string_view relative) {
  const size_t slash = relative.find_last_of('/');
  return slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash);
}

std::string_view LeafName(std::string_view relative) {
  const size_t slash = relative.find_last_of('/');
  return slash == std::string_view::npos ? relative : relative.substr(slash + 1);
}

// folder + "/" + name, or the name alone in the root.
std::string Join(std::string_view folder, std::string_view name) {
  std::string joined;
  joined.reserve(folder.size() + 1 + name.size());
  if (!folder.empty()) joined.append(folder).push_back('/');
  joined.append(name);
  return joined;
}

// Where the file system has no hard links the file is copied.
bool CopyFile(const std::string& from, const std::string& to) {
  // The whole content passes through memory. The result is true only if reading, creating, writing
  // and closing each succeed.
  const auto bytes = fs::ReadWholeFile(from);
  fs::BufferedFile file;
  return bytes && file.CreateNew(to, 0644) && file.Write(*bytes) && file.Close();
}

// Gives a folder of the new tree its owner, group and mode.
void SetAttributes(const std::string& path, const fs::FolderAttributes& wanted, const fs::FolderAttributes& created) {
  if (!fs::SetFolderAttributes(path, wanted, created)) {
    throw BackupError("Não foi possível dar à pasta " + path + " o dono, o grupo e as permissões da pasta de resultados: " +
                      std::strerror(errno));
  }
}

}  // namespace

// listing is held by reference and must outlive the tree.
RestoredTree::RestoredTree(std::string root, std::string store, const StoreListing& listing)
    : root_(std::move(root)), store_(std::move(store)), listing_(listing) {
  fs::FolderAttributes parent;
  if (!fs::ReadFolderAttributes(fs::ParentFolderOf(root_), parent)) {
    throw BackupError("Não foi possível ler a pasta " + fs::ParentFolderOf(root_) + ": " + std::strerror(errno));
  }
  rootFolder_.attributes = listing_.RootAttributes().value_or(parent);
  // These describe the root as it stands now, so that SetFolderAttributes can compare them with
  // the wanted ones.
  fs::FolderAttributes created = fs::AttributesOfNewFolderIn(parent);
  created.mode = 0700;  // a unique temporary folder
  SetAttributes(root_, rootFolder_.attributes, created);
}

// Creates missing parents first by recursion, which ends at the root or at a folder already known.
// If the store has "Fotos" but no 2024 in it, the archive's "fotos/2024" becomes "Fotos/2024" with
// the attributes of "Fotos".
const RestoredTree::TreeFolder& RestoredTree::FolderOf(std::string_view folded, std::string_view spelled) {
  if (folded.empty()) return rootFolder_;
  if (const auto known = folders_.find(folded); known != folders_.end()) return known->second;
  const TreeFolder& parent = FolderOf(ParentOf(folded), ParentOf(spelled));
  const StoreEntry* inStore = listing_.Find(folded);
  TreeFolder folder{Join(parent.spelling, LeafName(inStore ? std::string_view(inStore->relative) : spelled)),
                    inStore ? inStore->attributes : parent.attributes};
  const std::string path = Join(root_, folder.spelling);
  if (!fs::CreateFolder(path)) throw BackupError("Não foi possível criar a pasta " + path + ": " + std::strerror(errno));
  SetAttributes(path, folder.attributes, fs::AttributesOfNewFolderIn(parent.attributes));
  return folders_.emplace(std::string(folded), std::move(folder)).first->second;
}

const std::string& RestoredTree::Folder(std::string_view folded, std::string_view spelled) {
  return FolderOf(folded, spelled).spelling;
}

// An existing store entry gives the file its spelling, so an archive's "foto.jpg" is written as
// "Foto.jpg" if the store calls it that.
std::string RestoredTree::PathInTree(std::string_view folded, std::string_view spelled) {
  const StoreEntry* inStore = listing_.Find(folded);
  const std::string_view name = LeafName(inStore ? std::string_view(inStore->relative) : spelled);
  return PathIn(Folder(ParentOf(folded), ParentOf(spelled)), name);
}

std::string RestoredTree::PathIn(std::string_view folder, std::string_view name) const {
  std::string path;
  path.reserve(root_.size() + folder.size() + name.size() + 2);
  path.append(root_).push_back('/');
  if (!folder.empty()) path.append(folder).push_back('/');
  return path.append(name);
}

// Records the entry and then its parents, each as a folder. A repeat of the same kind is accepted;
// "a/b.txt" followed by a file "a" is refused, because "a" was recorded as a folder.
void RestoredTree::RecordFromArchive(std::string_view folded, bool isDirectory, std::string_view relative) {
  if (const auto known = fromArchive_.find(folded); known != fromArchive_.end()) {
    if (known->second != isDirectory) {
      throw BackupError("Backup inválido: " + std::string(relative) + " aparece como arquivo e como pasta");
    }
    return;  // its folders are recorded already
  }
  const StoreEntry* inStore = listing_.Find(folded);
  // Since the parents pass through here too, a store file "a" also refuses the archive's
  // "a/b.txt".
  if (inStore && inStore->isFolder != isDirectory) {
    throw BackupError((isDirectory ? "Não é possível restaurar a pasta " : "Não é possível restaurar o arquivo ") +
                      std::string(relative) +
                      (isDirectory ? ": já existe um arquivo com esse nome" : ": já existe uma pasta com esse nome"));
  }
  fromArchive_.emplace(std::string(folded), isDirectory);
  const std::string_view parent = ParentOf(folded);
  if (!parent.empty()) RecordFromArchive(parent, true, ParentOf(relative));
}

RestoredTree::Placed RestoredTree::AddArchiveEntry(const std::string& relative, bool isDirectory) {
  const std::string folded = text::FoldCase(relative);
  // Comes before the folder is created, so a conflicting entry is refused before it adds anything
  // to the tree.
  RecordFromArchive(folded, isDirectory, relative);
  if (isDirectory) return {Join(root_, Folder(folded, relative)), {}};
  const StoreEntry* inStore = listing_.Find(folded);
  return {PathInTree(folded, relative), inStore ? Join(store_, inStore->relative) : std::string()};
}

void RestoredTree::CarryOverFromStore() {
  const std::string& store = store_;
  for (const StoreEntry& entry : listing_.Entries()) {
    if (fromArchive_.find(std::string_view(entry.folded)) != fromArchive_.end()) continue;
    if (entry.isFolder) {
      // Created even when nothing is in it, so empty folders of the store survive the restore.
      Folder(entry.folded, entry.relative);
      continue;
    }
    const std::string from = Join(store, entry.relative);
    // The file keeps its own name: of two names in the store that differ only in case, each stays.
    const std::string to = PathIn(Folder(ParentOf(entry.folded), ParentOf(entry.relative)), LeafName(entry.relative));
    // A hard link shares the file's data with the store, so keeping a file costs no copy and the
    // store's name for it stays valid.
    if (fs::LinkFile(from, to)) continue;
    // Only errors that mean "no link possible here" lead to a copy: not permitted, another file
    // system, too many links, not supported. Others, such as a missing source, are thrown.
    if ((errno == EPERM || errno == EXDEV || errno == EMLINK || errno == EOPNOTSUPP) && CopyFile(from, to)) continue;
    // EEXIST: two folders whose names differ only in case become one here, and both hold a file of
    // this name; neither is dropped without a word.
    throw BackupError("Não foi possível manter o arquivo " + from + ": " + std::strerror(errno));
  }
}

}  // namespace fumetra::backup
