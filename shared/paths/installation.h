#pragma once
// Where the running program is installed.
#include <string>
#include <string_view>

#include "paths/installation_folder.h"

namespace fumetra::paths {

// The folder of the running executable (its real path), without a trailing separator.
std::string GetDirExe();
std::string GetDirInstalacao();

}  // namespace fumetra::paths
