#pragma once
// The "drive" of a folder: what a path on the older platform began with ("D:", "\\server\share"),
// and on this system the mount point of the file system that holds the folder ("" for the root
// file system), so that a folder built as drive + "\tail" stays on the same file system.
#include <string>
#include <string_view>

namespace fumetra::paths {

std::string UnidadeDe(std::string_view pasta);

}  // namespace fumetra::paths
