#pragma once
// Changes to the names in folders, each one step of the fault hook. Paths are native. Every
// function returns true on success and false (errno set) on failure; none throws.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace fumetra::fs {

// The folder part of a path ("." for a bare name, "/" for a name in the root).
std::string ParentFolderOf(const std::string& path);

// Flushes the folder's names (renames, creations, removals in it) to disk.
bool SyncFolder(const std::string& folder);
// Renames a file or folder; the new name may replace a file or an empty folder. Not synced.
bool RenamePath(const std::string& from, const std::string& to);
// Gives an existing file a second name (same file system). Not synced.
bool LinkFile(const std::string& existing, const std::string& newName);
// Removes a file and syncs its folder; a file that is not there counts as removed.
bool RemoveFile(const std::string& path);
// Creates one folder whose parent exists (an existing folder counts as created). Not synced.
bool CreateFolder(const std::string& path);
// Removes a folder that holds nothing (false when it holds something). Not synced.
bool RemoveEmptyFolder(const std::string& path);
// Removes a folder with everything in it (links are removed, never followed). Not synced; a folder
// that is not there counts as removed.
bool RemoveTree(const std::string& path);
// What a folder is besides its name: its permission bits (setgid and sticky included), owner and
// group.
struct FolderAttributes {
  mode_t mode = 0755;
  uid_t owner = 0;
  gid_t group = 0;
  bool operator==(const FolderAttributes&) const = default;
};
// The attributes of a folder (or of what an open descriptor names); false (errno set) on failure.
bool ReadFolderAttributes(const std::string& path, FolderAttributes& attributes);
bool ReadFolderAttributes(int fd, FolderAttributes& attributes);
// Gives a folder the owner, group and mode. created: what the folder got when it was made, so that
// an owner it already has is not set again (only a privileged process may give a folder away).
// Not synced.
bool SetFolderAttributes(const std::string& path, const FolderAttributes& wanted, const FolderAttributes& created);
// The attributes a folder made now by this process in a folder with these attributes gets (before
// its mode is set): this process's owner, and the group of the parent when the parent passes its
// group on (setgid), else this process's group.
FolderAttributes AttributesOfNewFolderIn(const FolderAttributes& parent);

// Creates a new folder named after a pattern ending in "XXXXXX"; its path, or empty on failure.
std::string CreateUniqueFolder(const std::string& pattern);
// True when a name ends in the six letters or digits that a unique name puts for "XXXXXX".
bool EndsWithUniqueLetters(std::string_view name);
inline constexpr size_t kUniqueLetters = 6;

}  // namespace fumetra::fs
