#pragma once
// Where the running program is installed.
#include <string>
#include <string_view>

namespace fumetra::paths {

// The folder of the running executable (its real path), without a trailing separator.
std::string GetDirExe();
// The installation folder for an executable folder: the text before the last path component
// named "bin" (any letter case); else before the first "/data/normas"; else the folder itself.
std::string InstallationFolderFor(std::string_view exeFolder);
std::string GetDirInstalacao();

}  // namespace fumetra::paths
