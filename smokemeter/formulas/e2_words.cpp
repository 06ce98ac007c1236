/*
 * Translates between host values and the 4-byte words of the settings memory. Calibration numbers
 * pass through fixed-format text and are packed by TextToWords; reading reverses this with
 * WordsToText and ParseDecimal. The remaining words use compact binary or character layouts, with
 * range checks where a stored or requested value may not fit. All functions are stateless and
 * leave the device access to their caller.
 */
#include "formulas/e2_words.h"

#include <algorithm>
#include <cmath>

#include "formulas/decimal_text.h"

namespace turvalink {

std::vector<E2Word> TextToWords(std::string_view text, size_t wordCount) {
  std::vector<E2Word> words(wordCount, E2Word{0, 0, 0, 0});
  // Text that fills the words exactly gets no closing zero, so a reader must also stop at the end
  // of the span.
  const size_t n = std::min(text.size(), wordCount * 4);
  for (size_t i = 0; i < n; ++i) words[i / 4][i % 4] = static_cast<uint8_t>(text[i]);
  return words;
}

std::string WordsToText(std::span<const E2Word> words, size_t maxChars) {
  std::string text;
  for (const E2Word& word : words) {
    for (uint8_t byte : word) {
      if (byte == 0 || text.size() >= maxChars) return text;
      text += static_cast<char>(byte);
    }
  }
  return text;
}

// These widths are minimums. Ordinary values leave room for a closing zero, but a large value
// grows longer and TextToWords cuts what exceeds the words.
std::string VoltFactorText(double value) { return FormatFixed(value, {10, 3, true, true}); }
std::string KRefSignedText(double value) { return FormatFixed(value, {5, 2, true, false}); }
std::string KRefText(double value) { return FormatFixed(value, {4, 2, false, false}); }
std::string LightRatioText(double value) { return FormatFixed(value, {6, 4, false, true}); }

double ParseNumberWords(std::span<const E2Word> words) { return ParseDecimal(WordsToText(words, words.size() * 4)); }

E2Word EncodeBase256(double value) {
  E2Word word{};
  double d = value;
  for (size_t i = 0; i < word.size(); ++i) {
    const double whole = std::floor(d);
    word[i] = static_cast<uint8_t>(std::clamp(whole, 0.0, 255.0));
    // Subtracts the unclamped whole so the remainder stays below 1 and yields the next digit. 1.72
    // becomes 1, 184, 81, 235; what is left after the fourth byte is dropped, not rounded.
    d = (d - whole) * 256.0;
  }
  return word;
}

double DecodeBase256(const E2Word& word) {
  // Each divisor is a power of two and 32 bits fit a double, so decoding is exact and encoding the
  // result restores the same bytes.
  return word[0] + word[1] / 256.0 + word[2] / 65536.0 + word[3] / 16777216.0;
}

bool IsValidSaturation(double value) { return std::isfinite(value) && value >= 0.0 && value < 65536.0; }

E2Word EncodeSaturation(double value) {
  // Clamping does not remove a NaN, whose conversion to an integer is undefined; check with
  // IsValidSaturation first. 1000.7 is stored as 3, 232, since 3 * 256 + 232 = 1000.
  const auto whole = static_cast<uint32_t>(std::trunc(std::clamp(value, 0.0, 65535.0)));
  return E2Word{0, 0, static_cast<uint8_t>((whole / 256) % 256), static_cast<uint8_t>(whole % 256)};
}

double DecodeSaturation(const E2Word& word) { return word[2] * 256.0 + word[3]; }

TempRange DecodeTempRange(const E2Word& word) {
  const int a = word[0];
  const int b = word[1];
  // Words filled with 0x00 or 0xFF fail this test and give the defaults. Equal limits such as 90,
  // 90 are accepted here although EncodeTempRange refuses them.
  if (a < 80 || a > 99 || b < 80 || b > 99) return TempRange{};
  return TempRange{static_cast<double>(std::min(a, b)), static_cast<double>(std::max(a, b))};
}

std::optional<E2Word> EncodeTempRange(int a, int b) {
  if (a < 80 || a > 99 || b < 80 || b > 99 || std::abs(a - b) < 2) return std::nullopt;
  return E2Word{static_cast<uint8_t>(std::min(a, b)), static_cast<uint8_t>(std::max(a, b)), 0xFF, 0xFF};
}

namespace {
bool IsDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }
}  // namespace

ModelWord DecodeModelWord(const E2Word& word) {
  ModelWord decoded;
  decoded.model = static_cast<char>(word[0]);
  // Both digits must be present before the mark is looked at; otherwise mark and number stay 0.
  // With digits, an unknown mark becomes 'T'.
  if (IsDigit(word[2]) && IsDigit(word[3])) {
    const char mark = static_cast<char>(word[1]);
    decoded.mark = (mark == 'S' || mark == 'T' || mark == 'X') ? mark : 'T';
    decoded.modelNumber = (word[2] - '0') * 10 + (word[3] - '0');
  }
  return decoded;
}

char MarkFromFreeInfo(std::string_view freeInfo) {
  // The order decides when both texts occur: "SMOKE" wins.
  if (freeInfo.find("SMOKE") != std::string_view::npos) return 'S';
  if (freeInfo.find("NV3/01") != std::string_view::npos) return 'X';
  return 'T';
}

namespace {
std::string TwoDigits(int value) {
  // The second modulo keeps negative input in 0..99, so the digits stay valid: 2024 gives "24" and
  // -1 gives "99".
  const int v = ((value % 100) + 100) % 100;
  return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}
}  // namespace

std::string CalibrationStampText(int day, int month, int year, int hour, int minute) {
  return TwoDigits(day) + TwoDigits(month) + TwoDigits(year) + TwoDigits(hour) + TwoDigits(minute);
}

std::optional<std::string> NextControlText(std::string_view ddmmyy) {
  if (ddmmyy.size() < 6) return std::nullopt;
  for (size_t i = 0; i < 6; ++i) {
    if (!IsDigit(static_cast<uint8_t>(ddmmyy[i]))) return std::nullopt;
  }
  static constexpr int kMonthLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int day = (ddmmyy[0] - '0') * 10 + (ddmmyy[1] - '0');
  const int month = (ddmmyy[2] - '0') * 10 + (ddmmyy[3] - '0');
  // The month is tested first so that the table index stays within 0..11. "310424" is refused
  // because April has 30 days.
  if (month < 1 || month > 12 || day < 1 || day > kMonthLength[month - 1]) return std::nullopt;
  // The eight characters fill two words completely, leaving no zero after them.
  std::string text(ddmmyy.substr(0, 2));
  text += '/';
  text += ddmmyy.substr(2, 2);
  text += '/';
  text += ddmmyy.substr(4, 2);
  return text;
}

std::string NextControlDigits(std::string_view stored) {
  std::string digits;
  for (char c : stored) {
    if (c != '/') digits += c;
  }
  return digits.substr(0, 6);
}

}  // namespace turvalink
