/*
 * Merges one folder tree into another in two phases. PlanFolder walks the source recursively,
 * matches each name against the target's listing and only fills a Plan; MoveTreeOver then creates
 * the planned folders and renames the files into them. A clash between a file and a folder is
 * thrown while planning, before the disk is changed. The source folders themselves stay behind.
 */
#include "backup/move_tree_over.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "backup/backup_error.h"
#include "fs/file_io.h"
#include "text/case_fold.h"

namespace fumetra::backup {
namespace {

// Source entries that are Missing or Other get no move and stay where they are; as a target, Other
// blocks both a file and a folder.
enum class Kind { Missing, File, Folder, Other };

struct Listing {
  std::map<std::string, Kind> byName;                         // exact names
  std::unordered_map<std::string, std::string> byFoldedName;  // folded name -> first exact name
};

// stat follows symbolic links, so a link counts as what it points to and a dangling link as
// Missing. Any other stat error gives Missing too.
Kind KindOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Kind::Missing;
  return S_ISREG(st.st_mode) ? Kind::File : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

// The names in a folder, read once per folder; a missing folder lists nothing.
Listing ReadListing(const std::string& folder) {
  Listing listing;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return listing;
  while (const dirent* ent = ::readdir(dir.get())) {
    const std::string name = ent->d_name;
    if (name == "." || name == "..") continue;
    listing.byName.emplace(name, KindOf(folder + "/" + name));
  }
  // byName runs in byte order and emplace keeps the first entry, so with both "Foto.jpg" and
  // "foto.jpg" in the folder the folded name leads to "Foto.jpg".
  for (const auto& [name, kind] : listing.byName) listing.byFoldedName.emplace(text::FoldCase(name), name);
  return listing;
}

struct Move {
  std::string from, to;
};

struct Plan {
  std::vector<std::string> foldersToCreate;  // parents before children
  std::vector<Move> moves;
};

// targetExists is false below a folder that is still to be created: there is nothing to match, so
// names keep the source's spelling.
void PlanFolder(const std::string& source, const std::string& target, bool targetExists, Plan& plan) {
  const Listing sourceListing = ReadListing(source);
  const Listing targetListing = targetExists ? ReadListing(target) : Listing{};
  for (const auto& [name, kind] : sourceListing.byName) {
    std::string targetName = name;
    Kind targetKind = Kind::Missing;
    // An exact match wins over a folded one. Source "foto.jpg" replaces "foto.jpg" if the target
    // has it, else an existing "FOTO.JPG", which keeps its spelling.
    if (auto exact = targetListing.byName.find(name); exact != targetListing.byName.end()) {
      targetKind = exact->second;
    } else if (auto folded = targetListing.byFoldedName.find(text::FoldCase(name));
               folded != targetListing.byFoldedName.end()) {
      targetName = folded->second;
      targetKind = targetListing.byName.at(targetName);
    }
    const std::string from = source + "/" + name;
    const std::string to = target + "/" + targetName;
    if (kind == Kind::Folder) {
      if (targetKind != Kind::Missing && targetKind != Kind::Folder) {
        throw BackupError("Não é possível restaurar a pasta " + to + ": já existe um arquivo com esse nome");
      }
      // Added before the recursion, which is what puts parents ahead of their children in the
      // list.
      if (targetKind == Kind::Missing) plan.foldersToCreate.push_back(to);
      PlanFolder(from, to, targetKind == Kind::Folder, plan);
    } else if (kind == Kind::File) {
      if (targetKind != Kind::Missing && targetKind != Kind::File) {
        throw BackupError("Não é possível restaurar o arquivo " + to + ": já existe uma pasta com esse nome");
      }
      plan.moves.push_back({from, to});
    }
  }
}

}  // namespace

void MoveTreeOver(const std::string& sourceFolder, const std::string& targetFolder) {
  Plan plan;
  const Kind targetKind = KindOf(targetFolder);
  if (targetKind != Kind::Missing && targetKind != Kind::Folder) {
    throw BackupError("Não é possível restaurar em " + targetFolder + ": não é uma pasta");
  }
  if (targetKind == Kind::Missing) plan.foldersToCreate.push_back(targetFolder);
  PlanFolder(sourceFolder, targetFolder, targetKind == Kind::Folder, plan);

  for (const std::string& folder : plan.foldersToCreate) {
    if (!fs::CreateDirectories(folder)) throw BackupError("Não foi possível criar a pasta " + folder);
  }
  // rename replaces an existing file in one step but cannot cross file systems. Moves already made
  // stay made when a later one fails.
  for (const Move& move : plan.moves) {
    if (std::rename(move.from.c_str(), move.to.c_str()) != 0) {
      throw BackupError("Não foi possível restaurar o arquivo " + move.to + ": " + std::strerror(errno));
    }
  }
}

}  // namespace fumetra::backup
