// The file layer: replacements that are whole or nothing at every step, a failed flush or folder
// sync reported as a failed write, the names of leftovers, removals, and folders made durable.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "fs/atomic_file.h"
#include "fs/buffered_file.h"
#include "fs/file_io.h"
#include "fs/folder_ops.h"
#include "support/file_faults.h"
#include "support/temp_tree.h"

namespace fumetra::fs {
namespace {

using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// Returning a set makes the comparisons independent of the order in which directory_iterator
// yields entries, which is unspecified. Dot files are included, so a leftover temporary file shows
// up too.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// A counting run learns how many file operations one replacement makes, then the loop repeats the
// replacement once per operation with just that one failing. Each round writes "old" again first,
// because the counting run leaves "new" behind and the "old" check would otherwise fail.
TEST(FileLayer, AReplacementFailingAtAnyStepLeavesTheOldFileOrReportsTheNewOneAsNotDurable) {
  TempDir dir;
  const std::string file = dir / "res_opcoes.ini";
  const int steps = fumetra::testing::CountFileOperations([&] { ASSERT_TRUE(WriteFileAtomic(file, "new")); });
  ASSERT_EQ(steps, 5);  // temporary file, write, flush, rename, folder sync
  for (int n = 1; n <= steps; ++n) {
    WriteText(file, "old");
    // Starts as true so that a lambda that never reached its assignment would fail the check
    // below.
    bool written = true;
    const auto failure = fumetra::testing::RunFailingAt(n, [&] { written = WriteFileAtomic(file, "new"); });
    SCOPED_TRACE(fumetra::testing::StepName(failure.step));
    EXPECT_FALSE(written);
    // Checked for every failing step: the target is the folder's only entry, so no temporary file
    // stays behind.
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"res_opcoes.ini"});
    // Only the folder sync comes after the rename: the new file is there, but not known to last.
    EXPECT_EQ(ReadText(file), failure.step == WriteStep::SyncFolder ? "new" : "old");
  }
}

TEST(FileLayer, AnAtomicFileRewritesWhatItWroteAndShowsNothingBeforeItsCommit) {
  TempDir dir;
  const std::string file = dir / "a.bkp";
  WriteText(file, "previous");
  {
    AtomicFile out(file);
    ASSERT_TRUE(out.Open());
    ASSERT_TRUE(out.Write("header----"));
    ASSERT_TRUE(out.Write(std::string(100000, 'x')));  // more than the buffer holds
    EXPECT_EQ(out.Tell(), 100010u);
    // "header" is six bytes long, so writing "OK" at offset 6 replaces the first two of the four
    // dashes and gives "headerOK--".
    ASSERT_TRUE(out.Seek(6));
    ASSERT_TRUE(out.Write("OK"));
    // The overwrite lies inside what was already written, so the size stays 10 + 100000 = 100010.
    EXPECT_EQ(out.Size(), 100010u);
    EXPECT_EQ(ReadText(file), "previous");
    // The position is 8 after "OK"; without this seek "end" would overwrite the header instead of
    // being appended.
    ASSERT_TRUE(out.Seek(out.Size()));
    ASSERT_TRUE(out.Write("end"));
    ASSERT_TRUE(out.Commit());
  }
  EXPECT_EQ(ReadText(file), "headerOK--" + std::string(100000, 'x') + "end");
  {
    // Leaving the scope without Commit drops the data: the target keeps its content and the
    // temporary file disappears.
    AtomicFile dropped(file);
    ASSERT_TRUE(dropped.Open());
    ASSERT_TRUE(dropped.Write("never"));
  }
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"a.bkp"});
  EXPECT_EQ(ReadText(file).substr(0, 10), "headerOK--");
}

// The accepted form is a dot, the target's name, ".tmp-" and exactly six letters or digits. The
// target may itself hold dots and blanks, as the second case shows.
TEST(FileLayer, TemporaryFilesAreKnownByTheirName) {
  const struct {
    const char* name;
    const char* target;  // nullptr: not a temporary file
  } cases[] = {
      {".res_opcoes.ini.tmp-a1B2c3", "res_opcoes.ini"},
      {".07d03d2016 09t05t30.bkp.tmp-ZZZZZZ", "07d03d2016 09t05t30.bkp"},
      {".x.tmp-abcdef", "x"},
      {"res_opcoes.ini.tmp-a1B2c3", nullptr},  // no leading dot
      {".res_opcoes.ini.tmp-a1B2c", nullptr},  // five letters
      {".res_opcoes.ini.tmp-a1B2c!", nullptr},
      {".tmp-abcdef", nullptr},  // no name
      {".hidden", nullptr},
  };
  for (const auto& c : cases) {
    const auto target = TemporaryFileTarget(c.name);
    if (c.target) {
      // ASSERT rather than EXPECT, because the next line dereferences the optional.
      ASSERT_TRUE(target) << c.name;
      EXPECT_EQ(*target, c.target);
    } else {
      EXPECT_FALSE(target) << c.name;
    }
  }
}

TEST(FileLayer, RemovalsCountWhatIsAlreadyGoneAndNeverFollowLinks) {
  TempDir dir;
  WriteText(dir / "outside/keep.txt", "kept");
  WriteText(dir / "tree/a/b/c.txt", "c");
  WriteText(dir / "tree/d.txt", "d");
  // The link sits inside the tree to be removed and points outside it. A removal that followed it
  // would delete keep.txt.
  ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "tree/a/link").c_str()), 0);
  EXPECT_TRUE(RemoveTree(dir / "tree"));
  EXPECT_FALSE(std::filesystem::exists(dir / "tree"));
  EXPECT_EQ(ReadText(dir / "outside/keep.txt"), "kept");
  EXPECT_TRUE(RemoveTree(dir / "tree"));
  EXPECT_TRUE(RemoveFile(dir / "missing.ini"));
  WriteText(dir / "SelVeic.ini", "x");
  EXPECT_TRUE(RemoveFile(dir / "SelVeic.ini"));
  EXPECT_FALSE(FileExists(dir / "SelVeic.ini"));
  EXPECT_FALSE(RemoveEmptyFolder(dir / "outside"));

  // A removal whose folder cannot be synced is a failed removal.
  WriteText(dir / "SelVeic.ini", "x");
  // The second operation is the folder sync, as the step checked below confirms.
  const auto failure = fumetra::testing::RunFailingAt(2, [&] { EXPECT_FALSE(RemoveFile(dir / "SelVeic.ini")); });
  EXPECT_EQ(failure.step, WriteStep::SyncFolder);
}

TEST(FileLayer, NewFoldersAreSyncedIntoTheFolderThatHoldsThem) {
  TempDir dir;
  std::vector<std::pair<WriteStep, std::string>> steps;
  // The hook returns true to let every step go ahead; it only records the order.
  SetWriteFaultHookForTests([&](WriteStep step, const std::string& path) {
    steps.emplace_back(step, path);
    return true;
  });
  EXPECT_TRUE(CreateDirectories(dir / "a/b/"));
  // The hook holds a reference to the local steps, so it must be cleared before that vector goes
  // away, and before the calls below add entries to it.
  SetWriteFaultHookForTests(nullptr);
  // Each folder is synced into its parent before the next level is created. The trailing slash in
  // "a/b/" adds no step.
  const std::vector<std::pair<WriteStep, std::string>> expected = {
      {WriteStep::CreateFolder, dir / "a"}, {WriteStep::SyncFolder, dir.Path()},
      {WriteStep::CreateFolder, dir / "a/b"}, {WriteStep::SyncFolder, dir / "a"}};
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(CreateDirectories(dir / "a/b"));  // nothing to do
  EXPECT_TRUE(CreateDirectories(dir / "c/d", Durability::Deferred));
  WriteText(dir / "file", "x");
  // "file" is a regular file, so no folder can be made beneath it.
  EXPECT_FALSE(CreateDirectories(dir / "file/e"));
}

}  // namespace
}  // namespace fumetra::fs
