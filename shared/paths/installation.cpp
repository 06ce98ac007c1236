/*
 * Locates the executable through /proc/self/exe and derives the other folders from its path as
 * text, without checking that they exist.
 */
#include "paths/installation.h"

#include <unistd.h>

#include <climits>


namespace fumetra::paths {

std::string GetDirExe() {
  char buffer[PATH_MAX];
  // readlink writes no terminating zero, so the length n bounds the text.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  const size_t slash = path.find_last_of('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string GetDirInstalacao() { return InstallationFolderFor(GetDirExe()); }

std::string GetDirImagens() { return GetDirInstalacao() + "\\imgs"; }

std::string BaseProdutoDe(std::string_view dirExe) {
  const size_t hit = dirExe.find("Fumetra Central");
  // At 0 there is no text before the name, and hit - 1 would wrap around.
  if (hit == std::string_view::npos || hit == 0) return {};
  return std::string(dirExe.substr(0, hit - 1));
}

std::string GetDirBaseProduto() { return BaseProdutoDe(GetDirExe()); }

}  // namespace fumetra::paths
