#pragma once
// Where the running program is installed.
#include <string>
#include <string_view>

#include "paths/installation_folder.h"

namespace fumetra::paths {

// The folder of the running executable (its real path), without a trailing separator.
std::string GetDirExe();
std::string GetDirInstalacao();
// The installation's picture folder: GetDirInstalacao() + "\imgs" (stored form).
std::string GetDirImagens();

// The folder that holds the product's own folder "Fumetra Central" in the executable's folder
// (the text before it, without the separator in between); "" when the executable is not under it.
// The import of the previous generation's results looks beside this installation with it.
std::string BaseProdutoDe(std::string_view dirExe);
std::string GetDirBaseProduto();

}  // namespace fumetra::paths
