/*
 * Checks the text that FormatSerError builds for a port error and the switches that decide whether
 * SerReportError shows it. Both reporting routes are observed on stderr. The switches are part of
 * the shared library state, so the second test resets it before and after.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "library_state.h"
#include "serial/ser_io.h"

namespace turvalink {
namespace {

std::string Report(long code, const char* module, long line, size_t size = 200) {
  // The filler makes a missing terminator visible, as c_str() would then run on into the x
  // characters.
  std::string out(size, 'x');
  FormatSerError(out.data(), size, code, module, line);
  return out.c_str();
}

TEST(SerReportErrorTest, TextsAndTheirLimit) {
  EXPECT_EQ(Report(ENOENT, "Ser_io\\Open", 2),
            "Module (Ser_io\\Open) - Line (2) - Error code (2) : No such file or directory");
  // The system has no text for 99999, so the message carries a second error code instead.
  EXPECT_EQ(Report(99999, "Ser_io\\IO_Thread", 3),
            "Module (Ser_io\\IO_Thread) - Line (3) - Error code (99999) : Error (22) while reporting error !");
  const std::string longModule(400, 'm');
  // A 200-byte buffer holds 199 characters and the terminator; the long module name is cut to fit.
  EXPECT_EQ(Report(EIO, longModule.c_str(), 1).size(), 199u);
}

TEST(SerReportErrorTest, SilentUnlessASwitchIsOn) {
  ResetLibraryState();
  // This switch is on after a reset, so it has to be turned off to get silence.
  SetReportToDebugger(0);
  ::testing::internal::CaptureStderr();
  SerReportError(EIO, "Ser_io\\Close", 4);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  SetReportInMessageBox(1);
  ::testing::internal::CaptureStderr();
  SerReportError(EIO, "Ser_io\\Close", 4);
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("Library Error: Module (Ser_io\\Close) - Line (4)"), std::string::npos) << shown;
  ResetLibraryState();
}

}  // namespace
}  // namespace turvalink
