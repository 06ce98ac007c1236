#pragma once
// Turvalink_2.so copied into a temporary installation whose port table maps COM3 to the emulator,
// loaded by path, its exports bound by name. The process works in the installation's "work"
// folder (where the trace files go).
#include <string>

#include "exports/turvalink_api.h"

namespace turvalink::e2e {

class LoadedLibrary {
 public:
  // Copies the staged library and writes the port table; does not load yet.
  explicit LoadedLibrary(const std::string& devicePath);
  ~LoadedLibrary();

  void Load();
  // dlclose; true when the library is really gone afterwards.
  bool Unload();
  const std::string& WorkFolder() const { return work_; }
  const std::string& LibraryPath() const { return library_; }

  // A bound export (the process fails the test when it is missing).
  template <typename F>
  F* Bind(const char* name) {
    return reinterpret_cast<F*>(Symbol(name));
  }

 private:
  void* Symbol(const char* name);

  std::string root_;
  std::string library_;
  std::string work_;
  std::string previousDir_;
  void* handle_ = nullptr;
};

}  // namespace turvalink::e2e

#define TURVALINK_BIND(lib, name) (lib).Bind<decltype(::name)>(#name)
