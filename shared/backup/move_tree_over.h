#pragma once
// Moves the files of one folder tree over another on the same file system: each file replaces the
// file of the same path (renamed in one step), missing folders are created, and files of the
// target that the source does not hold stay. Path components match existing ones without regard
// to letter case, as the store's files were written on a file system that ignores case.
//
// Every move is planned before the first one: a source file whose target is a folder, or a source
// folder whose target is a file, refuses the whole move with the target untouched. Throws
// BackupError.
#include <string>

namespace fumetra::backup {

void MoveTreeOver(const std::string& sourceFolder, const std::string& targetFolder);

}  // namespace fumetra::backup
