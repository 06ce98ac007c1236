#pragma once
// Whether the user running the station may write at a path, and if not, which folder is in the
// way: what an operator or an administrator needs to know when a folder cannot be made or a file
// cannot be written in it.
#include <optional>
#include <string>

namespace fumetra::fs {

// The path's nearest existing component (the path itself, else its nearest existing parent) when
// the running user cannot create entries in it (not a folder, or no write or search permission).
// Nothing when the path, or the folder that would hold it, can be written.
std::optional<std::string> FolderBlockingWrites(const std::string& nativePath);

}  // namespace fumetra::fs
