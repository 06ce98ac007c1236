#pragma once
// Decimal numbers as the device's settings words hold them: always a decimal point, never the
// locale's separator, no exponent, no "nan", "inf" or hexadecimal forms.
#include <string>
#include <string_view>

namespace turvalink {

struct FixedFormat {
  int width = 0;          // minimum field width
  int precision = 0;      // digits after the point
  bool plusSign = false;  // "+" before non-negative values
  bool zeroPad = false;   // pad with zeros after the sign instead of blanks before it
};

// The text of a finite value as the C format "%[+][0]<width>.<precision>lf" writes it.
std::string FormatFixed(double value, FixedFormat format);

// Leading blanks, an optional sign, digits with an optional decimal point; parsing stops at the
// first character that does not fit. Nothing parsable gives 0.
double ParseDecimal(std::string_view text);

}  // namespace turvalink
