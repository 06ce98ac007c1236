// The update program: it waits for the station, puts bin/Fumetra_new in its place and starts it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "support/temp_tree.h"
#include "troca_programa.h"

namespace fumetra::update {
namespace {

namespace stdfs = std::filesystem;

TEST(ProgramaUpdate, ReplacesTheStationProgramAndStartsIt) {
  testing::TempDir dir;
  const std::string bin = dir / "bin";
  stdfs::create_directories(bin);
  // The program is copied beside the files because it is run without arguments: it has to find the
  // station program from its own location.
  stdfs::copy_file(testing::StageDir() + "/bin/update", bin + "/update");
  testing::WriteText(bin + "/Fumetra", "#!/bin/sh\necho antigo > \"$(dirname \"$0\")/quem\"\n");
  // Each script writes its own word into quem, which shows which one ran. Only the old one is made
  // executable below, so the replacement has to gain that permission on the way.
  testing::WriteText(bin + "/Fumetra_new", "#!/bin/sh\necho novo > \"$(dirname \"$0\")/quem\"\n");
  ::chmod((bin + "/Fumetra").c_str(), 0755);

  ASSERT_EQ(std::system(("'" + bin + "/update'").c_str()), 0);
  EXPECT_FALSE(stdfs::exists(bin + "/Fumetra_new"));
  // Read as soon as update returns, so the started script must have written by then.
  EXPECT_EQ(testing::ReadText(bin + "/quem"), "novo\n");
  EXPECT_NE(stdfs::status(bin + "/Fumetra").permissions() & stdfs::perms::owner_exec, stdfs::perms::none);
}

TEST(ProgramaUpdate, NothingToPutInPlaceAndARunningProgram) {
  testing::TempDir dir;
  testing::WriteText(dir / "Fumetra", "x");
  // Without a new program the exchange fails and the old one keeps its content.
  EXPECT_FALSE(TrocaPrograma(dir / "Fumetra", dir / "Fumetra_new", std::chrono::milliseconds(0)));
  EXPECT_EQ(testing::ReadText(dir / "Fumetra"), "x");

  // The test's own executable is one program certain to be running.
  EXPECT_TRUE(ProgramaEmExecucao(stdfs::read_symlink("/proc/self/exe").string()));
  EXPECT_FALSE(ProgramaEmExecucao(dir / "Fumetra"));
}

}  // namespace
}  // namespace fumetra::update
