#pragma once
// Date and time as a real day count from 30 December 1899 (the fraction is the time of day),
// and the text forms stored in the station's files: dd/mm/yyyy, hh:nn:ss.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fumetra::numbers {

using DateTime = double;

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

bool IsValidDate(int year, int month, int day);
DateTime EncodeDateTime(const DateTimeParts& parts);
DateTimeParts DecodeDateTime(DateTime value);

std::string FormatDate(DateTime value);          // dd/mm/yyyy
std::string FormatTime(DateTime value);          // hh:nn:ss
std::string FormatDateTimeText(DateTime value);  // dd/mm/yyyy hh:nn:ss

// Reads "dd/mm/yyyy", "dd/mm/yyyy hh:nn" or "dd/mm/yyyy hh:nn:ss".
std::optional<DateTime> ParseDateTimeText(std::string_view text);

}  // namespace fumetra::numbers
