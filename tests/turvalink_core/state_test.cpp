/*
 * Checks the table of result codes, the values that a reset restores and the limits of the service
 * window. The reset test works on the one shared state, while the window test uses a local
 * LibraryState for each case.
 */
#include <gtest/gtest.h>

#include <set>

#include "library_state.h"
#include "smoke_meter_result.h"

namespace turvalink {
namespace {

TEST(SmokeMeterResultTest, EveryCodeIsZeroOrNegativeAndDistinct) {
  std::set<int> seen;
  for (SmokeMeterResult r : kAllSmokeMeterResults) {
    EXPECT_LE(r, 0);
    // insert reports false for a value already in the set, which is how a duplicate code is found.
    EXPECT_TRUE(seen.insert(r).second) << r;
    EXPECT_STRNE(DescribeSmokeMeterResult(r), "unknown code") << r;
  }
  EXPECT_EQ(seen.size(), 34u);
  EXPECT_TRUE(IsSmokeMeterResult(-46));
  // The codes have gaps: -46 is in use and -44 is not, so a range check would not do.
  EXPECT_FALSE(IsSmokeMeterResult(-44));
  EXPECT_FALSE(IsSmokeMeterResult(1));
  EXPECT_STREQ(DescribeSmokeMeterResult(-44), "unknown code");
}

TEST(LibraryStateTest, ResetGivesTheStateOfAFreshLoad) {
  // The reference is read again after the reset, so the state has to be reset in place.
  LibraryState& s = State();
  s.giDriverState = kDriverReady;
  s.gdRpmDiv = 1.0;
  s.giMaxLum = 700;
  s.hidden.traceFlags = 7;
  s.hidden.reportToDebugger = 0;
  s.messageRingPosition = 9;
  Block().messageRing[3][0] = 'x';

  ResetLibraryState();

  EXPECT_EQ(s.giDriverState, kDriverClosed);
  EXPECT_EQ(s.gdRpmDiv, 0.0);  // 1.0 only once the library is opened
  EXPECT_EQ(s.giMaxLum, 0);
  EXPECT_EQ(s.gdServiceLevel, 0.0);
  EXPECT_EQ(s.messageRingPosition, 0);
  EXPECT_EQ(Block().messageRing[3][0], '\0');
  // The hidden settings at their load values: only port errors to the debugger output are on.
  EXPECT_EQ(s.hidden.reportToDebugger, 1);
  EXPECT_EQ(s.hidden.reportInMessageBox, 0);
  EXPECT_EQ(s.hidden.traceFlags, 0);
  EXPECT_EQ(s.hidden.postMode, 0);
  EXPECT_EQ(s.hidden.postedLevelLow, 0);
  EXPECT_EQ(s.hidden.postedLevelHigh, 0);
}

TEST(LibraryStateTest, ServiceWindowBounds) {
  struct Case {
    double level;
    // Both 2.64 and 3.64 lie inside, and a hundredth beyond either one is outside.
    bool inside;
  } cases[] = {{0.0, false}, {2.63, false}, {2.64, true}, {3.0, true}, {3.64, true}, {3.65, false}};
  for (const Case& c : cases) {
    LibraryState s;
    s.gdServiceLevel = c.level;
    EXPECT_EQ(InServiceWindow(s), c.inside) << c.level;
  }
}

}  // namespace
}  // namespace turvalink
