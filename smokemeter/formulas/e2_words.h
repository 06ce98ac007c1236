#pragma once
// The device's settings memory ("E2"): 32 words of 4 bytes, and the codecs of every word the
// library reads or writes. Bytes are in device order.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace turvalink {

using E2Word = std::array<uint8_t, 4>;

inline constexpr int kE2WordCount = 32;

// Word addresses.
namespace e2 {
inline constexpr int kVoltFactorOn = 1;     // 3 words, text
inline constexpr int kVoltRatio = 4;        // 3 words, text
inline constexpr int kKRefSigned = 7;       // 2 words, text
inline constexpr int kKRef = 9;             // 2 words, text
inline constexpr int kLightRatio = 11;      // 2 words, text
inline constexpr int kCalibrationStamp = 13;  // 3 words
inline constexpr int kModel = 16;
inline constexpr int kInverseKRC = 17;
inline constexpr int kInverseOneMinusKRC = 18;
inline constexpr int kNextControl = 19;     // 2 words
inline constexpr int kFreeInfo = 22;        // 5 words
inline constexpr int kSaturation = 27;
inline constexpr int kTempRange = 28;
}  // namespace e2

// A text spread over consecutive words: its bytes, cut to the words' room, then zeros.
std::vector<E2Word> TextToWords(std::string_view text, size_t wordCount);
// The bytes of consecutive words up to the first zero, at most maxChars of them.
std::string WordsToText(std::span<const E2Word> words, size_t maxChars);

// The number texts of the calibration words.
std::string VoltFactorText(double value);   // "%+010.3lf", words 1-3 and 4-6
std::string KRefSignedText(double value);   // "%+5.2lf", words 7-8
std::string KRefText(double value);         // "%4.2lf", words 9-10
std::string LightRatioText(double value);   // "%06.4lf", words 11-12
// The decimal number held by consecutive text words (0 when nothing parses).
double ParseNumberWords(std::span<const E2Word> words);

// Words 17 and 18: an integer part byte and three base-256 fraction digits.
E2Word EncodeBase256(double value);
double DecodeBase256(const E2Word& word);

// Word 27: 0, 0, high byte, low byte of the integer part.
E2Word EncodeSaturation(double value);
double DecodeSaturation(const E2Word& word);
// A saturation the word can hold: a finite number from 0 up to (not including) 65536.
bool IsValidSaturation(double value);

// Word 28: thermostat limits in degrees Celsius.
struct TempRange {
  double low = 90.0;
  double high = 95.0;
};
// Limits outside 80..99 give the defaults 90 and 95; others are taken in ascending order.
TempRange DecodeTempRange(const E2Word& word);
// The word for a requested range: both 80..99 and at least 2 apart, else nothing.
std::optional<E2Word> EncodeTempRange(int a, int b);

// Word 16: model character, mark character, two decimal digits.
struct ModelWord {
  char model = 0;
  char mark = 0;       // 'S', 'T', 'X' or 0 when the digits are missing
  int modelNumber = 0; // from the two digits, 0 when they are missing
};
ModelWord DecodeModelWord(const E2Word& word);
// The mark of an instrument without a model number, from its free information text.
char MarkFromFreeInfo(std::string_view freeInfo);

// Words 13-15: "ddmmyyhhmm" of a local date and time.
std::string CalibrationStampText(int day, int month, int year, int hour, int minute);

// Words 19-20: a date "ddmmyy" (day 1 to the month's length, February 29, the year not
// looked at) as the stored "dd/mm/yy"; nothing when the date is not valid.
std::optional<std::string> NextControlText(std::string_view ddmmyy);
// The kept "dd/mm/yy" as the "ddmmyy" handed to the host.
std::string NextControlDigits(std::string_view stored);

}  // namespace turvalink
