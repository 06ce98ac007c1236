/*
 * Turns a port name into a device path by locating the installation folder from the loaded
 * library's own file and handing both to the port-name lookup. A folder set through the override
 * takes precedence over the located one, and a mutex guards the override text together with its
 * flag.
 */
#include "serial/port_device.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <mutex>

#include "installation_folder.h"
#include "port_names.h"

namespace turvalink {
namespace {

std::mutex gOverrideMutex;
bool gOverridden = false;
std::string gOverride;

}  // namespace

std::string LibraryInstallationFolder() {
  {
    std::lock_guard<std::mutex> lock(gOverrideMutex);
    if (gOverridden) return gOverride;
  }
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&LibraryInstallationFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  char resolved[PATH_MAX];
  // A program started by a relative path whose working folder has changed since: its own file.
  if (::realpath(info.dli_fname, resolved) == nullptr && ::realpath("/proc/self/exe", resolved) == nullptr) return {};
  std::string path(resolved);
  const size_t slash = path.find_last_of('/');
  return fumetra::paths::InstallationFolderFor(slash == std::string::npos ? std::string() : path.substr(0, slash));
}

void SetInstallationFolderOverride(const char* folder) {
  std::lock_guard<std::mutex> lock(gOverrideMutex);
  // The flag is separate from the text, so an empty folder still counts as an override.
  gOverridden = folder != nullptr;
  gOverride = folder != nullptr ? folder : "";
}

std::string PortDevicePath(const char* portName) {
  if (portName == nullptr) return {};
  return fumetra::serial::DevicePathFor(portName, LibraryInstallationFolder());
}

}  // namespace turvalink
