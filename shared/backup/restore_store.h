#pragma once
// Restores an archive over the result store as one change. The archive is extracted and checked in
// a fresh folder beside the store, the store's files that the archive does not hold are linked in
// beside them (files of the archive replace those of the same path; the others stay), and the new
// tree is flushed to disk. Then the folders are swapped: the store is renamed aside, the new tree
// is renamed into its place and the parent folder is synced. Any failure up to that sync puts the
// store back as it was and removes the new tree; afterwards the old store is removed. The restored
// store and every folder in it keep the owner, group and mode they had (restored_tree.h). A store
// that is a mount point cannot be swapped: it is refused before anything is written.
//
// A crash leaves two folders beside the store's name, and nothing under it, only between the two
// renames; RecoverInterruptedRestore puts the old store back at the next start. A crash at any
// other moment leaves the store whole (old before the swap, restored after it) and at most folders
// that recovery removes.
#include <string>
#include <vector>

namespace fumetra::backup {

// store: the native path of the result store (it may not exist yet). Throws BackupError. Returns
// the warnings of a restore that succeeded: what of the old store could not be removed.
std::vector<std::string> RestoreOverStore(const std::string& archivePath, const std::string& store);

}  // namespace fumetra::backup
