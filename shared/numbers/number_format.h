#pragma once
// Numbers as the station shows and stores them: decimal comma, point as thousands separator,
// independent of the C locale. Reals shown in the general format keep up to 15 significant digits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fumetra::numbers {

// General format: 15 significant digits, trailing zeros dropped, decimal comma, no thousands
// separator; fixed notation for 0.00001 <= |x| with at most 15 integer digits, else "1E-6" style.
std::string FormatGeneral(double value);

// Fixed number of decimals (halves of the decimal expansion rounded away from zero), decimal
// comma, optionally with a point between groups of thousands.
std::string FormatFixed(double value, int decimals, bool thousands = false);

// A real written with a decimal comma ("1,5", "-2", "3,5E-2"); blanks around it are allowed.
// A decimal point, thousands separators or any other character make it unparsable.
std::optional<double> ParseReal(std::string_view text);
double ParseRealOr(std::string_view text, double fallback);
// A real the operator typed on a screen whose decimal filter lets either separator in: a decimal
// point reads like the decimal comma ("1.5" and "1,5" are the same number).
std::optional<double> ParseRealDigitado(std::string_view text);

// A 32-bit integer: decimal with optional sign, or hexadecimal with "$" or "0x".
std::optional<int32_t> ParseInt32(std::string_view text);
int32_t ParseInt32Or(std::string_view text, int32_t fallback);
std::string FormatInt(int64_t value);

// Two decimals: value x 100 in extended precision, rounded half to even, / 100.
double Round2(double value);
// The same for a value still held in extended precision (a product or quotient not yet narrowed
// to a double, which could itself land on a half).
double Round2Extended(long double value);
// Whole number, halves to the even neighbour (1252.5 -> 1252).
int64_t RoundHalfEven(double value);

}  // namespace fumetra::numbers
