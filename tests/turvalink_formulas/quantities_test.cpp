/*
 * Checks the arithmetic from raw counts to physical quantities: supply voltage, temperatures,
 * pressure, opacity and engine speed. Channel conversions and the opacity formula are tested alone
 * first, then ComputeMeasure, which picks quantities by the bits of a flag word and returns them
 * with one warning code. Those tests share the readings built by Sources. The engine speed classes
 * remember earlier readings, so their steps carry explicit times in milliseconds and must run in
 * the listed order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "formulas/channels.h"
#include "formulas/engine_speed.h"
#include "formulas/measure_flags.h"
#include "formulas/opacity.h"

namespace turvalink {
namespace {

TEST(Channels, ConvertCountsToQuantities) {
  // Full scale is 300 V over 1024 counts, so 768 counts are 225 V before the factor is applied.
  EXPECT_DOUBLE_EQ(SupplyVoltage(768, 1.0), 225.0);
  EXPECT_DOUBLE_EQ(SupplyVoltage(768, 0.9), 202.5);
  EXPECT_DOUBLE_EQ(AmbientTemperature(205), 20.01953125);
  EXPECT_DOUBLE_EQ(ChamberTemperature(952), 92.96875);
  // The whole-degree form cuts instead of rounding: 92.97 gives 92, and 931 counts (90.92) give
  // 90.
  EXPECT_EQ(ChamberTemperatureWhole(952), 92);
  EXPECT_EQ(ChamberTemperatureWhole(931), 90);
  EXPECT_DOUBLE_EQ(LightMillivolts(1024), 5000.0);
  EXPECT_DOUBLE_EQ(EngineTemperature(500), 100.0);
  // A count of 512 stands for 0 hPa and each count for 200/1024 hPa: (612 - 512) * 200 / 1024 =
  // 19.53125.
  EXPECT_DOUBLE_EQ(PressureWithoutZero(612), 19.53125);
  EXPECT_DOUBLE_EQ(PressureWithoutZero(0), -100.0);
}

// The result is the ambient temperature plus a straight line over the thermocouple voltage, where
// 1024 counts are 23.75 mV. The upper line has a smaller slope and an added offset.
TEST(Channels, ThermocoupleUsesTheUpperLineOnlyAbove13039Microvolts) {
  // 562 counts are 13.0347 mV (lower line), 563 counts 13.0576 mV (upper line).
  struct Case {
    int thermocouple, ambient;
    double expected;
  } cases[] = {
      {0, 205, 20.01953125},
      {562, 0, 562 / 1024.0 * 23.75 * 24.53987694},
      {563, 0, 563 / 1024.0 * 23.75 * 23.63936234 + 11.74270916},
      {1023, 205, 20.01953125 + 1023 / 1024.0 * 23.75 * 23.63936234 + 11.74270916},
  };
  for (const Case& c : cases) EXPECT_NEAR(SmokeTemperature(c.thermocouple, c.ambient), c.expected, 1e-9);
  // Both lines nearly meet at the switch-over point.
  EXPECT_NEAR(SmokeTemperature(562, 0), SmokeTemperature(563, 0), 1.0);
}

TEST(Channels, PressureIsClampedAndNeedsAZero) {
  struct Case {
    int count, zero;
    double expected;
  } cases[] = {
      {512 + 307, 512, 50.0},  // about 60 hPa above zero
      {512 + 100, 512, 19.53125},
      {512 - 400, 512, -50.0},
      {512, 512, 0.0},
  };
  // The difference to the zero is scaled and then held within ±50: 307 counts are 59.96 and become
  // 50, -400 counts are -78.1 and become -50. Without a zero the optional is empty, so it must be
  // tested before it is dereferenced.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(*Pressure(c.count, c.zero), c.expected);
  EXPECT_FALSE(Pressure(600, kNoPressureZero));
}

TEST(Opacity, LightToKAndNOnTheCalibrationLine) {
  const OpacityCalibration cal{900, 1.72, 1.41, 0.43};
  const OpacityResult clear = ComputeOpacity(900, cal, nullptr);
  EXPECT_EQ(clear.code, 0);
  EXPECT_NEAR(clear.k, 0.0, 1e-12);
  EXPECT_NEAR(clear.n, 0.0, 1e-12);

  const OpacityResult dark = ComputeOpacity(0, cal, nullptr);
  // No light would mean the logarithm of 0, so the transmittance is held at 0.001, which gives k
  // of about 34.5.
  EXPECT_NEAR(dark.k, -5.0 * std::log(0.001), 1e-9);
  EXPECT_NEAR(dark.n, (1.0 - std::exp(-0.43 * dark.k)) * 100.0, 1e-9);

  // At the reference light the transmittance is that of the reference filter.
  const OpacityCalibration even{1410, 1.72, 1.41, 0.43};
  // The reference light is the zero divided by the ratio, 1410 / 1.41 = 1000, so this input hits
  // it exactly.
  EXPECT_NEAR(ComputeOpacity(1000, even, nullptr).k, 1.72, 1e-9);

  // Brighter than the zero gives negative opacity.
  const OpacityResult bright = ComputeOpacity(1000, cal, nullptr);
  EXPECT_LT(bright.k, 0.0);
  EXPECT_LT(bright.n, 0.0);
}

// A zero of -1 means none was taken and yields -33. The two degenerate lines would otherwise
// divide by zero or have no slope; they yield k = 0 with code 0.
TEST(Opacity, NoZeroAndDegenerateLines) {
  EXPECT_EQ(ComputeOpacity(500, OpacityCalibration{-1, 1.72, 1.41, 0.43}, nullptr).code, -33);
  // A zero at 0 light: the reference light is 0.
  const OpacityResult zero = ComputeOpacity(0, OpacityCalibration{0, 1.72, 1.41, 0.43}, nullptr);
  EXPECT_EQ(zero.code, 0);
  EXPECT_EQ(zero.k, 0.0);
  // A ratio of 1: the reference light equals the zero.
  const OpacityResult flat = ComputeOpacity(950, OpacityCalibration{900, 1.72, 1.0, 0.43}, nullptr);
  EXPECT_EQ(flat.code, 0);
  EXPECT_EQ(flat.k, 0.0);
}

// Temperature scales k by (273 + T) / 343 and so is neutral at 70 °C; pressure scales it by 1013 /
// (1013 + p). At 100 °C, 1.72 becomes about 1.870. N is computed from the corrected k, and values
// whose switch is off are ignored, as the first case shows.
TEST(Opacity, TemperatureAndPressureCorrections) {
  const OpacityCalibration cal{1410, 1.72, 1.41, 0.43};
  struct Case {
    OpacityCorrections corrections;
    double expectedK;
  } cases[] = {
      {{false, false, 200.0, 500.0}, 1.72},
      {{true, false, 70.0, 0.0}, 1.72},
      {{true, false, 100.0, 0.0}, 1.72 * 373.0 / 343.0},
      {{false, true, 0.0, 0.0}, 1.72},
      {{false, true, 0.0, 50.0}, 1.72 * 1013.0 / 1063.0},
      {{true, true, 100.0, 50.0}, 1.72 * 373.0 / 343.0 * 1013.0 / 1063.0},
  };
  for (const Case& c : cases) {
    const OpacityResult r = ComputeOpacity(1000, cal, &c.corrections);
    EXPECT_NEAR(r.k, c.expectedK, 1e-9);
    EXPECT_NEAR(r.n, (1.0 - std::exp(-0.43 * c.expectedK)) * 100.0, 1e-9);
  }
}

// Channels in order: supply, thermocouple, ambient, pressure, chamber, light, engine temperature
// and one left at 0. Light 900 equals the calibration zero, so k and N come out as 0, and pressure
// lies 100 counts above its zero.
MeasureSources Sources() {
  MeasureSources s;
  AnalogBlock block;
  block.channel = {768, 0, 205, 612, 952, 900, 500, 0};
  s.analog = block;
  s.deviceLight = 900;
  s.rpm = 812.0;
  s.rpmHold = 2347.0;
  s.calibration = OpacityCalibration{900, 1.72, 1.41, 0.43};
  s.pressureZero = 512;
  return s;
}

TEST(MeasureWalk, DeliversSelectedQuantitiesInBitOrder) {
  // 0x4E0 sets bits 5, 6, 7 and 10; values are packed without gaps, so an index in the result is
  // not a bit number.
  const MeasureResult r = ComputeMeasure(0x4E0, Sources());
  EXPECT_EQ(r.code, 0);
  ASSERT_EQ(r.values.size(), 4u);
  EXPECT_DOUBLE_EQ(r.values[0], 100.0);  // engine temperature
  EXPECT_NEAR(r.values[1], 0.0, 1e-12);  // k
  EXPECT_NEAR(r.values[2], 0.0, 1e-12);  // N
  EXPECT_DOUBLE_EQ(r.values[3], 810.0);  // engine speed, down to a multiple of 10

  const MeasureResult all = ComputeMeasure(0x3FFF | measure::kArrayMode, Sources());
  ASSERT_EQ(all.values.size(), 14u);
  EXPECT_DOUBLE_EQ(all.values[0], 225.0);
  EXPECT_DOUBLE_EQ(all.values[3], 19.53125);
  EXPECT_DOUBLE_EQ(all.values[11], 2340.0);
  EXPECT_DOUBLE_EQ(all.values[12], 900 / 1024.0 * 5000.0);
  // Bits 14 and 15 still take a place each in the result, filled with 0.0.
  EXPECT_EQ(ComputeMeasure(0xC000 | measure::kArrayMode, Sources()).values, (std::vector<double>{0.0, 0.0}));
}

TEST(MeasureWalk, WarningsComeLastAndNoZeroWinsOverNoPressureZero) {
  MeasureSources noZero = Sources();
  noZero.calibration.maxLum = -1;
  noZero.pressureZero = kNoPressureZero;

  const MeasureResult opacity = ComputeMeasure(0x4E0, noZero);
  EXPECT_EQ(opacity.code, -33);
  // The walk goes on after the missing zero: k and N hold their places as 0.0, and the engine
  // speed behind them is still delivered.
  EXPECT_EQ(opacity.values, (std::vector<double>{100.0, 0.0, 0.0, 810.0}));

  // Bits 3 and 6 ask for pressure and k, so both warnings apply and -33 is returned.
  EXPECT_EQ(ComputeMeasure(0x48, noZero).code, -33);
  MeasureSources pressureOnly = Sources();
  pressureOnly.pressureZero = kNoPressureZero;
  const MeasureResult pressure = ComputeMeasure(0x9, pressureOnly);
  EXPECT_EQ(pressure.code, -34);
  EXPECT_EQ(pressure.values[1], 0.0);
}

// With smoke at 40 and chamber at 100, the half bit gives the mean, 70, and the 175 bit gives 140
// / 1.75 = 80. Half wins when both are set, and kNo175 cancels the 175 bit. The smoke bits change
// only the delivered quantity, the correction bits only the temperature used for correcting.
TEST(MeasureWalk, AveragingBits) {
  const double smoke = 40.0, chamber = 100.0;
  struct Case {
    int flags;
    double quantity, correction;
  } cases[] = {
      {0, 40.0, 40.0},
      {measure::kSmokeTempHalf, 70.0, 40.0},
      {measure::kSmokeTemp175, 80.0, 40.0},
      {measure::kSmokeTemp175 | measure::kSmokeTempHalf, 70.0, 40.0},
      {measure::kSmokeTemp175 | measure::kNo175, 40.0, 40.0},
      {measure::kCorrTempHalf, 40.0, 70.0},
      {measure::kCorrTemp175, 40.0, 80.0},
      {measure::kCorrTemp175 | measure::kNo175, 40.0, 40.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(SmokeTemperatureQuantity(c.flags, smoke, chamber), c.quantity) << c.flags;
    EXPECT_DOUBLE_EQ(CorrectionTemperature(c.flags, smoke, chamber), c.correction) << c.flags;
  }
  EXPECT_EQ(CountQuantityBits(0x4E0 | measure::kArrayMode | measure::kPressureCorrection), 4);
  // The correction needs the chamber or smoke temperature, so the block is read even when no
  // analog quantity is requested.
  EXPECT_TRUE(NeedsAnalogBlock(measure::kTempCorrectionDevice));
  EXPECT_FALSE(NeedsAnalogBlock(measure::kRpm | measure::kKDevice));
  EXPECT_TRUE(NeedsDeviceLight(measure::kNDevice));
}

// Division comes before the cap of 9999: 12345 / 2 gives 6172 and then 6170, where capping first
// would give 4990. Fractions are cut, so 7 / 2 is 3.
TEST(EngineSpeed, DivisorCapAndFlooring) {
  RpmMemory memory;
  EXPECT_DOUBLE_EQ(FloorToTen(memory.Plain(12345, 1.0, 0)), 9990.0);
  EXPECT_DOUBLE_EQ(FloorToTen(memory.Plain(12345, 2.0, 0)), 6170.0);
  EXPECT_DOUBLE_EQ(memory.Plain(7, 2.0, 0), 3.0);
}

// The 500 ms run from the last non-zero reading, at 1200; the zero read at 1600 does not extend
// them, so 1701 is one millisecond too late.
TEST(EngineSpeed, HoldKeepsTheLastValueFor500Ms) {
  RpmMemory memory;
  struct Step {
    bool hold;
    int count;
    int64_t now;
    double delivered;
  } steps[] = {
      {false, 3100, 1000, 3100},  // plain reading remembered
      {true, 3000, 1200, 3000},   // held value becomes the plain 3100 (read 200 ms before)
      {true, 0, 1600, 3100},      // within 500 ms of the last non-zero: held
      {true, 0, 1701, 0},         // later: held value cleared
      {true, 0, 1750, 0},
      {true, 2000, 3000, 2000},   // plain reading too old: held = 2000
      {true, 0, 3400, 2000},
      {true, 20000, 3500, 9999},  // capped
  };
  for (const Step& s : steps) {
    const double v = s.hold ? memory.Hold(s.count, 1.0, s.now) : memory.Plain(s.count, 1.0, s.now);
    EXPECT_DOUBLE_EQ(v, s.delivered) << s.now;
  }
}

// While on, a value below a tenth of the last one is replaced by nine tenths of it: 200 after 3000
// gives 2700, then 2430, then 2187. At 3000 ms exactly two seconds have passed and the decay still
// applies. Later 10 is below 15, so 150 decays to 135.
TEST(EngineSpeed, SoftwareFilterDecaysADropForTwoSeconds) {
  RpmFilter filter;
  EXPECT_DOUBLE_EQ(filter.Apply(200.0, 0), 200.0);  // off: passes
  EXPECT_EQ(filter.Start(), 0);
  struct Step {
    double x;
    int64_t now;
    double delivered;
  } steps[] = {
      {3000, 1000, 3000}, {200, 1500, 2700}, {200, 2000, 2430}, {200, 3000, 2187},
      {200, 3001, 200},   // more than 2 s since 3000 was accepted
      {150, 3100, 150},   // not below a tenth of 200
      {10, 3200, 135},
  };
  for (const Step& s : steps) EXPECT_DOUBLE_EQ(filter.Apply(s.x, s.now), s.delivered) << s.now;
  EXPECT_GE(filter.Stop(), 2);
  EXPECT_EQ(filter.Stop(), 0);
}

}  // namespace
}  // namespace turvalink
