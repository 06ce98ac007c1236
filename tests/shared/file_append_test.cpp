// Appending to a file that only grows: all of the bytes or none of them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "fs/file_io.h"
#include "support/temp_tree.h"

namespace {

using fumetra::fs::AppendToFile;
using fumetra::fs::WriteStep;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

TEST(AppendToFile, CreatesTheFileThenAddsAtItsEnd) {
  TempDir dir;
  ASSERT_TRUE(AppendToFile(dir / "log.ini", "[a]\r\n"));
  ASSERT_TRUE(AppendToFile(dir / "log.ini", "[b]\r\n"));
  EXPECT_EQ(ReadText(dir / "log.ini"), "[a]\r\n[b]\r\n");
  EXPECT_FALSE(AppendToFile(dir / "missing/log.ini", "x"));
  EXPECT_FALSE(AppendToFile(dir.Path(), "x"));  // a folder
}

TEST(AppendToFile, AFailedWriteOrFlushLeavesTheFileAsItWas) {
  for (const WriteStep step : {WriteStep::WriteData, WriteStep::Flush}) {
    SCOPED_TRACE(static_cast<int>(step));
    TempDir dir;
    WriteText(dir / "old.ini", "[a]\r\n");
    fumetra::fs::SetWriteFaultHookForTests([step](WriteStep s, const std::string&) { return s != step; });
    EXPECT_FALSE(AppendToFile(dir / "old.ini", "[b]\r\n"));
    EXPECT_FALSE(AppendToFile(dir / "new.ini", "[b]\r\n"));
    fumetra::fs::SetWriteFaultHookForTests(nullptr);
    EXPECT_EQ(ReadText(dir / "old.ini"), "[a]\r\n");
    EXPECT_FALSE(fumetra::fs::FileExists(dir / "new.ini")) << "a file the failed append created stays";
  }
}

// A disk that fills up in the middle of the bytes: the part that was written is cut off again.
TEST(AppendToFile, AShortWriteIsCutBackOff) {
  TempDir dir;
  const std::string before(100, 'a');
  WriteText(dir / "full.ini", before);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 120;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool appended = AppendToFile(dir / "full.ini", std::string(50, 'b'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(appended);
  EXPECT_EQ(ReadText(dir / "full.ini"), before);
}

}  // namespace
