#include "backup/backup_name.h"

#include <algorithm>
#include <tuple>

#include "text/case_fold.h"

namespace fumetra::backup {
namespace {

// "dd?mm?yyyy hh?nn?ss": positions of the digits and of the two kinds of separator.
constexpr std::string_view kPattern = "00D00D0000 00T00T00";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int Digits(std::string_view s, size_t from, size_t count) {
  int value = 0;
  for (size_t i = from; i < from + count; ++i) value = value * 10 + (s[i] - '0');
  return value;
}

// Reads the 19 characters of a date text or archive stem, with the given separators for the date
// and the time parts (compared without regard to case).
std::optional<numbers::DateTimeParts> ParseMoment(std::string_view s, char dateSep, char timeSep) {
  if (s.size() != kPattern.size()) return std::nullopt;
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < kPattern.size(); ++i) {
    const char want = kPattern[i];
    const bool ok = want == '0'   ? IsDigit(s[i])
                    : want == 'D' ? lower(s[i]) == lower(dateSep)
                    : want == 'T' ? lower(s[i]) == lower(timeSep)
                                  : s[i] == want;
    if (!ok) return std::nullopt;
  }
  numbers::DateTimeParts parts;
  parts.day = Digits(s, 0, 2);
  parts.month = Digits(s, 3, 2);
  parts.year = Digits(s, 6, 4);
  parts.hour = Digits(s, 11, 2);
  parts.minute = Digits(s, 14, 2);
  parts.second = Digits(s, 17, 2);
  if (!numbers::IsValidDate(parts.year, parts.month, parts.day) || parts.hour > 23 || parts.minute > 59 ||
      parts.second > 59) {
    return std::nullopt;
  }
  return parts;
}

std::string Replaced(std::string_view s, char from1, char to1, char from2, char to2) {
  std::string out(s);
  for (char& c : out) {
    if (c == from1) c = to1;
    else if (c == from2) c = to2;
  }
  return out;
}

constexpr std::string_view kExtension = ".bkp";

}  // namespace

std::string NomeArquivoBackup(numbers::DateTime moment) {
  return Replaced(numbers::FormatDateTimeText(moment), '/', 'd', ':', 't') + std::string(kExtension);
}

std::optional<std::string> DataHoraDoArquivo(std::string_view fileName) {
  if (fileName.size() != kPattern.size() + kExtension.size()) return std::nullopt;
  const std::string_view stem = fileName.substr(0, kPattern.size());
  if (!text::EqualsIgnoreCase(fileName.substr(kPattern.size()), kExtension)) return std::nullopt;
  if (!ParseMoment(stem, 'd', 't')) return std::nullopt;
  std::string dataHora(stem);
  for (size_t i : {2, 5}) dataHora[i] = '/';
  for (size_t i : {13, 16}) dataHora[i] = ':';
  return dataHora;
}

std::optional<std::string> ArquivoDaDataHora(std::string_view dataHora) {
  if (!ParseMoment(dataHora, '/', ':')) return std::nullopt;
  return Replaced(dataHora, '/', 'd', ':', 't') + std::string(kExtension);
}

void OrdenaMaisRecentePrimeiro(std::vector<std::string>& datasHoras) {
  const auto key = [](const std::string& text) {
    const auto p = ParseMoment(text, '/', ':').value_or(numbers::DateTimeParts{});
    return std::tuple(p.year, p.month, p.day, p.hour, p.minute, p.second);
  };
  std::stable_sort(datasHoras.begin(), datasHoras.end(),
                   [&](const std::string& a, const std::string& b) { return key(a) > key(b); });
}

}  // namespace fumetra::backup
