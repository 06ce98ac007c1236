/*
 * Checks the conversions between numbers or dates and their text, along with the rounding helpers.
 * Each test runs once per locale listed at the end of the file, and the expected texts are the
 * same for both, so code that consulted the process locale would fail in one of them. Text uses a
 * comma for decimals and a point for thousands. Dates are doubles that count days, with the time
 * of day as the fraction.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "numbers/date_time.h"
#include "numbers/number_format.h"

using namespace fumetra::numbers;

namespace {

// Every case runs under "C" and under a comma-decimal locale: the results must not change.
class NumbersInLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // setlocale returns null for a locale that is not installed. The fatal failure in SetUp keeps
    // the test body from running under the wrong locale.
    ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << "locale " << GetParam() << " is not installed";
  }
  // The locale belongs to the whole process, so it is put back for whatever runs next.
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(NumbersInLocale, GeneralFormat) {
  struct Case { double value; const char* text; };
  // At most 15 significant digits are kept. Plain notation reaches down to 0,00001 and up to 15
  // integer digits; 0.000001 and 1e15 switch to an exponent. Negative zero loses its sign.
  const Case cases[] = {
      {0.1 + 0.2, "0,3"}, {1.0 / 3.0, "0,333333333333333"}, {0.00001, "0,00001"}, {0.000001, "1E-6"},
      {1e15, "1E15"}, {-0.0, "0"}, {0, "0"}, {123456789012345.0, "123456789012345"}, {1.5, "1,5"},
      {-2.25, "-2,25"}, {100, "100"}, {1.5e20, "1,5E20"}, {-1.25e-7, "-1,25E-7"}, {99.99, "99,99"},
      {2.675, "2,675"}, {0.000012345, "0,000012345"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
  EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatGeneral(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST_P(NumbersInLocale, FixedFormat) {
  struct Case { double value; int decimals; bool thousands; const char* text; };
  // Exact halves go away from zero here: 0.125 gives 0,13 and 0.5 gives 1. The double for 2.675
  // lies just below it, hence 2,67. A negative value that rounds to zero shows no minus sign.
  const Case cases[] = {
      {1.5, 2, false, "1,50"}, {0.125, 2, false, "0,13"}, {2.675, 2, false, "2,67"},
      {1234567.891, 2, true, "1.234.567,89"}, {999.995, 2, false, "1000,00"}, {-0.001, 2, false, "0,00"},
      {-1.005, 1, false, "-1,0"}, {42, 0, true, "42"}, {1000, 0, true, "1.000"}, {0.5, 0, false, "1"},
      {0.0001234, 6, false, "0,000123"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals, c.thousands), c.text) << c.value;
}

TEST_P(NumbersInLocale, ParsesDecimalCommaOnly) {
  struct Case { const char* text; double expected; bool ok; };
  const Case cases[] = {
      {"1,5", 1.5, true}, {" -2 ", -2, true}, {"3,5E-2", 0.035, true}, {",5", 0.5, true}, {"+7", 7, true},
      {"1.5", 0, false}, {"1.000,5", 0, false}, {"", 0, false}, {"abc", 0, false}, {"1,5x", 0, false},
      {"E5", 0, false}, {"1E", 0, false}, {"nan", 0, false}, {"inf", 0, false},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseReal(c.text);
    EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
    if (parsed && c.ok) {
      EXPECT_DOUBLE_EQ(*parsed, c.expected) << c.text;
    }
  }
  EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
  EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
  EXPECT_FALSE(ParseInt32("2147483648"));
  EXPECT_FALSE(ParseInt32("12abc"));
  // Hexadecimal text is taken as a 32-bit pattern, so all bits set means -1, while decimal text
  // above the maximum is refused.
  EXPECT_EQ(ParseInt32("$FFFFFFFF"), -1);
  EXPECT_EQ(ParseInt32("0x1f"), 31);
}

TEST_P(NumbersInLocale, RoundingHalfToEven) {
  struct Case { double value; double expected; };
  // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12 and
  // 0.38. The others follow the double actually stored: 0.015 lies just below and gives 0.01,
  // 0.025 just above and gives 0.03.
  const Case cases[] = {{2.675, 2.67}, {1.115, 1.11}, {0.125, 0.12}, {0.375, 0.38}, {0.015, 0.01},
                        {0.025, 0.03}, {-0.125, -0.12}, {14.745, 14.74}, {99.999, 100.0}};
  for (const Case& c : cases) EXPECT_EQ(Round2(c.value), c.expected) << c.value;
  // A product still in extended precision is rounded as it is: 1.05 x 14.7 lies just below
  // 15.435, while the double nearest to it lies just above.
  const long double product = static_cast<long double>(1.05) * 14.7;
  EXPECT_EQ(Round2Extended(product), 15.43);
  EXPECT_EQ(Round2(static_cast<double>(product)), 15.44);
  // 835 * 1.5 is exactly 1252.5, a tie that goes down to the even 1252; 1253.5 goes up to 1254.
  EXPECT_EQ(RoundHalfEven(835 * 1.5), 1252);
  EXPECT_EQ(RoundHalfEven(1253.5), 1254);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
}

TEST_P(NumbersInLocale, DatesFromThe1899Epoch) {
  DateTimeParts p;
  p.year = 2016; p.month = 3; p.day = 7; p.hour = 9; p.minute = 5; p.second = 30;
  const DateTime dt = EncodeDateTime(p);
  EXPECT_EQ(std::floor(dt), 42436);
  EXPECT_EQ(FormatDate(dt), "07/03/2016");
  EXPECT_EQ(FormatTime(dt), "09:05:30");
  EXPECT_EQ(FormatDateTimeText(dt), "07/03/2016 09:05:30");
  EXPECT_EQ(FormatDateTimeText(0), "30/12/1899 00:00:00");
  EXPECT_EQ(FormatDate(2), "01/01/1900");
  const auto parsed = ParseDateTimeText("07/03/2016 09:05:30");
  ASSERT_TRUE(parsed);
  // The tolerance is in days, so 1e-9 is less than a tenth of a millisecond.
  EXPECT_NEAR(*parsed, dt, 1e-9);
  EXPECT_FALSE(ParseDateTimeText("31/02/2016"));
  EXPECT_FALSE(ParseDateTimeText("07/03/2016 24:00:00"));
  // Milliseconds are cut off; rounding them would show midnight.
  EXPECT_EQ(FormatTime(EncodeDateTime({2020, 1, 1, 23, 59, 59, 999})), "23:59:59");
}

INSTANTIATE_TEST_SUITE_P(Locales, NumbersInLocale, ::testing::Values("C", "pt_BR.UTF-8"));

}  // namespace
