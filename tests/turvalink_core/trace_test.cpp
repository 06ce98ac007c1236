/*
 * Tests the trace from the inside out: argument formatting, the head of a line, then the whole
 * path of a line to the port's file, the message ring and the support window. The posting tests
 * run on a fake clock with manual dispatch, so posts wait until Delivered asks for them. A post
 * carries a pointer into the ring, not a copy of the text, so what it shows depends on when it is
 * read. Library state, trace and dispatcher are global and are reset around each of those tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "clock/fake_clock.h"
#include "events/event_dispatcher.h"
#include "events/support_window.h"
#include "library_state.h"
#include "trace/trace.h"
#include "trace/trace_args.h"
#include "trace/trace_line.h"

namespace turvalink {
namespace {

// The size is that of the whole buffer, terminator included, and the result is read up to the
// terminator.
std::string Format(const char* format, TraceArgs args = {}, size_t size = 256) {
  std::vector<char> out(size);
  FormatTraceArgs(out.data(), out.size(), format, args);
  return out.data();
}

TEST(TraceArgsTest, ConversionsByType) {
  const uint8_t bytes[] = {0x06, 0x80, 0x01, 0x5A, 0x1F};
  const uint16_t words[] = {0x1234, 0xBEEF};
  // The digit after %[ is the element size in bytes, and what follows it is literal text: %[1)
  // prints bytes and then a bracket. %n prints nothing, while an unknown conversion such as %k is
  // copied as it stands.
  struct Case {
    std::string got;
    std::string want;
  } cases[] = {
      {Format("(%ld, %d)", {-15, 7}), "(-15, 7)"},
      {Format("%02X", {static_cast<uint8_t>(0x6F)}), "6F"},
      {Format("%08lX", {-15}), "FFFFFFF1"},  // a negative code as the 32-bit word it was
      {Format("%3d|%-4d|%+d", {5, 6, 7}), "  5|6   |+7"},
      {Format("%*d", {5, 42}), "   42"},
      {Format("%4.2lf s", {3.14159}), "3.14 s"},
      {Format("%+010.3lf", {1.5}), "+00001.500"},
      {Format("%s/%s", {"COM1", static_cast<const char*>(nullptr)}), "COM1/(null)"},
      {Format("%c%c", {'O', 'K'}), "OK"},
      {Format("100%% %n done", {}), "100%  done"},
      {Format("LastCmd = %02X, %ld, %[1)", {0x80, 5, TraceBytes{bytes, 5}}), "LastCmd = 80, 5, 06 80 01 5A 1F)"},
      {Format("[%[2]", {TraceBytes{words, 2}}), "[1234 BEEF]"},
      {Format("[%[1]", {TraceBytes{bytes, 0}}), "[]"},
      {Format("%d and %d", {1}), "1 and "},  // a missing argument prints nothing
      {Format("%ld", {2.9}), "2"},
      {Format("%k!", {}), "%k!"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TraceArgsTest, OutputIsCutToTheBuffer) {
  const std::vector<uint8_t> many(300, 0xAB);
  // The full text would take 5 + 300 * 3 - 1 = 904 characters; 32 bytes leave room for 31 and the
  // terminator.
  const std::string s = Format("RX : %[1", {TraceBytes{many.data(), 300}}, 32);
  EXPECT_EQ(s.size(), 31u);
  EXPECT_EQ(s.substr(0, 10), "RX : AB AB");
  EXPECT_EQ(Format("%s", {std::string(400, 'x').c_str()}, 256).size(), 255u);
  char tiny[1] = {'z'};
  // A buffer of one byte holds only the terminator, so the length is 0 and the old content is
  // overwritten.
  EXPECT_EQ(FormatTraceArgs(tiny, 1, "abc", TraceArgs{}), 0u);
  EXPECT_EQ(tiny[0], '\0');
}

TEST(TraceLineTest, Heads) {
  TraceHead enter;
  enter.portOpen = true;
  enter.sinceFirstOpenMs = 3723004;  // 1 h 2 min 3 s 4 ms
  enter.threadId = 0x1A2B;
  enter.sequence = 42;
  enter.level = 60;
  enter.callNumber = 3;
  char line[256];
  FormatTraceLine(line, sizeof line, enter, "()", TraceArgs{});
  // The sequence number is padded to five places and the result to three. The level sets the
  // indent after the #: two spaces for 60 here, seven for 10 below.
  EXPECT_EQ(std::string(line), "01:02:03.004 00001A2B![   42] --> " + std::string("  0 : #  ()"));

  TraceHead exit = enter;
  exit.kind = TraceKind::kExit;
  exit.result = -18;
  exit.level = 10;
  exit.portOpen = false;
  FormatTraceLine(line, sizeof line, exit, "(%ld)", {5});
  // With the port closed the time is left out and the line starts at the thread id.
  EXPECT_EQ(std::string(line), "00001A2B![   42] <-- -18 : #       (5)");

  TraceHead port;
  port.portLayer = true;
  port.kind = TraceKind::kInfo;
  port.threadId = 0xFF;
  port.callNumber = 200;
  port.portOpen = true;
  port.sinceFirstOpenMs = 25 * 3600 * 1000 + 1;  // wraps after a day
  FormatTraceLine(line, sizeof line, port, "(IN QUE= %ld)", {3});
  // A port line leaves the sequence column blank but keeps its width, so the arrows stay aligned.
  // 25 h and 1 ms appears as 01:00:00.001.
  EXPECT_EQ(std::string(line), "01:00:00.001 000000FF!        <->   0 : #        (NO CALL) (IN QUE= 3)");

  TraceHead raw;
  raw.kind = TraceKind::kRaw;
  FormatTraceLine(line, sizeof line, raw, "TRASH : %02X ", {0x33});
  // A raw line has no head at all, so pieces of it can follow each other on one line.
  EXPECT_STREQ(line, "TRASH : 33 ");
}

// The trace with a port's file, the MessageRing and the posting rule.
class TracePostingTest : public ::testing::Test {
 protected:
  TracePostingTest() {
    ResetLibraryState();
    ResetTrace();
    Events().UseManualDispatch();
    file_ = std::tmpfile();
    SetTraceTarget(true, file_, clock_->NowMs());
    // The callback captures nothing and finds the fixture through this static, which each new
    // fixture points at itself.
    static TracePostingTest* self;
    self = this;
    TheSupportWindow().Create([](void*, uint32_t, uintptr_t wParam, intptr_t lParam) -> intptr_t {
      self->posts_.push_back({static_cast<int32_t>(wParam), reinterpret_cast<const char*>(lParam)});
      return 1;
    });
  }
  ~TracePostingTest() override {
    TheSupportWindow().Destroy();
    Events().Reset();
    // The trace must let go of the file before it is closed.
    SetTraceTarget(false, nullptr, 0);
    std::fclose(file_);
    ResetTrace();
    ResetLibraryState();
  }

  std::string FileText() {
    // The flush is needed before the stream turns from writing to reading. Reading on to the end
    // of the file is what allows later trace lines to be written without another seek.
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) text.append(buf, n);
    return text;
  }

  struct Post {
    int result;
    const char* text;
  };
  std::vector<Post> Delivered() {
    Events().DispatchDue();
    // The list is never emptied, so a second call would return the earlier posts as well.
    return posts_;
  }

  ScopedFakeClock clock_;
  FILE* file_;
  std::vector<Post> posts_;
};

TEST_F(TracePostingTest, DefaultSettingsPostOnlyFailedTimerLines) {
  TraceExit(1, kLevelTimer, 90, -15, "(...)");
  TraceExit(2, kLevelExport, 10, -14, "()");    // a failing export: not posted
  TraceExit(3, kLevelTimer, 91, 0, "(risc)");   // a timer line without failure: not posted
  TraceInfo(4, kLevelTimer, 91, -42, "()");
  const auto posts = Delivered();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].result, -15);
  EXPECT_EQ(posts[0].text, Block().messageRing[0]);
  EXPECT_NE(std::string(posts[0].text).find("<-- -15 : # (...)"), std::string::npos) << posts[0].text;
  EXPECT_EQ(posts[1].result, -42);
  // Slot 3, not 1: the two lines that were not posted took ring slots too.
  EXPECT_EQ(posts[1].text, Block().messageRing[3]);
}

TEST_F(TracePostingTest, LevelRangePostModeAndServiceWindow) {
  // A range of 60 to 60 takes in the export level but not the frame level, so the -18 further down
  // is not posted.
  State().hidden.postedLevelLow = 60;
  State().hidden.postedLevelHigh = 60;
  TraceExit(1, kLevelExport, 10, -14, "()");
  TraceExit(2, kLevelExport, 10, 0, "()");
  State().hidden.postMode = 0x84;
  TraceExit(3, kLevelExport, 10, 0, "()");
  TraceExit(4, kLevelFrame, 2, -18, "()");
  // The range 60 to 0 holds no level, yet the service line is posted once gdServiceLevel is 3.0.
  State().hidden.postedLevelHigh = 0;
  State().gdServiceLevel = 3.0;
  TraceExit(5, kLevelService, 11, 0, "()");
  const auto posts = Delivered();
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].result, -14);
  EXPECT_EQ(posts[1].result, 0);
  EXPECT_EQ(posts[2].result, 0);
  EXPECT_EQ(posts[2].text, Block().messageRing[4]);
}

TEST_F(TracePostingTest, TheSeventeenthLineReusesTheFirstSlot) {
  for (int i = 0; i < 17; ++i) TraceExit(i, kLevelTimer, 90, -45, "(%d)", {i});
  const auto posts = Delivered();
  ASSERT_EQ(posts.size(), 17u);
  EXPECT_EQ(posts[16].text, posts[0].text);
  EXPECT_NE(std::string(posts[0].text).find("(16)"), std::string::npos);  // overwritten by then
}

TEST_F(TracePostingTest, WithoutAPortTheSlotIsEmptyAndStillPosted) {
  SetTraceTarget(false, nullptr, 0);
  TraceExit(1, kLevelTimer, 90, -15, "(...)");
  const auto posts = Delivered();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_STREQ(posts[0].text, "");
}

TEST_F(TracePostingTest, FlagsChooseWhatTheFileGets) {
  TraceEnter(1, kLevelExport, 3, "()");
  TraceExit(1, kLevelExport, 3, 0, "(%ld)", {9});
  SerTrace(TraceKind::kInfo, 15, "(IN QUE= %ld)", {4});
  EXPECT_EQ(FileText(), "");

  SetTraceFlags(kTraceFunctionLines);
  TraceEnter(2, kLevelExport, 3, "()");
  SerTrace(TraceKind::kInfo, 15, "(IN QUE= %ld)", {4});
  SetTraceFlags(kTracePortLines | kTraceRawLines);
  SerTrace(TraceKind::kInfo, 15, "(IN QUE= %ld)", {4});
  SerTrace(TraceKind::kRaw, 2, "TRASH : %02X ", {0x33});
  SerTraceLineEnd();
  const std::string text = FileText();
  EXPECT_NE(text.find("[    2] --> "), std::string::npos) << text;
  // Lines traced while their flag was off are dropped, not kept for later.
  EXPECT_EQ(text.find("[    1]"), std::string::npos) << text;
  EXPECT_NE(text.find("!        <->   0 : #        (IN QUE= 4)\r\nTRASH : 33 \r\n"), std::string::npos) << text;
  SetTraceFlags(0);
}

TEST_F(TracePostingTest, NestingAndTheServiceRefusal) {
  EXPECT_EQ(TraceEnter(1, kLevelExport, 3, "()"), 0);
  EXPECT_EQ(TraceEnter(2, kLevelFrame, 1, "()"), 0);
  EXPECT_EQ(TraceEnter(3, kLevelExport, 4, "()"), 0);
  // The inner export's exit gives 1 because the outer export is still open. The frame's exit gives
  // 0 although it lies inside the same export.
  EXPECT_EQ(TraceExit(3, kLevelExport, 4, 0, "()"), 1);
  EXPECT_EQ(TraceExit(2, kLevelFrame, 1, 0, "()"), 0);
  EXPECT_EQ(TraceExit(1, kLevelExport, 3, 0, "()"), 0);
  // The refused enter gets no matching exit, and the exit of call 5 still gives 0.
  EXPECT_EQ(TraceEnter(4, kLevelService, 70, "()"), 1);  // outside the service window
  State().gdServiceLevel = 2.64;
  EXPECT_EQ(TraceEnter(5, kLevelService, 70, "()"), 0);
  EXPECT_EQ(TraceExit(5, kLevelService, 70, 0, "()"), 0);
  EXPECT_EQ(NextTraceSeq(), 0);
  EXPECT_EQ(NextTraceSeq(), 1);
}

}  // namespace
}  // namespace turvalink
