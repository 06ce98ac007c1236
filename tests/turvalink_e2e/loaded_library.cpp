/*
 * Builds a throw-away installation under /tmp, loads the library copy in it with dlopen and looks
 * up its symbols. The constructor moves the process into the work folder, Load sets the handle
 * that Symbol needs, and the destructor unloads before it deletes the files.
 */
#include "loaded_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace turvalink::e2e {

namespace fs = std::filesystem;

LoadedLibrary::LoadedLibrary(const std::string& devicePath) {
  char pattern[] = "/tmp/turvalink-e2e-XXXXXX";
  root_ = ::mkdtemp(pattern);
  fs::create_directories(root_ + "/bin/library_opa");
  fs::create_directories(root_ + "/data/conf");
  work_ = root_ + "/work";
  fs::create_directories(work_);
  library_ = root_ + "/bin/library_opa/Turvalink_2.so";
  fs::copy_file(std::string(FUMETRA_STAGE_DIR) + "/bin/library_opa/Turvalink_2.so", library_);
  // COM4 names a path that is not created here, so opening it fails.
  std::ofstream(root_ + "/data/conf/portas.ini") << "[Portas]\r\nCOM3=" << devicePath << "\r\nCOM4=" << root_ << "/absent\r\n";
  previousDir_ = fs::current_path().string();
  fs::current_path(work_);
}

LoadedLibrary::~LoadedLibrary() {
  Unload();
  // The process must leave the work folder before the tree is removed.
  fs::current_path(previousDir_);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void LoadedLibrary::Load() {
  handle_ = ::dlopen(library_.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle_, nullptr) << ::dlerror();
}

bool LoadedLibrary::Unload() {
  if (handle_ == nullptr) return true;
  ::dlclose(handle_);
  handle_ = nullptr;
  // RTLD_NOLOAD loads nothing; null means the library is no longer resident.
  return ::dlopen(library_.c_str(), RTLD_NOW | RTLD_NOLOAD) == nullptr;
}

void* LoadedLibrary::Symbol(const char* name) {
  void* symbol = handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
  EXPECT_NE(symbol, nullptr) << name;
  return symbol;
}

}  // namespace turvalink::e2e
