/*
 * Converts between calendar fields, their text form day/month/year with an optional time, and a
 * floating-point day count whose day 0 is 1899-12-30. Calendar arithmetic runs on whole days since
 * 1970-01-01, and kEpochOffset shifts between the two day counts. Formatting decodes first;
 * parsing checks every field before it encodes, since EncodeDateTime itself checks nothing.
 */
#include "numbers/date_time.h"

#include <charconv>
#include <cmath>

#include "text/case_fold.h"

namespace fumetra::numbers {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, so January and February belong to the year before and the
  // leap day falls at the very end.
  y -= m <= 2;
  // Division truncates toward zero; the shift by 399 makes negative years round down, which keeps
  // yoe within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0: for 1 May the month index is 2, and (153 * 2 + 2) / 5 =
  // 61 is the length of March plus April.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, with the same March-based years and 400-year eras of 146097 days.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days so that dividing by 365 gives the year. On the era's last
  // day, 146096, they give 146096 - 100 + 4 - 1 = 145999, hence year 399; without the last one it
  // would be 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

const int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);

void Append2(std::string& out, int v) {
  out.push_back(static_cast<char>('0' + (v / 10) % 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

// Reads at most maxDigits digits and leaves pos after them. A longer number is not refused here:
// its next digit stays in the text for the caller to stumble on.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, size_t maxDigits) {
  const size_t start = pos;
  while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') ++pos;
  if (pos == start) return std::nullopt;
  int value = 0;
  std::from_chars(text.data() + start, text.data() + pos, value);
  return value;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  // The month has to be in range before it indexes kDays below.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int limit = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= limit;
}

// For 1899-12-31 06:00 the result is 1 + 21600000 / 86400000 = 1.25.
DateTime EncodeDateTime(const DateTimeParts& p) {
  const int64_t days = DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) - kEpochOffset;
  const int64_t ms = ((static_cast<int64_t>(p.hour) * 60 + p.minute) * 60 + p.second) * 1000 + p.millisecond;
  return static_cast<double>(days) + static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

DateTimeParts DecodeDateTime(DateTime value) {
  // Whole milliseconds, rounded, so that 0.999999 of a day does not show as 23:59:59.
  const auto total = static_cast<int64_t>(std::llround(value * static_cast<double>(kMsPerDay)));
  int64_t days = total / kMsPerDay;
  int64_t ms = total % kMsPerDay;
  if (ms < 0) {  // before 1899-12-30 the time still counts forward within its day
    ms = -ms;
  }
  DateTimeParts p;
  CivilFromDays(days + kEpochOffset, p.year, p.month, p.day);
  p.hour = static_cast<int>(ms / 3'600'000);
  p.minute = static_cast<int>(ms / 60'000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

std::string FormatDate(DateTime value) {
  const DateTimeParts p = DecodeDateTime(value);
  std::string out;
  Append2(out, p.day);
  out.push_back('/');
  Append2(out, p.month);
  out.push_back('/');
  char year[8];
  const auto res = std::to_chars(year, year + sizeof year, p.year);
  // Pads the year to four digits: 45 has two, so two zeros go in front and it shows as 0045.
  out.append(static_cast<size_t>(4 - std::min<long>(4, res.ptr - year)), '0');
  out.append(year, res.ptr);
  return out;
}

std::string FormatTime(DateTime value) {
  const DateTimeParts p = DecodeDateTime(value);
  std::string out;
  Append2(out, p.hour);
  out.push_back(':');
  Append2(out, p.minute);
  out.push_back(':');
  // Milliseconds are dropped, not rounded, so 12:00:00.999 shows as 12:00:00.
  Append2(out, p.second);
  return out;
}

std::string FormatDateTimeText(DateTime value) { return FormatDate(value) + " " + FormatTime(value); }

std::optional<DateTime> ParseDateTimeText(std::string_view raw) {
  const std::string text = fumetra::text::Trim(raw);
  size_t pos = 0;
  DateTimeParts p;
  auto expect = [&](char c) {
    if (pos < text.size() && text[pos] == c) { ++pos; return true; }
    return false;
  };
  const auto d = ReadNumber(text, pos, 2);
  if (!d || !expect('/')) return std::nullopt;
  const auto m = ReadNumber(text, pos, 2);
  if (!m || !expect('/')) return std::nullopt;
  // A short year is taken literally: 24 means the year 24, not 2024.
  const auto y = ReadNumber(text, pos, 4);
  if (!y || !IsValidDate(*y, *m, *d)) return std::nullopt;
  p.day = *d; p.month = *m; p.year = *y;
  if (pos < text.size()) {
    if (!expect(' ')) return std::nullopt;
    const auto h = ReadNumber(text, pos, 2);
    if (!h || !expect(':')) return std::nullopt;
    const auto n = ReadNumber(text, pos, 2);
    if (!n) return std::nullopt;
    p.hour = *h; p.minute = *n;
    if (expect(':')) {
      const auto s = ReadNumber(text, pos, 2);
      if (!s) return std::nullopt;
      p.second = *s;
    }
    // Leftover text is refused too: in "10:305" the minute takes 30 and the 5 remains, so the
    // whole text fails.
    if (pos != text.size() || p.hour > 23 || p.minute > 59 || p.second > 59) return std::nullopt;
  }
  return EncodeDateTime(p);
}

}  // namespace fumetra::numbers
