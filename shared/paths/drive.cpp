#include "paths/drive.h"

#include <cctype>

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
  // Without a further separator this is npos and the whole text is kept; \\srv\pub\x gives
  // \\srv\pub.
  const size_t share = p.find('\\', server + 1);
  return std::string(p.substr(0, share));
}

}  // namespace

std::string UnidadeDe(std::string_view pasta) {
  if (DriveLetter(pasta)) return std::string(pasta.substr(0, 2));
  if (std::string unc = UncShare(pasta); !unc.empty()) return unc;
  if (pasta.empty() || pasta[0] != '/') return {};
  while (!pasta.empty() && (pasta.back() == '/' || pasta.back() == '\\')) pasta.remove_suffix(1);
  return std::string(pasta);
}

}  // namespace fumetra::paths
