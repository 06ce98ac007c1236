/*
 * Checks the decisions taken while opening the device, warming up and holding the chamber
 * temperature. Stored settings are first replaced by defaults where unusable; the warm-up and
 * heater rules then map a set of inputs to one outcome without keeping state. The supply and
 * status supervisions do keep state: they report a fault only when it repeats, so the order of
 * calls in their tests is part of what is tested.
 */
#include <gtest/gtest.h>

#include <limits>

#include "formulas/open_settings.h"
#include "formulas/thermostat_rules.h"
#include "formulas/warm_up_rules.h"

namespace turvalink {
namespace {

// Ordered comparisons with NaN are false, so a check that only looks for "too low" or "too high"
// would let it through; the cases using it guard against that.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(OpenSettings, StoredValuesOutOfRangeOrNotANumberFallBack) {
  EXPECT_DOUBLE_EQ(VoltFactorOnOrDefault(0.95), 0.95);
  EXPECT_DOUBLE_EQ(VoltFactorOnOrDefault(0.0), 1.0);  // eight blanks parse as 0
  EXPECT_DOUBLE_EQ(VoltFactorOnOrDefault(2.01), 1.0);
  EXPECT_DOUBLE_EQ(VoltFactorOnOrDefault(kNaN), 1.0);
  // The off factor is the on factor divided by the light ratio: 1.0 / 1.25 = 0.8. A ratio of 0.4
  // would give 2.5, and 1.0 is delivered instead.
  EXPECT_DOUBLE_EQ(VoltFactorOffOrDefault(1.0, 1.25), 0.8);
  EXPECT_DOUBLE_EQ(VoltFactorOffOrDefault(1.0, 0.0), 1.0);
  EXPECT_DOUBLE_EQ(VoltFactorOffOrDefault(1.0, 0.4), 1.0);
  EXPECT_DOUBLE_EQ(VoltFactorOffOrDefault(1.0, kNaN), 1.0);
  EXPECT_DOUBLE_EQ(KRefOrDefault(0.2), 0.2);
  EXPECT_DOUBLE_EQ(KRefOrDefault(9.91), 1.72);
  EXPECT_DOUBLE_EQ(KRefOrDefault(kNaN), 1.72);
  EXPECT_DOUBLE_EQ(LightRatioOrDefault(2.0), 2.0);
  EXPECT_DOUBLE_EQ(LightRatioOrDefault(0.99), 1.41);
  EXPECT_DOUBLE_EQ(LightRatioOrDefault(kNaN), 1.41);  // a light ratio of 0/0
  // The limit is four minutes at 10.0 and five just below it.
  EXPECT_EQ(WarmUpLimitMs(10.0), 240000);
  EXPECT_EQ(WarmUpLimitMs(9.99), 300000);
}

// Models 3 and 4 are refused unless enabled, and then run as model 1. Other unknown characters,
// including 0xFF, also run as model 1 without being enabled.
TEST(OpenSettings, ModelsTheLibraryRunsAs) {
  struct Case {
    char stored;
    bool enabled;
    char model;  // 0: refused
  } cases[] = {
      {'1', false, '1'}, {'2', false, '2'}, {'3', false, 0}, {'4', false, 0},
      {'3', true, '1'},  {'4', true, '1'},  {'7', false, '1'}, {'\xFF', false, '1'},
  };
  for (const Case& c : cases) {
    const auto model = EffectiveModel(c.stored, c.enabled);
    EXPECT_EQ(model.value_or(0), c.model) << c.stored << c.enabled;
  }
}

// Temperature is decisive before time: at 91 a chamber is ready even after 999999 ms. Models 1 and
// 2 must exceed 90, model 5 only 60. Forcing makes model 5 ready at once, but turns model 1's
// time-out at 240001 ms from Failed into Ready.
TEST(WarmUpRules, ModelTemperatureAndTime) {
  struct Case {
    char model;
    double chamber;
    bool forced;
    int64_t elapsed;
    WarmUpOutcome outcome;
  } cases[] = {
      {'1', 20, false, 1000, WarmUpOutcome::Warming},
      {'1', 90, false, 1000, WarmUpOutcome::Warming},  // must pass the lower limit
      {'1', 91, false, 1000, WarmUpOutcome::Ready},
      {'2', 91, false, 999999, WarmUpOutcome::Ready},
      {'1', 20, false, 240000, WarmUpOutcome::Warming},
      {'1', 20, false, 240001, WarmUpOutcome::Failed},
      {'1', 20, true, 240001, WarmUpOutcome::Ready},
      {'5', 60, false, 999999, WarmUpOutcome::Warming},  // other models never fail by time
      {'5', 61, false, 0, WarmUpOutcome::Ready},
      {'5', 20, true, 0, WarmUpOutcome::Ready},
  };
  for (const Case& c : cases) {
    WarmUpInputs in;
    in.model = c.model;
    in.chamberC = c.chamber;
    in.forced = c.forced;
    in.elapsedMs = c.elapsed;
    EXPECT_EQ(DecideWarmUp(in), c.outcome) << c.model << " " << c.chamber << " " << c.elapsed;
  }
}

TEST(ThermostatRules, LowSupplyOncePostsNothingTwicePostsMinus42) {
  SupplySupervision supply;
  // A braced list is evaluated left to right, so these calls reach the supervision in the order
  // written. The good 220 readings clear what went before, which is why the last ReadFailed counts
  // as a first one and gives 0.
  const int reports[] = {
      supply.Voltage(180, 187, 242), supply.Voltage(180, 187, 242), supply.Voltage(180, 187, 242),
      supply.Voltage(220, 187, 242), supply.Voltage(250, 187, 242), supply.Voltage(250, 187, 242),
      supply.ReadFailed(-18),        supply.ReadFailed(-18),        supply.Voltage(220, 187, 242),
      supply.ReadFailed(-18),
  };
  const int expected[] = {0, -42, -42, 0, 0, -43, 0, -18, 0, 0};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(reports[i], expected[i]) << i;
}

// The second miss in a row is reported, and a status with both bits set (0x03) starts the count
// afresh. A repeated read failure returns the code passed in, here -23, not -32.
TEST(ThermostatRules, StatusBitsMissingTwiceInARow) {
  StatusSupervision first;
  EXPECT_EQ(first.Status(0x02, true), 0);
  EXPECT_EQ(first.Status(0x02, true), -32);  // bit 0 twice
  EXPECT_EQ(first.Status(0x03, true), 0);
  EXPECT_EQ(first.Status(0x01, true), 0);
  EXPECT_EQ(first.Status(0x01, true), -32);  // bit 1 twice, first family only
  StatusSupervision other;
  EXPECT_EQ(other.Status(0x01, false), 0);
  EXPECT_EQ(other.Status(0x01, false), 0);
  EXPECT_EQ(other.ReadFailed(-23), 0);
  EXPECT_EQ(other.ReadFailed(-23), -23);
}

// Heaters go off above 95 and on below 90; between them the state is kept. In the first family a
// state held too long locks the heaters out: on for more than 240000 ms without passing 95, or off
// for more than 210000 ms without falling below 90. The temperature limits are not set here and
// come from the rule's own defaults.
TEST(ThermostatRules, HeaterControlAndLockOut) {
  struct Case {
    bool on;
    double chamber;
    bool firstFamily;
    int64_t sinceOn, sinceOff;
    HeaterAction action;
  } cases[] = {
      {true, 96, true, 1000, 0, HeaterAction::SwitchOff},
      {true, 95, true, 1000, 0, HeaterAction::Keep},
      {true, 93, true, 240001, 0, HeaterAction::LockOut},
      {true, 93, false, 999999, 0, HeaterAction::Keep},
      {false, 89, true, 0, 1000, HeaterAction::SwitchOn},
      {false, 90, true, 0, 1000, HeaterAction::Keep},
      {false, 92, true, 0, 210001, HeaterAction::LockOut},
      {false, 92, true, 0, 210000, HeaterAction::Keep},
      {false, 92, false, 0, 999999, HeaterAction::Keep},
  };
  for (const Case& c : cases) {
    HeaterInputs in;
    in.heaterOn = c.on;
    in.chamberC = c.chamber;
    in.firstFamily = c.firstFamily;
    in.msSinceOn = c.sinceOn;
    in.msSinceOff = c.sinceOff;
    EXPECT_EQ(DecideHeaters(in), c.action) << c.on << " " << c.chamber;
  }
}

}  // namespace
}  // namespace turvalink
