/*
 * Converts reals and integers to decimal-comma text and back, and rounds values to two decimals or
 * to whole numbers. Both real formatters take rounded digits and an exponent from ToDecimal and
 * place the comma by string work. The real parser goes the other way: it rewrites the text into
 * the point form that std::from_chars reads, and gives no value unless the whole text fits.
 */
#include "numbers/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/case_fold.h"

namespace fumetra::numbers {
namespace {

// The decimal digits of |value| rounded to `significant` digits and its decimal exponent:
// value = 0.d1d2d3... x 10^(exponent + 1).
struct Decimal {
  std::string digits;  // no leading zeros, at least one digit
  int exponent = 0;    // position of the first digit: d1 x 10^exponent
};

// Splits the scientific text of to_chars: 1234.5 at 6 digits is written 1.23450e+03 and yields
// digits 123450 and exponent 3. The argument must be finite and not negative, since a minus sign
// would land among the digits.
Decimal ToDecimal(double magnitude, int significant) {
  char buffer[64];
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::scientific, significant - 1);
  std::string_view text(buffer, static_cast<size_t>(res.ptr - buffer));
  const size_t e = text.find('e');
  Decimal d;
  for (const char c : text.substr(0, e)) {
    if (c != '.') d.digits.push_back(c);
  }
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), d.exponent);
  return d;
}

void StripTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// Expects bare digits without a sign. A point goes in wherever a multiple of three digits remains:
// for 1234567 that is before index 1 and index 4, giving 1.234.567.
std::string GroupThousands(const std::string& integer) {
  std::string out;
  const size_t n = integer.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back('.');
    out.push_back(integer[i]);
  }
  return out;
}

}  // namespace

std::string FormatGeneral(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return "0";
  const bool negative = value < 0;
  Decimal d = ToDecimal(std::fabs(value), 15);
  StripTrailingZeros(d.digits);
  std::string out = negative ? "-" : "";
  // The exponent is that of the rounded digits: 999999999999999.9 rounds to 1 followed by 15
  // zeros, whose exponent 15 forces the E form, 1E15.
  const bool fixed = std::fabs(value) >= 0.00001 && d.exponent < 15 &&
                     !(d.exponent < -5);  // rounding may have moved the exponent
  if (fixed) {
    if (d.exponent < 0) {
      out += "0,";
      out.append(static_cast<size_t>(-d.exponent - 1), '0');
      out += d.digits;
    } else {
      const size_t intDigits = static_cast<size_t>(d.exponent) + 1;
      if (d.digits.size() <= intDigits) {
        out += d.digits;
        out.append(intDigits - d.digits.size(), '0');
      } else {
        out += d.digits.substr(0, intDigits);
        out += ',';
        out += d.digits.substr(intDigits);
      }
    }
    return out;
  }
  out += d.digits.substr(0, 1);
  if (d.digits.size() > 1) {
    out += ',';
    out += d.digits.substr(1);
  }
  out += 'E';
  out += std::to_string(d.exponent);
  return out;
}

std::string FormatFixed(double value, int decimals, bool thousands) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  const bool negative = std::signbit(value) && value != 0;
  // 17 significant digits hold the exact double's nearest decimal; round that half-up.
  Decimal d = ToDecimal(std::fabs(value), 17);
  // Digits as an integer part and fraction: value = digits x 10^(exponent - 16).
  const int pointPos = d.exponent + 1;  // digits before the decimal point
  // From here `all` is one run of digits with the point implied after the first `lead`, so
  // rounding can carry across the point without special cases.
  std::string all = d.digits;
  int lead = 0;
  if (pointPos <= 0) {
    // 0.05 has pointPos -1: two zeros go in front, giving 005..., which reads as 0.05 with lead 1.
    all.insert(0, static_cast<size_t>(-pointPos + 1), '0');
    lead = 1;
  } else {
    lead = pointPos;
    if (static_cast<int>(all.size()) < lead) all.append(static_cast<size_t>(lead) - all.size(), '0');
  }
  const int keep = lead + decimals;
  if (static_cast<int>(all.size()) < keep) all.append(static_cast<size_t>(keep) - all.size(), '0');
  // The first dropped digit decides. 0.125 to two decimals gives 0,13, while 2.675 is stored
  // slightly below the half, has the 17 digits 2.6749999999999998 and gives 2,67.
  bool roundUp = static_cast<int>(all.size()) > keep && all[static_cast<size_t>(keep)] >= '5';
  all.resize(static_cast<size_t>(keep));
  if (roundUp) {
    int i = keep - 1;
    while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++all[static_cast<size_t>(i)];
    } else {
      // The carry ran through all the digits: 9.996 to two decimals goes from 999 to 000 and then
      // 1000, and the longer lead makes it 10,00.
      all.insert(0, 1, '1');
      ++lead;
    }
  }
  std::string integer = all.substr(0, static_cast<size_t>(lead));
  while (integer.size() > 1 && integer[0] == '0') integer.erase(0, 1);
  const std::string fraction = all.substr(static_cast<size_t>(lead));
  bool allZero = true;
  // A negative value that rounds to nothing loses its minus: -0.001 to two decimals is 0,00.
  for (const char c : all) allZero = allZero && c == '0';
  std::string out = (negative && !allZero) ? "-" : "";
  out += thousands ? GroupThousands(integer) : integer;
  if (decimals > 0) {
    out += ',';
    out += fraction;
  }
  return out;
}

std::optional<double> ParseReal(std::string_view raw) {
  const std::string text = fumetra::text::Trim(raw);
  if (text.empty()) return std::nullopt;
  std::string canonical;
  size_t i = 0;
  if (text[i] == '+' || text[i] == '-') canonical.push_back(text[i++]);
  // Digits on either side of the comma are enough, so ",5" and "5," are read but a lone comma is
  // not.
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') { canonical.push_back(text[i++]); digits = true; }
  if (i < text.size() && text[i] == ',') {
    canonical.push_back('.');
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') { canonical.push_back(text[i++]); digits = true; }
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    canonical.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) canonical.push_back(text[i++]);
    bool expDigits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') { canonical.push_back(text[i++]); expDigits = true; }
    if (!expDigits) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  const char* begin = canonical.data();
  if (*begin == '+') ++begin;
  double value = 0;
  const auto res = std::from_chars(begin, canonical.data() + canonical.size(), value);
  // An exponent too large for a double, as in 1E999, also ends here with no value.
  if (res.ec != std::errc() || res.ptr != canonical.data() + canonical.size()) return std::nullopt;
  return value;
}

double ParseRealOr(std::string_view text, double fallback) {
  return ParseReal(text).value_or(fallback);
}

// "1.234" therefore means a little over one, and "1.234,5" turns into a text with two commas and
// is refused.
std::optional<double> ParseRealDigitado(std::string_view text) {
  std::string comma(text);
  std::replace(comma.begin(), comma.end(), '.', ',');
  return ParseReal(comma);
}

// The sign is taken off first and the magnitude read into 64 unsigned bits, so that the range can
// be checked afterwards; from_chars refuses a second sign for an unsigned type.
std::optional<int32_t> ParseInt32(std::string_view raw) {
  const std::string text = fumetra::text::Trim(raw);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') { base = 16; ++i; }
  else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) { base = 16; i += 2; }
  if (i >= text.size()) return std::nullopt;
  uint64_t magnitude = 0;
  const auto res = std::from_chars(text.data() + i, text.data() + text.size(), magnitude, base);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    // Hexadecimal is read as a 32-bit pattern, not as a quantity: $FFFFFFFF is -1.
    const auto bits = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    // Negated in unsigned arithmetic, since the lowest int32_t has no positive counterpart.
    return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(bits)) : bits;
  }
  if (negative) {
    if (magnitude > 2147483648ull) return std::nullopt;
    return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
  }
  if (magnitude > 2147483647ull) return std::nullopt;
  return static_cast<int32_t>(magnitude);
}

int32_t ParseInt32Or(std::string_view text, int32_t fallback) {
  return ParseInt32(text).value_or(fallback);
}

std::string FormatInt(int64_t value) {
  char buffer[24];
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, res.ptr);
}

double Round2(double value) { return Round2Extended(value); }

// nearbyintl follows the current rounding mode, by default half to even: 0.125 becomes 12.5, then
// 12, then 0.12.
double Round2Extended(long double value) {
  return static_cast<double>(std::nearbyintl(value * 100.0L) / 100.0L);
}

int64_t RoundHalfEven(double value) {
  return static_cast<int64_t>(std::nearbyint(value));
}

}  // namespace fumetra::numbers
