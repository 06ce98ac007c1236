/*
 * Loads a plug-in library and binds its exports as all or nothing. Load drops the previous
 * library, finds the file, opens it and looks up the names; a failure at one of these steps leaves
 * nothing loaded and a reason in error_.
 */
#include "pluginhost/plugin_library.h"

#include <dlfcn.h>

#include "fs/file_io.h"
#include "paths/path_resolver.h"
#include "text/case_fold.h"

namespace fumetra::pluginhost {
namespace {

// Adds a name that was not found to `missing`, so that one message can list them all.
template <class F>
bool Bind(void* handle, const char* name, F& function, std::string& missing) {
  function = reinterpret_cast<F>(::dlsym(handle, name));
  if (function) return true;
  missing += missing.empty() ? name : std::string(", ") + name;
  return false;
}

}  // namespace

// A stored norma.DLL becomes norma.so before the look-up on disk; other extensions are kept.
std::string PluginFilePath(std::string_view storedPath) {
  constexpr std::string_view kWindowsExtension = ".dll";
  if (storedPath.size() >= kWindowsExtension.size() &&
      text::EqualsIgnoreCase(storedPath.substr(storedPath.size() - kWindowsExtension.size()), kWindowsExtension)) {
    std::string shared(storedPath.substr(0, storedPath.size() - kWindowsExtension.size()));
    return paths::Resolve(shared + ".so");
  }
  return paths::Resolve(storedPath);
}

bool PluginLibrary::Load(std::string_view storedPath) {
  Unload();
  error_.clear();
  path_ = PluginFilePath(storedPath);
  if (!fs::FileExists(path_)) {
    error_ = "plug-in file not found: " + path_;
    return false;
  }
  // RTLD_NOW makes unresolved functions fail here rather than at a later call.
  handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = ::dlerror();
    error_ = "plug-in could not be loaded: " + std::string(reason ? reason : path_);
    return false;
  }
  std::string missing;
  bool complete = true;
// The &= does not short-circuit, so the remaining names are still looked up after a miss.
#define FUMETRA_BIND_EXPORT(name) complete &= Bind(handle_, #name, exports_.name, missing);
#define FUMETRA_BIND_SETTER(event) FUMETRA_BIND_EXPORT(SetOnDll##event)
  FUMETRA_PLUGIN_CONTROL_EXPORTS(FUMETRA_BIND_EXPORT)
  FUMETRA_PLUGIN_CALLBACKS(FUMETRA_BIND_SETTER)
#undef FUMETRA_BIND_SETTER
#undef FUMETRA_BIND_EXPORT
  if (!complete) {
    Unload();
    error_ = "plug-in " + path_ + " lacks the export(s): " + missing;
    return false;
  }
  return true;
}

void PluginLibrary::Unload() {
  // The pointers lead into the library and must not outlive dlclose.
  exports_ = PluginExports{};
  if (!handle_) return;
  ::dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace fumetra::pluginhost
