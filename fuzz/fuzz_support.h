#pragma once
// What the fuzz targets share: the check that ends a run on a broken property (libFuzzer and the
// replay both report the abort with the input), and a private folder for the targets whose parser
// reads files.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fumetra::fuzzing {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// A folder of the process's own, in memory (/dev/shm) where there is one, removed at exit.
inline const std::filesystem::path& PastaPrivada() {
  static const std::filesystem::path pasta = [] {
    namespace fs = std::filesystem;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string modelo = (base / "fumetra-fuzz-XXXXXX").string();
    Check(mkdtemp(modelo.data()) != nullptr);
    std::atexit([] {
      std::error_code ignorado;
      fs::remove_all(PastaPrivada(), ignorado);
    });
    return fs::path(modelo);
  }();
  return pasta;
}

}  // namespace fumetra::fuzzing
