/*
 * Lists the symbols a built plugin exports and the names its boundary header declares, as two sets
 * that can be compared, and tells whether a library is still in the process.
 */
#include "support/plugin_inspection.h"

#include <dlfcn.h>

#include <cstdio>
#include <memory>

#include "boundary/fumetra_plugin.h"

namespace fumetra::testing {

std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  std::set<std::string> names;
  const std::unique_ptr<FILE, int (*)(FILE*)> nm(::popen(("nm -D --defined-only '" + path + "'").c_str(), "r"),
                                                 ::pclose);
  if (!nm) return names;
  char line[512];
  while (std::fgets(line, sizeof line, nm.get())) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The name is the last field of the line: "0000 T Nome" gives Nome.
    names.insert(text.substr(text.find_last_of(' ') + 1));
  }
  return names;
}

std::set<std::string> BoundaryExportNames() {
  std::set<std::string> names;
// The header's lists are expanded with macros that turn each entry into a string, so the names
// follow the header.
#define FUMETRA_EXPORT_NAME(name) names.insert(#name);
#define FUMETRA_SETTER_NAME(event) names.insert("SetOnDll" #event);
  FUMETRA_PLUGIN_CONTROL_EXPORTS(FUMETRA_EXPORT_NAME)
  FUMETRA_PLUGIN_CALLBACKS(FUMETRA_SETTER_NAME)
#undef FUMETRA_SETTER_NAME
#undef FUMETRA_EXPORT_NAME
  return names;
}

bool StillLoaded(const std::string& path) {
  // RTLD_NOLOAD finds the library without loading it, but success adds a reference that must be
  // closed again.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return false;
  ::dlclose(handle);
  return true;
}

}  // namespace fumetra::testing
