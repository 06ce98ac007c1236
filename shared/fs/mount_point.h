#pragma once
// Whether a folder is the root of a mounted file system (a volume, a tmpfs, a bind mount). A mount
// point cannot be renamed or replaced by another folder: whoever swaps a whole folder into place
// has to know this before it starts.
#include <string>

namespace fumetra::fs {

// False for a folder that is not there.
bool IsMountPoint(const std::string& path);

}  // namespace fumetra::fs
