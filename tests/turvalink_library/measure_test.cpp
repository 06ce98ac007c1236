/*
 * Runs the library's measuring calls against a simulated opacimeter and checks both the delivered
 * values and the return codes. The fixture sets the conditions and opens the library; a test then
 * changes the conditions or refuses single commands and measures again. AutoZero has to come
 * before opacity is meaningful and PressureAutozero before pressure is, and several tests check
 * what happens without them. The VB calls go through array descriptors whose fields are altered
 * between calls to provoke each error code.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "formulas/opacity.h"
#include "model_device.h"

namespace turvalink::testing {
namespace {

class MeasureTest : public LibraryBench {
 protected:
  // Conditions are set before Open so that they hold from the first exchange. If Open fails, the
  // fatal assertion keeps the test body from running.
  void SetUp() override {
    Conditions().engineTempC = 100.0;
    Conditions().rpmCount = 812;
    ASSERT_EQ(Open(), 0);
  }
};

TEST_F(MeasureTest, BeforeTheZeroOpacityIsZeroAndTheWarningComesLast) {
  // Starting at -1 tells a delivered 0.0 from a variable that was not written.
  double v[4] = {-1, -1, -1, -1};
  EXPECT_EQ(GetMeasure(0x4E0, &v[0], &v[1], &v[2], &v[3]), -33);
  EXPECT_NEAR(v[0], 100.0, 0.2);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], 0.0);
  EXPECT_EQ(v[3], 810.0);
  int code = 0;
  EXPECT_EQ(GetOpaKm1(&code, 0), 0.0);
  EXPECT_EQ(code, -33);
}

// 0x3C0 asks for k and N, then the same pair from the device light. More light means less k, so
// light + 1 gives the lower bound and light - 1 the upper: at 0.5 the expected light is 450 and
// the band runs from 451 to 449.
TEST_F(MeasureTest, AfterTheZeroTheSmokeIsReadWithinOneCountOfTheLightChannel) {
  ASSERT_EQ(AutoZero(), 0);
  EXPECT_EQ(Device().Outputs() & 0x02, 0);  // valve closed again
  const OpacityCalibration calibration{900, 1.72, 1.41, 0.43};
  for (double transmittance : {1.0, 0.8, 0.5, 0.2}) {
    Conditions().smokeTransmittance = transmittance;
    double k = -1, n = -1, kDevice = -1, nDevice = -1;
    EXPECT_EQ(GetMeasure(0x3C0, &k, &n, &kDevice, &nDevice), 0);
    const int light = static_cast<int>(std::lround(900 * transmittance));
    const OpacityResult low = ComputeOpacity(light + 1, calibration, nullptr);
    const OpacityResult high = ComputeOpacity(light - 1, calibration, nullptr);
    EXPECT_GE(k, low.k - 1e-9);
    EXPECT_LE(k, high.k + 1e-9);
    EXPECT_GE(n, low.n - 1e-9);
    EXPECT_LE(n, high.n + 1e-9);
    EXPECT_NEAR(kDevice, k, 1e-9);
    EXPECT_NEAR(nDevice, n, 1e-9);
  }
}

TEST_F(MeasureTest, TooManyQuantitiesAndArrayMode) {
  double v[8] = {};
  // Five bits are set but only four pointers exist, so the call is refused. Bit 0x800000 lets all
  // values go to consecutive places behind the first pointer, and the other three may then be
  // null.
  EXPECT_EQ(GetMeasure(0x1F, &v[0], &v[1], &v[2], &v[3]), -41);
  EXPECT_EQ(v[0], 0.0);
  // Five quantities in array mode; the pressure has no zero yet: 0.0 and the warning last.
  EXPECT_EQ(GetMeasure(0x1F | 0x800000, v, nullptr, nullptr, nullptr), -34);
  EXPECT_EQ(v[3], 0.0);
  EXPECT_NEAR(v[0], 229.98, 0.01);  // supply voltage
  EXPECT_NEAR(v[2], 20.0, 0.1);     // ambient
  EXPECT_NE(v[4], 0.0);             // chamber
  EXPECT_EQ(GetMeasure(0x8, &v[0], nullptr, nullptr, nullptr), -34);
}

// Results are stored only after the exchanges have succeeded: the engine temperature in v[0] keeps
// its old value too, although the refused command is a single one.
TEST_F(MeasureTest, AFailedExchangeLeavesThePreviousValues) {
  double v[4] = {7, 7, 7, 7};
  Refuse({0x83});
  EXPECT_EQ(GetMeasure(0x4E0, &v[0], &v[1], &v[2], &v[3]), -23);
  EXPECT_EQ(v[0], 7.0);
  EXPECT_EQ(v[3], 7.0);
}

TEST_F(MeasureTest, ZeroWithTooLittleLightIsStoredButReported) {
  Conditions().maxLight = 600;
  // Code -12 is a warning here: the zero of 600 was kept, so the same light measures as k = 0 with
  // code 0.
  EXPECT_EQ(AutoZero(), -12);
  double k = -1;
  EXPECT_EQ(GetMeasure(0x40, &k, nullptr, nullptr, nullptr), 0);  // a zero exists (600)
  EXPECT_NEAR(k, 0.0, 1e-9);
}

TEST_F(MeasureTest, PressureNeedsItsZeroAndIsClamped) {
  int code = 0;
  EXPECT_EQ(GetPressure(&code), 0.0);
  EXPECT_EQ(code, -34);
  // No command was sent: the missing zero is noticed before the device is asked.
  EXPECT_TRUE(TakeCommands().empty());
  EXPECT_EQ(PressureAutozero(), 0);
  EXPECT_NEAR(GetPressure(&code), 0.0, 1e-9);
  EXPECT_EQ(code, 0);
  Conditions().pressureHpa = 60.0;
  EXPECT_EQ(GetPressure(&code), 50.0);
  Conditions().pressureHpa = -30.0;
  // One pressure count is 200/1024, about 0.195 hPa, hence the tolerance.
  EXPECT_NEAR(GetPressure(&code), -30.0, 0.2);
}

TEST_F(MeasureTest, EngineSpeedCapsFloorsAndDivides) {
  Conditions().rpmCount = 12345;
  double rpm = 0;
  EXPECT_EQ(GetRPM(&rpm, 0), 0);
  EXPECT_EQ(rpm, 9990.0);
  // A divisor of 0 is refused with -27; the next call shows that a valid one is still accepted.
  EXPECT_EQ(SetRPMDiv(0.0), -27);
  EXPECT_EQ(SetRPMDiv(2.0), 0);
  EXPECT_EQ(GetRPM(&rpm, 1), 0);
  EXPECT_EQ(rpm, 6170.0);
  EXPECT_EQ(GetRPMDiv(), 2.0);
}

TEST_F(MeasureTest, SoftwareFilterOnTheHeldSpeed) {
  int on = 1;
  DummyFunc(TURVALINK_SERVICE_ACCESS_CODE, 15, &on);
  EXPECT_EQ(StartRPMFilter(), 0);
  double rpm = 0;
  Conditions().rpmCount = 3000;
  EXPECT_EQ(GetMeasure(0x800, &rpm, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(rpm, 3000.0);
  Conditions().rpmCount = 200;
  EXPECT_EQ(GetMeasure(0x800, &rpm, nullptr, nullptr, nullptr), 0);
  // 200 is below a tenth of 3000, so nine tenths of 3000 are delivered. This relies on both calls
  // falling within the filter's two seconds.
  EXPECT_EQ(rpm, 2700.0);
  EXPECT_GE(StopRPMFilter(), 2);
}

TEST_F(MeasureTest, VBEntriesCheckTheirArrays) {
  ASSERT_EQ(AutoZero(), 0);
  double data[8] = {};
  // One dimension of eight doubles; a bound holds the element count first, then the lower index.
  // The same descriptor is reused below, so a field changed for one error has to be restored
  // before the next case.
  TurvalinkSafeArray array{1, 0, sizeof(double), 0, data, {{8, 1}, {0, 0}}};
  TurvalinkSafeArray* p = &array;
  EXPECT_EQ(VBGetAnalogAll(nullptr), -46);
  int level = 3000;
  DummyFunc(TURVALINK_SERVICE_ACCESS_CODE, 6, &level);
  EXPECT_EQ(VBGetAnalogAll(&p), 0);
  EXPECT_NEAR(data[0], 229.98, 0.01);
  EXPECT_NEAR(data[5], 0.0, 1e-9);  // k
  EXPECT_NEAR(data[6], 100.0, 0.3);  // engine temperature
  TurvalinkSafeArray* none = nullptr;
  EXPECT_EQ(VBGetAnalogAll(&none), -3);
  array.elementSize = 4;
  EXPECT_EQ(VBGetAnalogAll(&p), -5);
  array.elementSize = 8;
  array.bounds[0].elements = 7;
  // Seven elements are refused with -27, whereas VBGetMeasure below reports a short array with -8.
  EXPECT_EQ(VBGetAnalogAll(&p), -27);

  // VBGetMeasure stores one value per quantity bit and fails at a store past the end.
  array.bounds[0].elements = 3;
  EXPECT_EQ(VBGetMeasure(0x4E0, &p), -8);
  array.bounds[0].elements = 4;
  EXPECT_EQ(VBGetMeasure(0x4E0, &p), 0);
  EXPECT_EQ(data[3], 810.0);

  uint8_t bytes[32][4] = {};
  // Two dimensions, 32 words of 4 bytes: row 16 is the model word and row 28 holds the temperature
  // limits.
  TurvalinkSafeArray e2{2, 0, 1, 0, bytes, {{32, 0}, {4, 0}}};
  TurvalinkSafeArray* pe2 = &e2;
  EXPECT_EQ(VBGetE2(&pe2), 0);
  EXPECT_EQ(bytes[16][0], '1');
  EXPECT_EQ(bytes[16][1], 'S');
  EXPECT_EQ(bytes[28][1], 95);
  // The lock count is back at 0, so the call leaves no lock on the caller's array.
  EXPECT_EQ(e2.locks, 0u);
}

TEST_F(MeasureTest, DeviceLightBoundsSinceTheDurationRead) {
  int16_t lowest = 0, highest = 0, byte = 0, value = 0;
  EXPECT_EQ(ReadDuration(&byte, &value), 0);
  EXPECT_EQ(byte, 1);
  EXPECT_EQ(value, 100);
  ASSERT_EQ(AutoZero(), 0);
  int code = 1;
  // The light readings are 450, 450, 810 and 270. The repeated 0.5 makes sure that a dropped first
  // reading costs nothing.
  for (double transmittance : {0.5, 0.5, 0.9, 0.3}) {
    Conditions().smokeTransmittance = transmittance;
    GetOpaKm1(&code, 1);
    EXPECT_EQ(code, 0);
  }
  EXPECT_EQ(GetOpacBounds(&lowest, &highest), 0);
  EXPECT_EQ(highest, 810);  // the first reading only replaced the start marks
  EXPECT_EQ(lowest, 270);
  EXPECT_EQ(VBGetVariable(5), 810.0);
  EXPECT_EQ(VBGetVariable(6), 270.0);
  Refuse({0x97});
  // Reading the duration resets the bounds even when the command is refused, so a caller has to
  // fetch them first.
  EXPECT_EQ(ReadDuration(&byte, &value), -23);
  GetOpacBounds(&lowest, &highest);  // reset even so
  EXPECT_EQ(highest, -9999);
  EXPECT_EQ(lowest, 9999);
}

TEST_F(MeasureTest, VBWordsAndOpacityWithOptionalCorrections) {
  int level = 3000;
  DummyFunc(TURVALINK_SERVICE_ACCESS_CODE, 6, &level);
  uint8_t bytes[4] = {9, 8, 7, 6};
  TurvalinkSafeArray word{1, 0, 1, 0, bytes, {{4, 0}, {0, 0}}};
  TurvalinkSafeArray* p = &word;
  EXPECT_EQ(VBSetE2Value(30, &p), 0);
  EXPECT_EQ(Device().Word(30), (std::array<uint8_t, 4>{9, 8, 7, 6}));
  uint8_t read[4] = {};
  word.data = read;
  EXPECT_EQ(VBGetE2Value(16, &p), 0);
  EXPECT_EQ(read[0], '1');
  word.bounds[0].elements = 3;
  EXPECT_EQ(VBGetE2Value(16, &p), -27);
  EXPECT_EQ(VBSetE2Value(16, &p), -27);
  // The element count is still too small at 3, so -5 shows that the element size is checked before
  // the count.
  word.elementSize = 2;
  EXPECT_EQ(VBSetE2Value(16, &p), -5);

  ASSERT_EQ(AutoZero(), 0);
  double k = 0, n = 0, plainK = 0, plainN = 0;
  EXPECT_EQ(VBGetOpacity(450, &plainK, &plainN, nullptr, nullptr), 0);
  // The first switch turns the temperature correction on and the second leaves pressure off; the
  // values follow the same order.
  int16_t switches[2] = {1, 0};
  double values[2] = {100.0, 0.0};
  TurvalinkSafeArray sw{1, 0, 2, 0, switches, {{2, 0}, {0, 0}}};
  TurvalinkSafeArray va{1, 0, 8, 0, values, {{2, 0}, {0, 0}}};
  TurvalinkSafeArray* psw = &sw;
  TurvalinkSafeArray* pva = &va;
  EXPECT_EQ(VBGetOpacity(450, &k, &n, &psw, &pva), 0);
  EXPECT_NEAR(k, plainK * 373.0 / 343.0, 1e-9);
  va.bounds[0].elements = 1;  // too short: no correction values
  EXPECT_EQ(VBGetOpacity(450, &k, &n, &psw, &pva), 0);
  // The switch stays in force while its value falls back to 0 °C, so k is scaled by 273 / 343,
  // about 0.80, and not left as it was.
  EXPECT_NEAR(k, plainK * 273.0 / 343.0, 1e-9);
}

}  // namespace
}  // namespace turvalink::testing
