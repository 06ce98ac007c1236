#pragma once
// The installation folder of a program or library folder. Header-only, so that the smokemeter
// library (which links nothing of the station) finds the installation the same way.
#include <string>
#include <string_view>

namespace fumetra::paths {

// The text before the last path component named "bin" (any letter case); else before the first
// "/data/normas" (or "\data\normas"); else the folder itself. Components are separated by '/' or '\'.
inline std::string InstallationFolderFor(std::string_view folder) {
  auto isBin = [](std::string_view c) {
    return c.size() == 3 && (c[0] == 'b' || c[0] == 'B') && (c[1] == 'i' || c[1] == 'I') && (c[2] == 'n' || c[2] == 'N');
  };
  size_t end = folder.size();
  while (end > 0) {
    const size_t sep = folder.find_last_of("/\\", end - 1);
    if (sep == std::string_view::npos) break;
    if (isBin(folder.substr(sep + 1, end - sep - 1))) return std::string(folder.substr(0, sep));
    end = sep;
  }
  for (const std::string_view marker : {std::string_view("/data/normas"), std::string_view("\\data\\normas")}) {
    const size_t hit = folder.find(marker);
    if (hit != std::string_view::npos) return std::string(folder.substr(0, hit));
  }
  return std::string(folder);
}

}  // namespace fumetra::paths
