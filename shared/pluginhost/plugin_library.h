#pragma once
// The host's side of loading a regulation plug-in: load the file by path, bind the 34 exports by
// name, unload. A stored Dll value written for the older platform ("...\library\Cendoro.dll")
// loads the shared library of the same name ("Cendoro.so").
#include <string>
#include <string_view>

#include "boundary/fumetra_plugin.h"

namespace fumetra::pluginhost {

// The 34 bound exports, each typed as the boundary header declares it.
struct PluginExports {
#define FUMETRA_EXPORT_FIELD(name) decltype(&::name) name = nullptr;
#define FUMETRA_SETTER_FIELD(event) FUMETRA_EXPORT_FIELD(SetOnDll##event)
  FUMETRA_PLUGIN_CONTROL_EXPORTS(FUMETRA_EXPORT_FIELD)
  FUMETRA_PLUGIN_CALLBACKS(FUMETRA_SETTER_FIELD)
#undef FUMETRA_SETTER_FIELD
#undef FUMETRA_EXPORT_FIELD
};

// The native file that a stored plug-in path names: resolved against the disk without regard to
// case, with a ".dll" extension (any case) taken as ".so".
std::string PluginFilePath(std::string_view storedPath);

class PluginLibrary {
 public:
  PluginLibrary() = default;
  ~PluginLibrary() { Unload(); }
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // Loads the plug-in (RTLD_NOW | RTLD_LOCAL) and binds its 34 exports. False, with Error()
  // saying why, when the file does not exist, cannot be loaded, or lacks an export (it is then
  // unloaded again). A plug-in already loaded by this object is unloaded first.
  bool Load(std::string_view storedPath);
  // Unloads the plug-in (nothing when none is loaded). Call it only after IniciaTeste returned.
  void Unload();

  bool Loaded() const { return handle_ != nullptr; }
  const PluginExports& Exports() const { return exports_; }
  const std::string& Path() const { return path_; }  // the native file last loaded or tried
  const std::string& Error() const { return error_; }

 private:
  void* handle_ = nullptr;
  PluginExports exports_;
  std::string path_;
  std::string error_;
};

}  // namespace fumetra::pluginhost
