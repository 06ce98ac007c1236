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

std::string ParentOf(const std::string& relative) {
  const size_t slash = relative.find_last_of('/');
  return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

std::string NameOf(const std::string& relative) {
  const size_t slash = relative.find_last_of('/');
  return slash == std::string::npos ? relative : relative.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

// Where the file system has no hard links the file is copied.
bool CopyFile(const std::string& from, const std::string& to) {
  const auto bytes = fs::ReadWholeFile(from);
  fs::BufferedFile file;
  return bytes && file.Create(to, 0644) && file.Write(*bytes) && file.Close();
}

}  // namespace

const std::string& RestoredTree::Folder(const std::string& folded, const std::string& spelled) {
  static const std::string kRoot;
  if (folded.empty()) return kRoot;
  if (const auto known = folders_.find(folded); known != folders_.end()) return known->second;
  const std::string spelling = Spelling(folded, spelled);
  if (!fs::CreateFolder(root_ + "/" + spelling)) {
    throw BackupError("Não foi possível criar a pasta " + root_ + "/" + spelling + ": " + std::strerror(errno));
  }
  return folders_.emplace(folded, spelling).first->second;
}

std::string RestoredTree::Spelling(const std::string& folded, const std::string& spelled) {
  const std::string& parent = Folder(ParentOf(folded), ParentOf(spelled));
  const StoreEntry* inStore = store_.Find(folded);
  return Join(parent, NameOf(inStore ? inStore->relative : spelled));
}

void RestoredTree::RecordFromArchive(const std::string& folded, bool isDirectory, const std::string& relative) {
  const auto [known, added] = fromArchive_.emplace(folded, isDirectory);
  if (!added && known->second != isDirectory) {
    throw BackupError("Backup inválido: " + relative + " aparece como arquivo e como pasta");
  }
  const StoreEntry* inStore = store_.Find(folded);
  if (inStore && inStore->isFolder != isDirectory) {
    throw BackupError(isDirectory ? "Não é possível restaurar a pasta " + relative + ": já existe um arquivo com esse nome"
                                  : "Não é possível restaurar o arquivo " + relative +
                                        ": já existe uma pasta com esse nome");
  }
  if (added && !folded.empty()) {
    const std::string parent = ParentOf(folded);
    if (!parent.empty()) RecordFromArchive(parent, true, ParentOf(relative));
  }
}

std::string RestoredTree::AddArchiveEntry(const std::string& relative, bool isDirectory) {
  const std::string folded = text::FoldCase(relative);
  RecordFromArchive(folded, isDirectory, relative);
  if (isDirectory) return root_ + "/" + Folder(folded, relative);
  return root_ + "/" + Spelling(folded, relative);
}

void RestoredTree::CarryOverFromStore(const std::string& store) {
  for (const StoreEntry& entry : store_.Entries()) {
    const std::string folded = text::FoldCase(entry.relative);
    if (fromArchive_.count(folded) != 0) continue;
    if (entry.isFolder) {
      Folder(folded, entry.relative);
      continue;
    }
    const std::string from = store + "/" + entry.relative;
    const std::string to = root_ + "/" + Spelling(folded, entry.relative);
    if (fs::LinkFile(from, to) || errno == EEXIST) continue;  // EEXIST: a name that differs only in case
    if ((errno == EPERM || errno == EXDEV || errno == EMLINK || errno == EOPNOTSUPP) && CopyFile(from, to)) continue;
    throw BackupError("Não foi possível manter o arquivo " + from + ": " + std::strerror(errno));
  }
}

}  // namespace fumetra::backup
