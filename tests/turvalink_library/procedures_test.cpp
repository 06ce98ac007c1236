#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "library_state.h"
#include "model_device.h"

namespace turvalink::testing {
namespace {

using Word = std::array<uint8_t, 4>;

std::string WordsText(fumetra::tools::OpacimeterModel& m, int first, int count) {
  std::string text;
  for (int w = first; w < first + count; ++w) {
    for (uint8_t b : m.Word(w)) {
      if (b != 0) text += static_cast<char>(b);
    }
  }
  return text;
}

using WarmUpTest = LibraryBench;

TEST_F(WarmUpTest, ModelTemperatureAndTime) {
  // Model '3' is set through the service entry (an open runs every other model as '1').
  struct Case {
    char model;
    double chamberC;
    int first;
    uint8_t firstState;
    uint64_t waitMs;
    int second;
    uint8_t secondState;
  } cases[] = {
      {'1', 20, -30, 1, 1000, -30, 1},   {'1', 91, 0, 2, 1000, -13, 2}, {'2', 90, -30, 1, 0, -30, 1},
      {'1', 20, -30, 1, 239900, -30, 1}, {'1', 20, -30, 1, 240500, -31, 3},
      {'3', 50, 0, 1, 1000, 0, 1},       {'3', 61, 0, 2, 1000, -13, 2}, {'3', 20, 0, 1, 400000, 0, 1},
  };
  for (const Case& c : cases) {
    Device().SetWord(16, Word{static_cast<uint8_t>(c.model == '3' ? '1' : c.model), 'S', '1', '0'});
    Device().SetChamberC(c.chamberC);
    ASSERT_EQ(Open(), 0);
    if (c.model == '3') {
      int level = 3000;
      DummyFunc(TURVALINK_SERVICE_ACCESS_CODE, 6, &level);
      ASSERT_EQ(SetModel('3'), 0);
    }
    uint8_t state = 0;
    EXPECT_EQ(WarmUp(&state), c.first) << c.model << " " << c.chamberC;
    EXPECT_EQ(state, c.firstState);
    clock_->Advance(c.waitMs);
    EXPECT_EQ(WarmUp(&state), c.second) << c.model << " " << c.chamberC << " " << c.waitMs;
    EXPECT_EQ(state, c.secondState);
    if (c.secondState == 3) {
      EXPECT_EQ(SetHeaters(1), -31);
      EXPECT_EQ(Device().Outputs() & 0x10, 0);
    }
    EndSmokeMeter(0);
  }
}

TEST_F(WarmUpTest, TheHostMayEndItAtOnce) {
  Device().SetChamberC(20);
  ASSERT_EQ(Open(), 0);
  uint8_t state = 4;
  EXPECT_EQ(WarmUp(&state), 0);
  EXPECT_EQ(state, 2);
  EXPECT_EQ(Device().Outputs(), 0x19);  // light, fan, heaters
  TakeCommands();
  Run(2100);
  const std::vector<uint8_t> tick = TakeCommands();
  ASSERT_FALSE(tick.empty());
  EXPECT_EQ(tick.front(), 0x81);  // the thermostat resends the outputs
}

TEST_F(WarmUpTest, TheTimeOutTimerPostsMinus15AndLocksTheHeatersOut) {
  Device().SetChamberC(20);
  ASSERT_EQ(Open(), 0);
  uint8_t state = 0;
  EXPECT_EQ(WarmUp(&state), -30);
  Run(240000 + 900);
  EXPECT_TRUE(posts_.empty());
  Run(300);
  EXPECT_EQ(posts_, std::vector<int>{-15});
  EXPECT_EQ(Device().Outputs() & 0x10, 0);
  EXPECT_EQ(WarmUp(&state), -31);
  EXPECT_EQ(ResetSmokeMeter(), 0);
  EXPECT_EQ(WarmUp(&state), -13);  // after a reset the warm-up counts as done
  EXPECT_EQ(state, 2);
}

class ThermostatTest : public LibraryBench {
 protected:
  void SetUp() override {
    Device().SetChamberC(92);
    ASSERT_EQ(Open(), 0);
    uint8_t state = 0;
    ASSERT_EQ(WarmUp(&state), 0);
    ASSERT_EQ(state, 2);
  }
};

TEST_F(ThermostatTest, ALowSupplyOncePostsNothingTwicePostsMinus42) {
  Conditions().supplyVolts = 180;
  Run(4100);  // ticks 1 and 2: one supervision
  EXPECT_TRUE(posts_.empty());
  Run(4000);  // ticks 3 and 4: the second supervision in a row
  EXPECT_EQ(posts_, std::vector<int>{-42});
  Conditions().supplyVolts = 230;
  posts_.clear();
  Run(8000);
  EXPECT_TRUE(posts_.empty());
}

TEST_F(ThermostatTest, AMissingStatusBitTwicePostsMinus32) {
  Conditions().status = 0x02;
  Run(8100);
  EXPECT_EQ(posts_, std::vector<int>{-32});
}

TEST_F(ThermostatTest, HeatersOffAboveTheUpperAndOnBelowTheLowerLimit) {
  EXPECT_EQ(Device().Outputs() & 0x10, 0x10);
  Device().SetChamberC(97);  // 96 whole degrees: above the upper limit
  Run(2100);
  EXPECT_EQ(Device().Outputs() & 0x10, 0);
  Device().SetChamberC(93);
  Run(2000);
  EXPECT_EQ(Device().Outputs() & 0x10, 0);  // inside the window: unchanged
  Device().SetChamberC(85);
  Run(2000);
  EXPECT_EQ(Device().Outputs() & 0x10, 0x10);
  EXPECT_TRUE(posts_.empty());
}

// The seconds since the heaters went off and on, from the thermostat's latest exit line in the
// MessageRing; false when the ring holds none.
bool LastThermostatTimes(double* off, double* on) {
  const LibraryState& s = State();
  for (int back = 1; back <= kMessageRingSlots; ++back) {
    const int slot = (s.messageRingPosition - back + kMessageRingSlots) % kMessageRingSlots;
    const std::string line = Block().messageRing[slot];
    const size_t at = line.find("(risc = ");
    if (at != std::string::npos) return std::sscanf(line.c_str() + at, "(risc = %*x, Dn = %lf, Up = %lf)", off, on) == 2;
  }
  return false;
}

// A tick that switches the heaters measures from the same clock reading it stores as the switch
// time: its trace line shows 0 s, never a wrapped difference.
TEST_F(ThermostatTest, TheTraceLineTimesStartAtTheSwitch) {
  struct Step {
    double chamberC;
    uint8_t heaters;
    bool offIsZero, onIsZero;  // the tick switched the heaters off / on
  };
  for (const Step& step : {Step{97, 0x00, true, false}, Step{93, 0x00, false, false}, Step{85, 0x10, false, true}}) {
    SCOPED_TRACE(step.chamberC);
    Device().SetChamberC(step.chamberC);
    Run(2000);
    ASSERT_EQ(Device().Outputs() & 0x10, step.heaters);
    double off = -1, on = -1;
    ASSERT_TRUE(LastThermostatTimes(&off, &on));
    EXPECT_GE(off, 0.0);
    EXPECT_GE(on, 0.0);
    EXPECT_LT(off, 60.0);
    EXPECT_LT(on, 60.0);
    EXPECT_EQ(off == 0.0, step.offIsZero) << off;
    EXPECT_EQ(on == 0.0, step.onIsZero) << on;
  }
}

TEST_F(ThermostatTest, HeatersThatStayOffTooLongLockOut) {
  Device().SetChamberC(97);  // 96 whole degrees: above the upper limit
  Run(2100);
  Device().SetChamberC(92);  // never falls below the lower limit
  Run(200000);
  EXPECT_TRUE(posts_.empty());
  Run(20000);  // more than 210 s off
  ASSERT_FALSE(posts_.empty());
  EXPECT_EQ(posts_.front(), -31);
  EXPECT_EQ(SetHeaters(1), -31);
}

TEST_F(ThermostatTest, AProcedurePausesItAndTheHeaterStateComesBack) {
  ASSERT_EQ(AutoZero(), 0);
  EXPECT_EQ(Device().Outputs(), 0x19);
  EXPECT_EQ(EndSmokeMeter(0), 0);
  EXPECT_EQ(Device().Outputs(), 0x00);
  TakeCommands();
  Run(10000);
  EXPECT_TRUE(TakeCommands().empty());  // no timer outlives the close
}

class CalibrationTest : public LibraryBench {
 protected:
  void SetUp() override { ASSERT_EQ(Open(), 0); }
};

TEST_F(CalibrationTest, StepsOutOfOrder) {
  uint8_t step = 1;
  EXPECT_EQ(CalibrateOpa(1.5, &step), -12);
  step = 2;
  EXPECT_EQ(CalibrateOpa(1.5, &step), -26);
  EXPECT_EQ(CalibrateVolt(180, 250, 40), -27);
  EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(CalibrationTest, AReferenceFilterCalibrationWritesItsWordsAndTheNextOpenReadsThem) {
  uint8_t step = 0;
  EXPECT_EQ(CalibrateOpa(2.0, &step), -30);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(Device().Word(27), (Word{0, 0, 0, 0}));  // saturation 0 while calibrating
  Conditions().referenceFilterIn = true;
  Conditions().referenceFilterK = 2.0;
  EXPECT_EQ(CalibrateOpa(2.0, &step), 0);
  EXPECT_EQ(step, 2);
  Conditions().referenceFilterIn = false;
  EXPECT_EQ(WordsText(Device(), 7, 2), "+2.00");
  EXPECT_EQ(WordsText(Device(), 9, 2), "2.00");
  // 900 / round(900 * e^-0.4) = 900 / 603
  EXPECT_EQ(WordsText(Device(), 11, 2), "1.4925");
  EXPECT_EQ(Device().Word(27), (Word{0, 0, 3, 0xE8}));  // saturation back
  EXPECT_EQ(Device().Outputs(), 0x01);

  EXPECT_EQ(EndSmokeMeter(0), 0);
  ASSERT_EQ(Open(), 0);
  double k = 0;
  EXPECT_EQ(GetOpaRef(&k), 0);
  EXPECT_DOUBLE_EQ(k, 2.0);
  // With the new line, light through the filter reads the filter's k.
  ASSERT_EQ(AutoZero(), 0);
  Conditions().referenceFilterIn = true;
  double measured = 0;
  EXPECT_EQ(GetMeasure(0x40, &measured, nullptr, nullptr, nullptr), 0);
  EXPECT_NEAR(measured, 2.0, 0.01);
}

TEST_F(CalibrationTest, NoLightThroughTheFilterKeepsTheDefaultRatio) {
  uint8_t step = 0;
  EXPECT_EQ(CalibrateOpa(1.72, &step), -30);
  Conditions().smokeTransmittance = 0.0;
  EXPECT_EQ(CalibrateOpa(1.72, &step), 0);
  EXPECT_EQ(WordsText(Device(), 11, 2), "1.4100");
}

TEST_F(CalibrationTest, AHostThatNeverSendsTheNextStepIsTimedOut) {
  uint8_t step = 0;
  EXPECT_EQ(CalibrateOpa(1.72, &step), -30);
  Run(29000);
  EXPECT_TRUE(posts_.empty());
  Run(1100);
  EXPECT_EQ(posts_, std::vector<int>{-45});
  EXPECT_NE(lastPostText_.find("<-- -45 : #"), std::string::npos) << lastPostText_;
  EXPECT_NE(lastPostText_.find("(...)"), std::string::npos) << lastPostText_;
  EXPECT_EQ(Device().Word(27), (Word{0, 0, 3, 0xE8}));
  step = 1;
  EXPECT_EQ(CalibrateOpa(1.72, &step), -12);
  EXPECT_EQ(step, 3);
  // Not busy any more: a new calibration may start.
  step = 0;
  EXPECT_EQ(CalibrateOpa(1.72, &step), -30);
}

TEST_F(CalibrationTest, TheHostMayAbortBetweenTheSteps) {
  uint8_t step = 0;
  EXPECT_EQ(CalibrateOpa(1.72, &step), -30);
  step = 4;
  EXPECT_EQ(CalibrateOpa(1.72, &step), 0);
  EXPECT_EQ(step, 3);
  EXPECT_EQ(Device().Word(27), (Word{0, 0, 3, 0xE8}));
  EXPECT_EQ(Device().Outputs(), 0x01);
  Run(31000);
  EXPECT_TRUE(posts_.empty());  // its time-out died with it
}

TEST_F(CalibrationTest, AControlCheckWithoutItsNextStepIsTimedOut) {
  ASSERT_EQ(AutoZero(), 0);
  double k = -1;
  uint8_t step = 0;
  EXPECT_EQ(ControlCalibrationOpa(&k, &step), -30);
  EXPECT_EQ(Device().Outputs() & 0x02, 0x02);
  Run(21500);  // 9 s of the step's own wait already counted
  EXPECT_EQ(posts_, std::vector<int>{-45});
  EXPECT_EQ(Device().Outputs() & 0x02, 0);
  step = 1;
  EXPECT_EQ(ControlCalibrationOpa(&k, &step), -12);
  EXPECT_EQ(step, 3);
}

TEST_F(CalibrationTest, ClosingDuringACalibrationPutsTheSaturationBack) {
  uint8_t step = 0;
  EXPECT_EQ(CalibrateOpa(1.72, &step), -30);
  EXPECT_EQ(Device().Word(27), (Word{0, 0, 0, 0}));
  EXPECT_EQ(EndSmokeMeter(0), 0);
  EXPECT_EQ(Device().Word(27), (Word{0, 0, 3, 0xE8}));
  ASSERT_EQ(Open(), 0);
  step = 0;
  EXPECT_EQ(CalibrateOpa(1.72, &step), -30);
  EXPECT_EQ(ResetSmokeMeter(), 0);
  EXPECT_EQ(Device().Word(27), (Word{0, 0, 3, 0xE8}));
}

TEST_F(CalibrationTest, AFailedSaturationWriteFailsTheCalibration) {
  Refuse({0x85});
  uint8_t step = 0;
  EXPECT_EQ(CalibrateOpa(1.72, &step), -23);
  EXPECT_EQ(step, 3);
}

TEST_F(CalibrationTest, VoltageCalibrationStoresBothFactors) {
  Conditions().supplyVolts = 187.5;  // 640 counts exactly
  EXPECT_EQ(CalibrateVolt(180, 250, 225), 0);
  EXPECT_EQ(WordsText(Device(), 1, 3), "+00001.200");
  EXPECT_EQ(WordsText(Device(), 4, 3), "+00001.000");
  int code = 1;
  EXPECT_NEAR(GetVoltage(&code), 225.0, 1e-9);
  double low = 0, high = 0;
  GetVoltageBounds(&low, &high);
  EXPECT_EQ(low, 180.0);
  EXPECT_EQ(high, 250.0);
  Conditions().supplyVolts = 0;
  EXPECT_EQ(CalibrateVolt(180, 250, 220), -12);
}

TEST_F(CalibrationTest, ControlCalibrationMeasuresForFourSeconds) {
  ASSERT_EQ(AutoZero(), 0);
  Conditions().referenceFilterIn = true;
  double k = -1;
  uint8_t step = 0;
  EXPECT_EQ(ControlCalibrationOpa(&k, &step), -30);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(Device().Outputs() & 0x02, 0x02);
  int calls = 0;
  while (step == 1 && calls < 20) {
    EXPECT_EQ(ControlCalibrationOpa(&k, &step), 0);
    clock_->Advance(500);
    ++calls;
  }
  EXPECT_EQ(step, 2);
  EXPECT_GE(calls, 8);
  EXPECT_NEAR(k, 1.72, 0.02);
  EXPECT_EQ(Device().Outputs() & 0x02, 0);
  Run(31000);
  EXPECT_TRUE(posts_.empty());
}

// A control check whose measuring step fails: the device silent to the analog read, no light
// zero yet, or silent to everything (then the outputs cannot be written and -29 says so).
struct FailedControlStep {
  const char* name;
  bool zeroFirst;
  std::set<uint8_t> silent;
  bool silentToAll;
  int result;
};

void PrintTo(const FailedControlStep& c, std::ostream* os) { *os << c.name; }

class ControlCheckFailureTest : public LibraryBench, public ::testing::WithParamInterface<FailedControlStep> {
 protected:
  void SetUp() override {
    Device().SetChamberC(92);
    ASSERT_EQ(Open(), 0);
    uint8_t state = 0;
    ASSERT_EQ(WarmUp(&state), 0);  // the thermostat runs
    if (GetParam().zeroFirst) {
      ASSERT_EQ(AutoZero(), 0);
    }
  }
};

// The check gives the device back as it found it: the valve closed and the heaters on again, the
// thermostat running, and its time-out gone with it.
TEST_P(ControlCheckFailureTest, RestoresTheOutputsAndTheThermostat) {
  const FailedControlStep& c = GetParam();
  ASSERT_EQ(Device().Outputs(), 0x19);
  double k = -1;
  uint8_t step = 0;
  ASSERT_EQ(ControlCalibrationOpa(&k, &step), -30);
  ASSERT_EQ(Device().Outputs(), 0x0B);  // valve open, heaters off while it measures
  Silence(c.silent, c.silentToAll);
  EXPECT_EQ(ControlCalibrationOpa(&k, &step), c.result);
  EXPECT_EQ(step, 3);
  if (!c.silentToAll) {
    EXPECT_EQ(Device().Outputs(), 0x19);
  }
  Silence({});
  TakeCommands();
  Run(2100);
  const std::vector<uint8_t> tick = TakeCommands();
  ASSERT_FALSE(tick.empty());
  EXPECT_EQ(tick.front(), 0x81);  // the thermostat's first tick resends the outputs
  EXPECT_EQ(Device().Outputs(), 0x19);
  Run(31000);
  EXPECT_EQ(std::count(posts_.begin(), posts_.end(), -45), 0);
  // Not busy any more: a new check may start.
  step = 0;
  EXPECT_EQ(ControlCalibrationOpa(&k, &step), -30);
}

INSTANTIATE_TEST_SUITE_P(Procedures, ControlCheckFailureTest,
                         ::testing::Values(FailedControlStep{"SilentAnalogRead", true, {0x82}, false, -18},
                                           FailedControlStep{"NoLightZero", false, {}, false, -33},
                                           FailedControlStep{"SilentDevice", true, {}, true, -29}),
                         [](const ::testing::TestParamInfo<FailedControlStep>& info) { return info.param.name; });

}  // namespace
}  // namespace turvalink::testing
