#include "paths/installation.h"

#include <unistd.h>

#include <climits>

#include "text/case_fold.h"

namespace fumetra::paths {

std::string GetDirExe() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  const size_t slash = path.find_last_of('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string InstallationFolderFor(std::string_view exeFolder) {
  // Components are separated by '/' (native) or '\' (stored form).
  size_t end = exeFolder.size();
  while (end > 0) {
    const size_t sep = exeFolder.find_last_of("/\\", end - 1);
    const size_t begin = sep == std::string_view::npos ? 0 : sep + 1;
    if (fumetra::text::EqualsIgnoreCase(exeFolder.substr(begin, end - begin), "bin") && sep != std::string_view::npos) {
      return std::string(exeFolder.substr(0, sep));
    }
    if (sep == std::string_view::npos) break;
    end = sep;
  }
  for (const std::string_view marker : {std::string_view("/data/normas"), std::string_view("\\data\\normas")}) {
    const size_t hit = exeFolder.find(marker);
    if (hit != std::string_view::npos) return std::string(exeFolder.substr(0, hit));
  }
  return std::string(exeFolder);
}

std::string GetDirInstalacao() { return InstallationFolderFor(GetDirExe()); }

}  // namespace fumetra::paths
