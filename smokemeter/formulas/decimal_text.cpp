/*
 * Writes and reads plain decimal text through std::to_chars and std::from_chars, which ignore the
 * locale. Sign and padding are handled by hand around the converted magnitude.
 */
#include "formulas/decimal_text.h"

#include <charconv>
#include <cmath>

namespace turvalink {

std::string FormatFixed(double value, FixedFormat format) {
  // The largest double has 309 integer digits, so the buffer leaves room for the point and about
  // 90 decimals.
  char digits[400];
  const auto written = std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, format.precision);
  std::string body(digits, written.ptr);
  std::string sign;
  // signbit also catches negative zero and values that round to it: -0.001 with two decimals
  // becomes "-0.00".
  if (std::signbit(value)) {
    sign = "-";
  } else if (format.plusSign) {
    sign = "+";
  }
  const int pad = format.width - static_cast<int>(sign.size() + body.size());
  if (pad <= 0) return sign + body;
  // The sign counts towards the width: 1.5 at width 10 with three decimals becomes "+00001.500".
  if (format.zeroPad) return sign + std::string(static_cast<size_t>(pad), '0') + body;
  return std::string(static_cast<size_t>(pad), ' ') + sign + body;
}

double ParseDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string number;
  bool anyDigit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      number += c;
      anyDigit = true;
    } else if (c == '.' && !point) {
      number += c;
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;
  if (number.front() == '.') number.insert(number.begin(), '0');
  double value = 0.0;
  // A number too large for a double leaves value at 0.0, so the result stays finite.
  std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  return negative ? -value : value;
}

}  // namespace turvalink
