/*
 * Checks how calibration values are laid out in the four-byte words of the E2 memory and read
 * back, and how output bits and light readings are converted. Numbers are stored as decimal text,
 * as base-256 digits or as plain bytes, and each form has its own range checks and fallbacks. The
 * functions are called directly without a device, mostly from tables of input and expected result;
 * the light bounds are the exception, since they carry state from call to call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "formulas/decimal_text.h"
#include "formulas/e2_words.h"
#include "formulas/light_value.h"
#include "formulas/output_bits.h"

namespace turvalink {
namespace {

// The volt factor has a sign, five integer digits and three decimals, ten characters in all.
// Surplus decimals are rounded, not cut: 0.987654 becomes 0.988 and 1.23456 becomes 1.2346.
TEST(E2NumberTexts, WriteTheFixedFormatsWithADecimalPoint) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {VoltFactorText(1.0), "+00001.000"},
      {VoltFactorText(0.987654), "+00000.988"},
      {VoltFactorText(-1.5), "-00001.500"},
      {VoltFactorText(1023.0), "+01023.000"},
      {KRefSignedText(1.72), "+1.72"},
      {KRefSignedText(0.5), "+0.50"},
      {KRefSignedText(12.345), "+12.35"},
      {KRefText(1.72), "1.72"},
      {KRefText(0.2), "0.20"},
      {LightRatioText(1.41), "1.4100"},
      {LightRatioText(1.23456), "1.2346"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// Parsing skips leading blanks and tabs, then takes a sign, digits and one point, and stops at the
// first character that does not fit. Exponents, hex, nan and inf are therefore not understood:
// "1e3" gives 1 and "0x1A" gives 0. Text without digits gives 0.0 rather than an error, so callers
// need a range check to notice it.
TEST(E2NumberTexts, ParseOnlyPlainDecimals) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"+00001.000", 1.0}, {"  -2.5x", -2.5}, {"\t7", 7.0},   {"        ", 0.0}, {"", 0.0},
      {"nan", 0.0},        {"inf", 0.0},      {"-inf", 0.0},  {"0x1A", 0.0},     {"1e3", 1.0},
      {"+.5", 0.5},        {"12.", 12.0},     {"1,5", 1.0},   {"+", 0.0},        {".", 0.0},
      {"1.2.3", 1.2},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseDecimal(c.text), c.expected) << c.text;
}

TEST(E2NumberTexts, TextWordsRoundTripAndAreZeroFilled) {
  const auto words = TextToWords(VoltFactorText(1.234), 3);
  ASSERT_EQ(words.size(), 3u);
  // "+00001.234" fills the words as "+000", "01.2" and "34" with two zero bytes, which end the
  // text when it is read back.
  EXPECT_EQ(words[2], (E2Word{'3', '4', 0, 0}));
  EXPECT_DOUBLE_EQ(ParseNumberWords(words), 1.234);

  const auto ratio = TextToWords(LightRatioText(1.5), 2);
  EXPECT_EQ(ratio[1], (E2Word{'0', '0', 0, 0}));
  EXPECT_DOUBLE_EQ(ParseNumberWords(ratio), 1.5);

  // A text longer than its words is cut; reading stops at the first zero or the limit.
  const auto cut = TextToWords("ABCDEFGHIJ", 2);
  EXPECT_EQ(WordsToText(cut, 100), "ABCDEFGH");
  EXPECT_EQ(WordsToText(cut, 3), "ABC");
}

// Byte 0 is the integer part, and the other three are fraction digits worth 1/256, 1/65536 and
// 1/16777216. So 1.5 gives 0.5 * 256 = 128 in byte 1, and a round trip can lose up to one unit of
// the last digit.
TEST(E2Base256Words, EncodeIntegerPartAndThreeFractionDigits) {
  EXPECT_EQ(EncodeBase256(2.0), (E2Word{2, 0, 0, 0}));
  EXPECT_EQ(EncodeBase256(1.5), (E2Word{1, 128, 0, 0}));
  EXPECT_EQ(EncodeBase256(1.0 + 1.0 / 65536), (E2Word{1, 0, 1, 0}));
  EXPECT_NEAR(DecodeBase256(EncodeBase256(1.0 / 0.96)), 1.0 / 0.96, 1.0 / 16777216);
  EXPECT_NEAR(DecodeBase256(EncodeBase256(1.0 / (1.0 - 0.96))), 25.0, 1e-6);
  EXPECT_DOUBLE_EQ(DecodeBase256(E2Word{1, 64, 0, 0}), 1.25);
}

// The integer part sits in the last two bytes, high byte first: 1000.7 is cut to 1000 = 3 * 256 +
// 232. The upper limit applies to the integer part, so 65535.9 still fits while 65536.0 does not.
TEST(E2SaturationWord, HoldsTheIntegerPartAndRefusesWhatItCannotHold) {
  EXPECT_EQ(EncodeSaturation(1000.7), (E2Word{0, 0, 3, 232}));
  EXPECT_EQ(EncodeSaturation(0.0), (E2Word{0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(DecodeSaturation(E2Word{0, 0, 0xFF, 0xFF}), 65535.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {nan, inf, -inf, -1.0, 65536.0}) EXPECT_FALSE(IsValidSaturation(bad)) << bad;
  for (double good : {0.0, 1000.5, 65535.9}) EXPECT_TRUE(IsValidSaturation(good)) << good;
}

// The two limits may be stored in either order; decoding puts the smaller one in low. Unusable
// bytes, such as 70 or 0xFF, lead to the default range of 90 to 95.
TEST(E2TempRangeWord, DecodesWithDefaultsAndEncodesCheckedRanges) {
  struct Decode {
    E2Word word;
    double low, high;
  } decodes[] = {
      {{95, 85, 0xFF, 0xFF}, 85, 95}, {{70, 95, 0xFF, 0xFF}, 90, 95},
      {{80, 99, 0, 0}, 80, 99},       {{0xFF, 0xFF, 0xFF, 0xFF}, 90, 95},
  };
  for (const Decode& d : decodes) {
    const TempRange r = DecodeTempRange(d.word);
    EXPECT_EQ(r.low, d.low);
    EXPECT_EQ(r.high, d.high);
  }
  // Limits two degrees apart are accepted and stored smaller first; one degree apart is refused,
  // as are 79 and 100, which lie just outside the values 80 and 99 decoded above.
  EXPECT_EQ(EncodeTempRange(95, 93), (E2Word{93, 95, 0xFF, 0xFF}));
  EXPECT_FALSE(EncodeTempRange(95, 94));
  EXPECT_FALSE(EncodeTempRange(79, 90));
  EXPECT_FALSE(EncodeTempRange(90, 100));
}

// An unknown mark such as Q becomes T. When the two number characters are not both digits, mark
// and number are both dropped to 0 and only the model character survives.
TEST(E2ModelWord, DecodesModelMarkAndNumber) {
  struct Case {
    E2Word word;
    char model, mark;
    int number;
  } cases[] = {
      {{'7', 'X', '1', '0'}, '7', 'X', 10},
      {{'1', 'Q', '0', '5'}, '1', 'T', 5},
      {{'2', 'S', '9', '9'}, '2', 'S', 99},
      {{'1', 'S', 0xFF, 0xFF}, '1', 0, 0},
      {{'1', 'S', '1', 'a'}, '1', 0, 0},
  };
  for (const Case& c : cases) {
    const ModelWord m = DecodeModelWord(c.word);
    EXPECT_EQ(m.model, c.model);
    EXPECT_EQ(m.mark, c.mark);
    EXPECT_EQ(m.modelNumber, c.number);
  }
  EXPECT_EQ(MarkFromFreeInfo("OPA SMOKE 2000"), 'S');
  EXPECT_EQ(MarkFromFreeInfo("unit NV3/01"), 'X');
  // Lower-case text does not match here, so the result is the fallback mark T.
  EXPECT_EQ(MarkFromFreeInfo("smoke"), 'T');
}

TEST(E2DateWords, StampAndNextControlDate) {
  // Two digits each for day, month, year, hour and minute, with leading zeros.
  EXPECT_EQ(CalibrationStampText(7, 3, 2026, 9, 5), "0703260905");
  struct Case {
    const char* date;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"290299", "29/02/99"}, {"310126", "31/01/26"}, {"300426", "30/04/26"}, {"310426", nullptr},
      {"001226", nullptr},    {"011326", nullptr},    {"010026", nullptr},    {"0101", nullptr},
      {"01a126", nullptr},
  };
  for (const Case& c : cases) {
    const auto stored = NextControlText(c.date);
    if (c.stored == nullptr) {
      EXPECT_FALSE(stored) << c.date;
    } else {
      // ASSERT, not EXPECT, because the next lines dereference the optional.
      ASSERT_TRUE(stored) << c.date;
      EXPECT_EQ(*stored, c.stored);
      EXPECT_EQ(NextControlDigits(*stored), c.date);
    }
  }
}

TEST(OutputByte, InvertsOnlyTheLampBitOnTheWire) {
  EXPECT_EQ(WireOutputByte(output::kAllOff), 0x01);
  EXPECT_EQ(WireOutputByte(output::kLightOnly), 0x00);
  EXPECT_EQ(WireOutputByte(output::kLightFanHeaters), 0x18);
  EXPECT_EQ(WireOutputByte(output::kLightValveFan), 0x0A);
  // Flipping bit 0 is its own inverse: 0x3F goes out as 0x3E and comes back as 0x3F.
  EXPECT_EQ(OutputsFromWire(WireOutputByte(0x3F)), 0x3F);
}

// Without the formula a reading passes unchanged but never below 1; with it the result is also
// held at 1023, as for raw 1100 and 2000.
TEST(DeviceLightValue, FormulaAndFloor) {
  const LightFormula off{};
  LightFormula on{};
  on.on = true;
  struct Case {
    int raw;
    const LightFormula& formula;
    int delivered;
  } cases[] = {
      {500, off, 500}, {0, off, 1},    {-5, off, 1},       {500, on, 459},
      {62, on, 1},     {1100, on, 1023}, {2000, on, 1023},
  };
  for (const Case& c : cases) EXPECT_EQ(DeliveredLight(c.raw, c.formula), c.delivered) << c.raw;
}

// After Reset the first reading only turns the marks into 0 and 1023, and its own value is
// dropped. Comparison starts with the second reading, which is why 600 is followed twice before
// 800 and 0.
TEST(DeviceLightValue, BoundsReplaceTheirStartMarksFirst) {
  LightBounds bounds;
  bounds.Follow(700);  // start values 0 and 0
  EXPECT_EQ(bounds.Highest(), 700);
  EXPECT_EQ(bounds.Lowest(), 0);

  bounds.Reset();
  EXPECT_EQ(bounds.Highest(), -9999);
  EXPECT_EQ(bounds.Lowest(), 9999);
  bounds.Follow(600);  // only replaces the marks
  EXPECT_EQ(bounds.Highest(), 0);
  EXPECT_EQ(bounds.Lowest(), 1023);
  bounds.Follow(600);
  bounds.Follow(800);
  bounds.Follow(0);  // a failed reading counts as 0
  EXPECT_EQ(bounds.Highest(), 800);
  EXPECT_EQ(bounds.Lowest(), 0);
}

}  // namespace
}  // namespace turvalink
