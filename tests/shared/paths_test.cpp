/*
 * Checks how stored paths, with backslashes and any letter case, are turned into the real names on
 * disk, how folders are listed, and how the installation folder is derived from the program's
 * folder. The resolver and listing tests need real folders from TempDir, because the answer
 * depends on what exists. The installation test works on text alone.
 */
#include <gtest/gtest.h>

#include "paths/installation.h"
#include "paths/path_resolver.h"
#include "support/temp_tree.h"

using namespace fumetra::paths;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

namespace {

TEST(PathResolver, MatchesExistingComponentsWithoutRegardToCase) {
  TempDir dir;
  WriteText(dir / "data/Normas/Cendoro/Geral/Geral.ini", "[Geral]\r\n");
  const std::string root = dir.Path();
  struct Case { std::string stored; std::string native; };
  const Case cases[] = {
      {root + "\\data\\Normas\\Cendoro", root + "/data/Normas/Cendoro"},
      {root + "\\DATA\\normas\\cendoro\\geral\\GERAL.INI", root + "/data/Normas/Cendoro/Geral/Geral.ini"},
      {root + "\\data\\normas\\Novo\\Sub", root + "/data/Normas/Novo/Sub"},  // missing tail keeps its spelling
      {root + "\\data\\\\Normas\\", root + "/data/Normas"},
      {root + "/data/normas", root + "/data/normas"},  // no stored tail: a native path as it stands
  };
  for (const Case& c : cases) EXPECT_EQ(Resolve(c.stored), c.native) << c.stored;
  EXPECT_EQ(ResolveIn(root, "data/NORMAS/cendoro"), root + "/data/Normas/Cendoro");
}

TEST(PathResolver, PrefersExactSpellingThenByteOrder) {
  // Two folders that differ only in case must exist side by side, so this needs a case-sensitive
  // file system.
  TempDir dir;
  WriteText(dir / "data/normas/x.txt", "");
  WriteText(dir / "data/Normas/y.txt", "");
  EXPECT_EQ(ResolveIn(dir.Path(), "\\data\\normas"), dir / "data/normas");
  EXPECT_EQ(ResolveIn(dir.Path(), "\\data\\Normas"), dir / "data/Normas");
  EXPECT_EQ(ResolveIn(dir.Path(), "\\data\\NORMAS"), dir / "data/Normas");  // "Normas" < "normas"
}

TEST(PathListing, SortedCaseInsensitivelyWithFullPaths) {
  TempDir dir;
  WriteText(dir / "b/f.txt", "");
  WriteText(dir / "A/f.txt", "");
  WriteText(dir / "c/sub/g.txt", "");
  WriteText(dir / "z.txt", "");
  // The slash at the end of the argument is not doubled in the results, and only direct children
  // are listed: c/sub is absent.
  EXPECT_EQ(ListFolders(dir.Path() + "/"), (std::vector<std::string>{dir / "A", dir / "b", dir / "c"}));
  EXPECT_EQ(ListFiles(dir.Path(), false), (std::vector<std::string>{dir / "z.txt"}));
  EXPECT_EQ(ListFiles(dir.Path(), true).size(), 4u);
  EXPECT_TRUE(ListFolders(dir / "missing").empty());
}

TEST(InstallationFolder, CutBeforeTheLastBinComponent) {
  struct Case { const char* exe; const char* installation; };
  // Only a whole component counts, so "binaries" is no match, and case is ignored, so "BIN" is.
  // With two matches the cut is at the last one, which keeps /home/op/bin.
  const Case cases[] = {
      {"/opt/Station/bin", "/opt/Station"},
      {"/opt/Station", "/opt/Station"},
      {"/opt/binaries/Station/bin", "/opt/binaries/Station"},
      {"/home/op/bin/Station/BIN", "/home/op/bin/Station"},
      {"/opt/X/data/normas/abc", "/opt/X"},
      {"/opt/X/Data/Normas", "/opt/X/Data/Normas"},
      {"D:\\Station\\bin", "D:\\Station"},
  };
  for (const Case& c : cases) EXPECT_EQ(InstallationFolderFor(c.exe), c.installation) << c.exe;
}

}  // namespace
