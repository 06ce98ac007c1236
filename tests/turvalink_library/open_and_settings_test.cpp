/*
 * Checks what an open reads from the device's stored words and rewrites there, and how the setters
 * validate, store and mirror their values. Tests prepare words or conditions on the model, call
 * the exported functions, then compare the result code with the model's words, its output byte and
 * the commands it received. Open drops its own commands from the log, so a later TakeCommands
 * shows just what the calls under test sent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "model_device.h"

namespace turvalink::testing {
namespace {

using Word = std::array<uint8_t, 4>;

// Spreads the text over consecutive words, four characters each, with zeros after its end;
// "+00001.100" over three words leaves the last two bytes zero. Text beyond the given words is
// dropped.
void PutText(fumetra::tools::OpacimeterModel& m, int first, int words, const std::string& text) {
  for (int w = 0; w < words; ++w) {
    Word word{};
    for (int i = 0; i < 4; ++i) {
      const size_t at = static_cast<size_t>(w * 4 + i);
      word[static_cast<size_t>(i)] = at < text.size() ? static_cast<uint8_t>(text[at]) : 0;
    }
    m.SetWord(first + w, word);
  }
}

// Level 3000 through selector 6 unlocks the service setters, which otherwise return -46. A failed
// assertion here leaves this helper but not the calling test.
void EnterServiceWindow() {
  int level = 3000;
  ASSERT_EQ(DummyFunc(TURVALINK_SERVICE_ACCESS_CODE, 6, &level), 0);
}

using OpenTest = LibraryBench;

TEST_F(OpenTest, ReadsTheDeviceSettingsAndRefusesASecondOpen) {
  ASSERT_EQ(Open(), 0);
  char model = 0, mark = 0;
  EXPECT_EQ(GetModel(&model), 0);
  EXPECT_EQ(GetMark(&mark), 0);
  EXPECT_EQ(model, '1');
  EXPECT_EQ(mark, 'S');
  int low = 0, high = 0;
  EXPECT_EQ(GetTempRange(&low, &high), 0);
  EXPECT_EQ(low, 90);
  EXPECT_EQ(high, 95);
  double k = 0;
  EXPECT_EQ(GetOpaRef(&k), 0);
  EXPECT_DOUBLE_EQ(k, 1.72);
  char info[21];
  EXPECT_EQ(GetFreeInfo(info), 0);
  EXPECT_STREQ(info, "EMULATED SMOKE UNIT ");
  // The open leaves the lamp on, the RC filter on (model 1) and word 16 with its model number.
  EXPECT_EQ(Device().Outputs(), 0x01);
  EXPECT_TRUE(Device().RCFilter());
  EXPECT_EQ(Device().Word(16), (Word{'1', 'S', '1', '0'}));
  EXPECT_DOUBLE_EQ(VBGetVariable(4), 1000.0);  // saturation from word 27

  EXPECT_EQ(Open(), -13);
  EXPECT_TRUE(TakeCommands().empty());
  EXPECT_EQ(EndSmokeMeter(0), 0);
  EXPECT_EQ(Device().Outputs(), 0x00);
  EXPECT_EQ(EndSmokeMeter(0), -14);
}

// An open normalises word 16 and writes it back: an unknown model '7' runs as '1' with its mark
// kept, while mark 'Q' on model '2' becomes 'T'. Model '3' opens, as '1', just when selector 10 is
// on; otherwise the open gives -10 and leaves the word alone. The switch is set on each pass, so
// no case inherits it.
TEST_F(OpenTest, ModelWordVariants) {
  struct Case {
    Word word;
    bool models34;
    int result;
    char model, mark;
    Word rewritten;
  } cases[] = {
      {{'7', 'X', '0', '3'}, false, 0, '1', 'X', {'1', 'X', '1', '0'}},
      {{'2', 'Q', '1', '2'}, false, 0, '2', 'T', {'2', 'T', '1', '0'}},
      {{'1', 0xFF, 0xFF, 0xFF}, false, 0, '1', 'S', {'1', 'S', '1', '0'}},  // "SMOKE" in the free information
      {{'3', 'S', '1', '0'}, true, 0, '1', 'S', {'1', 'S', '1', '0'}},
      {{'3', 'S', '1', '0'}, false, -10, 0, 0, {'3', 'S', '1', '0'}},
  };
  for (const Case& c : cases) {
    Device().SetWord(16, c.word);
    int on = c.models34 ? 1 : 0;
    DummyFunc(TURVALINK_SERVICE_ACCESS_CODE, 10, &on);
    ASSERT_EQ(Open(), c.result) << c.word[0];
    EXPECT_EQ(Device().Word(16), c.rewritten);
    if (c.result == 0) {
      char model = 0, mark = 0;
      GetModel(&model);
      GetMark(&mark);
      EXPECT_EQ(model, c.model);
      EXPECT_EQ(mark, c.mark);
      EXPECT_EQ(EndSmokeMeter(0), 0);
    } else {
      EXPECT_EQ(EndSmokeMeter(0), -14);  // the failed open closed everything again
    }
  }
}

TEST_F(OpenTest, StoredValuesOutOfRangeTakeTheirDefaults) {
  struct Case {
    std::string factorOn, ratio;
    Word temps;
    double volts;  // heaters off
    int low, high;
  } cases[] = {
      {"+00001.100", "+00001.000", {95, 85, 0xFF, 0xFF}, 1.1, 85, 95},
      {"+00001.100", "+00001.100", {70, 95, 0xFF, 0xFF}, 1.0, 90, 95},
      {"        ", "+00000.000", {90, 95, 0xFF, 0xFF}, 1.0, 90, 95},
      {"nan", "inf", {99, 80, 0, 0}, 1.0, 80, 99},
  };
  for (const Case& c : cases) {
    PutText(Device(), 1, 3, c.factorOn);
    PutText(Device(), 4, 3, c.ratio);
    Device().SetWord(28, c.temps);
    ASSERT_EQ(Open(), 0);
    int code = 1;
    const double volts = GetVoltage(&code);
    EXPECT_EQ(code, 0);
    // The supply is seen in whole counts of 300/1024 V: 230 V gives 785 counts, or about 229.98 V,
    // and a factor of 1.1 makes that about 252.98 V.
    EXPECT_NEAR(volts, std::lround(230.0 / 300 * 1024) / 1024.0 * 300 * c.volts, 1e-9) << c.factorOn;
    int low = 0, high = 0;
    GetTempRange(&low, &high);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
    EndSmokeMeter(0);
  }
}

TEST_F(OpenTest, AmbientDecidesTheWarmUpLimit) {
  // 10 °C or more: 240 s; below: 300 s (seen through the time-out of a cold model-1 warm-up).
  Conditions().ambientC = 9.0;
  Device().SetChamberC(9.0);
  ASSERT_EQ(Open(), 0);
  uint8_t state = 0;
  EXPECT_EQ(WarmUp(&state), -30);
  // The bench's zero heat rate keeps the chamber cold, so the warm-up can end only by time-out. At
  // 241.2 s the 240 s limit would already have posted; at 301.2 s the 300 s limit has.
  Run(241000 + 200);
  EXPECT_TRUE(posts_.empty());
  Run(60000);
  EXPECT_EQ(posts_, std::vector<int>{-15});
}

using SettingsTest = LibraryBench;

TEST_F(SettingsTest, BeforeTheOpen) {
  int code = 0;
  EXPECT_EQ(GetValve(&code), 0);
  EXPECT_EQ(code, -14);
  EXPECT_EQ(SetTempRange(90, 95), -14);
  EXPECT_EQ(GetRPMDiv(), 0.0);
  EXPECT_EQ(EndSmokeMeter(0), -14);
  // The bounds need no open device. 400 and 20 come back as 50 and 300, lower bound first.
  SetVoltageBounds(400, 20);
  double low = 0, high = 0;
  EXPECT_EQ(GetVoltageBounds(&low, &high), 0);
  EXPECT_EQ(low, 50.0);
  EXPECT_EQ(high, 300.0);
  EXPECT_EQ(DummyFunc(1234, 6, &code), 1234);
}

TEST_F(SettingsTest, TempRangeAndNextControl) {
  ASSERT_EQ(Open(), 0);
  // The limits may come in either order and are stored low first. A gap of 2 passes, a gap of 1
  // does not, and a refused call leaves the stored range as it was.
  EXPECT_EQ(SetTempRange(95, 93), 0);
  EXPECT_EQ(Device().Word(28), (Word{93, 95, 0xFF, 0xFF}));
  EXPECT_EQ(SetTempRange(95, 94), -27);
  EXPECT_EQ(SetTempRange(79, 90), -27);
  int low = 0, high = 0;
  GetTempRange(&low, &high);
  EXPECT_EQ(low, 93);
  EXPECT_EQ(high, 95);

  // Day, month and year are stored with slashes, as 29/02/23 across words 19 and 20. Day 31 in
  // month 04 and day 00 are refused.
  EXPECT_EQ(SetNextControl("290223"), 0);
  EXPECT_EQ(Device().Word(19), (Word{'2', '9', '/', '0'}));
  EXPECT_EQ(Device().Word(20), (Word{'2', '/', '2', '3'}));
  char date[7];
  EXPECT_EQ(GetNextControl(date), 0);
  EXPECT_STREQ(date, "290223");
  EXPECT_EQ(SetNextControl("310426"), -27);
  EXPECT_EQ(SetNextControl("001226"), -27);

  // The text is exactly 20 characters, so its last four fill word 26 and the reader needs a 21st
  // byte for the terminator.
  EXPECT_EQ(SetFreeInfo("NEW INFORMATION TEXT"), 0);
  char info[21];
  GetFreeInfo(info);
  EXPECT_STREQ(info, "NEW INFORMATION TEXT");
  EXPECT_EQ(Device().Word(26), (Word{'T', 'E', 'X', 'T'}));

  EXPECT_EQ(SetCalibrationControl(), 0);
  char stamp[12];
  EXPECT_EQ(GetCalibrationControl(stamp), 0);
  EXPECT_EQ(std::strlen(stamp), 10u);
  EXPECT_EQ(Device().Word(13)[0], static_cast<uint8_t>(stamp[0]));
}

TEST_F(SettingsTest, ServiceFunctionsNeedTheServiceWindow) {
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(SetKRC(0.5), -46);
  EXPECT_EQ(GetFilter(nullptr), -46);
  EnterServiceWindow();
  EXPECT_EQ(SetKRC(1.0), -27);
  // NaN compares false with every bound, so a check that only looks for values too low or too high
  // would let it through.
  EXPECT_EQ(SetKRC(std::numeric_limits<double>::quiet_NaN()), -27);
  EXPECT_EQ(SetKRC(0.5), 0);
  EXPECT_EQ(Device().Word(17), (Word{2, 0, 0, 0}));
  EXPECT_EQ(Device().Word(18), (Word{2, 0, 0, 0}));
  double krc = 0;
  EXPECT_EQ(GetKRC(&krc), 0);
  EXPECT_EQ(krc, 0.5);
  // The code has 24 bits: 1 << 24 is the first value too large.
  EXPECT_EQ(SetChamberCod(1u << 24), -27);
  EXPECT_EQ(SetChamberCod(0xABCDEF), 0);
  int code = 0;
  EXPECT_EQ(GetChamberCod(&code), 0);
  EXPECT_EQ(code, 0xABCDEF);
  EXPECT_EQ(SetModel('5'), -27);
  EXPECT_EQ(SetModel('2'), 0);
  EXPECT_EQ(SetMark('X'), 0);
  EXPECT_EQ(Device().Word(16), (Word{'2', 'X', '1', '0'}));
}

TEST_F(SettingsTest, SaturationRefusesWhatTheWordCannotHoldAndReportsAFailedWrite) {
  ASSERT_EQ(Open(), 0);
  // The value occupies the word's last two bytes, so 70000 exceeds their 65535, while 2000 is
  // stored as 7 * 256 + 208. Bad values must be refused before anything is sent.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0, 70000.0}) {
    EXPECT_EQ(SetSaturation(bad), -27) << bad;
  }
  EXPECT_TRUE(TakeCommands().empty());
  EXPECT_EQ(SetSaturation(2000.0), 0);
  EXPECT_EQ(Device().Word(27), (Word{0, 0, 7, 208}));
  EXPECT_EQ(TakeCommands(), (std::vector<uint8_t>{0x85, 0x95}));  // the filter was on: it stays on
  EXPECT_DOUBLE_EQ(VBGetVariable(4), 2000.0);

  // A refused write is tried once more before -23 is returned, hence 0x85 twice. The filter is
  // still switched back on by 0x95, and the remembered saturation stays at the last value the
  // device accepted.
  Refuse({0x85});
  EXPECT_EQ(SetSaturation(10.0), -23);
  EXPECT_EQ(TakeCommands(), (std::vector<uint8_t>{0x85, 0x85, 0x95}));
  EXPECT_DOUBLE_EQ(VBGetVariable(4), 2000.0);
}

TEST_F(SettingsTest, OutputsAndTheirWireByte) {
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(SetFan(1), 0);
  EXPECT_EQ(SetValve(1), 0);
  int code = 1;
  EXPECT_EQ(GetFan(&code), 1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(GetHeaters(nullptr), 0);
  // Light 0x01, valve 0x02 and fan 0x08 make 0x0B; switching the light off leaves 0x0A.
  EXPECT_EQ(Device().Outputs(), 0x0B);
  EXPECT_EQ(SetLight(0), 0);
  EXPECT_EQ(Device().Outputs(), 0x0A);
  Refuse({0x81});
  EXPECT_EQ(SetHeaters(1), -23);
  EXPECT_EQ(GetHeaters(nullptr), 0);  // the mirror follows only what the device took
}

TEST_F(SettingsTest, SimulationRepeatsTheLastBlockWithoutTraffic) {
  ASSERT_EQ(Open(), 0);
  int code = 1;
  const double first = GetEnvTemp(&code);
  TakeCommands();
  int on = 1;
  DummyFunc(TURVALINK_SERVICE_ACCESS_CODE, 8, &on);
  // A fresh reading would show this change, so an equal result proves the old block was used.
  Conditions().ambientC = 35.0;
  EXPECT_EQ(GetEnvTemp(&code), first);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(SettingsTest, HiddenSettingsReadBack) {
  int value = 0;
  EXPECT_EQ(DummyFunc(TURVALINK_SERVICE_ACCESS_CODE, 7, &value), 0);
  EXPECT_EQ(value, 0);
  value = 5;
  EXPECT_EQ(DummyFunc(TURVALINK_SERVICE_ACCESS_CODE, 7, &value), 4);
  // Selector 12 takes thousandths: 1234 reads back as 1.234 through variable 1.
  value = 1234;
  EXPECT_EQ(DummyFunc(TURVALINK_SERVICE_ACCESS_CODE, 12, &value), 0);
  EXPECT_DOUBLE_EQ(VBGetVariable(1), 1.234);
  EXPECT_EQ(VBGetVariable(9), 0.0);
}

}  // namespace
}  // namespace turvalink::testing
