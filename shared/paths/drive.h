#pragma once
// The "drive" of a folder: what a path on the older platform began with ("D:", "\\server\share").
// A native folder of this system has no drive letter: the folder's own tree stands in for one, so
// that a folder built as drive + "\tail" lies inside the folder (and is writable by whoever may
// write the folder) rather than at the file system's root.
#include <string>
#include <string_view>

namespace fumetra::paths {

// "D:" and "\\server\share" for such paths; a native absolute folder without its trailing
// separators ("" for the root); "" for a relative path.
std::string UnidadeDe(std::string_view pasta);

}  // namespace fumetra::paths
