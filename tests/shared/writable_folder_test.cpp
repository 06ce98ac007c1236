// Which folder keeps the running user from writing at a path.
#include <gtest/gtest.h>

#include <filesystem>

#include "fs/writable_folder.h"
#include "support/temp_tree.h"

namespace {

using fumetra::fs::FolderBlockingWrites;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

TEST(FolderBlockingWrites, TheNearestExistingComponentDecides) {
  TempDir dir;
  WriteText(dir / "arquivo", "a file, not a folder");
  std::filesystem::create_directories(dir / "pasta");
  struct Caso {
    std::string caminho;
    std::optional<std::string> bloqueio;
  };
  const Caso casos[] = {
      {dir.Path(), std::nullopt},
      {dir / "pasta/", std::nullopt},
      {dir / "nova/sub/pasta", std::nullopt},  // made from a folder that can be written
      {dir / "arquivo", dir / "arquivo"},
      {dir / "arquivo/resultados/x", dir / "arquivo"},
  };
  for (const Caso& c : casos) EXPECT_EQ(FolderBlockingWrites(c.caminho), c.bloqueio) << c.caminho;
}

}  // namespace
