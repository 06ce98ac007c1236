#include "paths/drive.h"

#include <sys/stat.h>

#include <cctype>

#include "paths/path_resolver.h"

namespace fumetra::paths {
namespace {

bool DriveLetter(std::string_view p) {
  return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

// "\\server\share" of a UNC path, or "" when the path is not one.
std::string UncShare(std::string_view p) {
  if (p.size() < 3 || p[0] != '\\' || p[1] != '\\') return {};
  const size_t server = p.find('\\', 2);
  if (server == std::string_view::npos) return std::string(p);
  const size_t share = p.find('\\', server + 1);
  return std::string(p.substr(0, share));
}

// The parent of an absolute native folder; "/" for a folder directly under the root.
std::string ParentOrRoot(const std::string& folder) {
  const size_t slash = folder.find_last_of('/');
  return slash == 0 || slash == std::string::npos ? std::string(1, '/') : folder.substr(0, slash);
}

std::string MountPoint(const std::string& native) {
  std::string folder = native;
  struct stat st {};
  // A folder that does not exist yet lies on the file system of its nearest existing parent.
  while (::stat(folder.c_str(), &st) != 0) {
    if (folder == "/") return {};
    folder = ParentOrRoot(folder);
  }
  while (folder.size() > 1) {
    const std::string parent = ParentOrRoot(folder);
    struct stat up {};
    if (::stat(parent.c_str(), &up) != 0 || up.st_dev != st.st_dev) break;
    folder = parent;
  }
  return folder == "/" ? std::string() : folder;
}

}  // namespace

std::string UnidadeDe(std::string_view pasta) {
  if (DriveLetter(pasta)) return std::string(pasta.substr(0, 2));
  if (std::string unc = UncShare(pasta); !unc.empty()) return unc;
  if (pasta.empty() || pasta[0] != '/') return {};
  return MountPoint(Resolve(pasta));
}

}  // namespace fumetra::paths
