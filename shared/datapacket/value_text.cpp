/*
 * Turns the text of packet attributes into numbers, booleans and display text, and replaces what
 * XML cannot hold. The parsers take the whole text or answer nullopt, so DisplayText can pick one
 * by field kind and fall back to the raw text when it fails. Dates and times are read in small
 * steps that share one position, each starting where the last stopped.
 */
#include "datapacket/value_text.h"

#include <charconv>
#include <cmath>

#include "numbers/date_time.h"
#include "numbers/number_format.h"
#include "text/case_fold.h"
#include "text/encoding.h"

namespace fumetra::datapacket {
namespace {

// The number part of a file value: blanks trimmed, one leading '+' dropped.
std::string_view NumberPart(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars refuses a leading '+', so it is dropped here. The check on the next character keeps
  // "+-5" from being read as -5, and a lone "+" stays and fails.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  const std::string_view number = NumberPart(text);
  T value{};
  const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
  // Parsing must end at the last character: "12a" stops after 12 and gives nullopt, as does a
  // number too large for T.
  if (number.empty() || res.ec != std::errc() || res.ptr != number.data() + number.size()) return std::nullopt;
  return value;
}

// Moves pos only on success; after a failure value may hold part of a number.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// yyyymmdd
bool ReadDate(std::string_view text, size_t& pos, numbers::DateTimeParts& p) {
  return ReadDigits(text, pos, 4, p.year) && ReadDigits(text, pos, 2, p.month) &&
         ReadDigits(text, pos, 2, p.day) && numbers::IsValidDate(p.year, p.month, p.day);
}

// hh:mm:ss followed by optional milliseconds digits
bool ReadTime(std::string_view text, size_t& pos, numbers::DateTimeParts& p) {
  if (!(ReadDigits(text, pos, 2, p.hour) && Expect(text, pos, ':') && ReadDigits(text, pos, 2, p.minute) &&
        Expect(text, pos, ':') && ReadDigits(text, pos, 2, p.second))) {
    return false;
  }
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  // ReadDigits admits 00 to 99, so the ranges are checked here: 23:59:60 is refused.
  return p.hour < 24 && p.minute < 60 && p.second < 60;
}

// For a DateTime, "20240315T12:30:45123" leaves pos at 8 after the date, 9 after the 'T' and 20 at
// the end, the last three digits being skipped. Leftover text gives nullopt, so a Date value that
// also holds a time is refused.
std::optional<std::string> DateTimeDisplay(FieldKind kind, std::string_view text) {
  numbers::DateTimeParts p;
  size_t pos = 0;
  bool ok = true;
  if (kind == FieldKind::Date || kind == FieldKind::DateTime) ok = ReadDate(text, pos, p);
  if (ok && kind == FieldKind::DateTime) ok = Expect(text, pos, 'T');
  if (ok && (kind == FieldKind::Time || kind == FieldKind::DateTime)) ok = ReadTime(text, pos, p);
  if (!ok || pos != text.size()) return std::nullopt;
  p.millisecond = 0;
  const numbers::DateTime value = numbers::EncodeDateTime(p);
  switch (kind) {
    case FieldKind::Date: return numbers::FormatDate(value);
    case FieldKind::Time: return numbers::FormatTime(value);
    default: return numbers::FormatDateTimeText(value);
  }
}

}  // namespace

bool AllowedInXml(char32_t cp) {
  if (cp < 0x20) return cp == '\t' || cp == '\n' || cp == '\r';
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  return cp != 0xFFFE && cp != 0xFFFF && cp <= 0x10FFFF;
}

std::string FormatFileInteger(int64_t value) { return numbers::FormatInt(value); }

std::string FormatFileReal(double value) {
  char buffer[32];
  // The shortest form of a double takes at most 24 characters, so the buffer suffices. to_chars
  // writes no terminating zero, hence the length from res.ptr.
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, res.ptr);
}

std::string FormatFileBoolean(bool value) { return value ? "TRUE" : "FALSE"; }

std::optional<int64_t> ParseFileInteger(std::string_view text) { return ParseNumber<int64_t>(text); }

std::optional<double> ParseFileReal(std::string_view text) { return ParseNumber<double>(text); }

std::optional<bool> ParseFileBoolean(std::string_view text) {
  const std::string trimmed = text::Trim(text);
  if (text::EqualsIgnoreCase(trimmed, "TRUE") || trimmed == "1") return true;
  if (text::EqualsIgnoreCase(trimmed, "FALSE") || trimmed == "0") return false;
  return std::nullopt;
}

std::string DisplayText(FieldKind kind, std::optional<std::string_view> value) {
  if (!value) return {};
  const std::string_view raw = *value;
  if (IsIntegerKind(kind)) {
    if (const auto v = ParseFileInteger(raw)) return numbers::FormatInt(*v);
  } else if (kind == FieldKind::Real || kind == FieldKind::Fixed) {
    if (const auto v = ParseFileReal(raw)) return numbers::FormatGeneral(*v);
  } else if (kind == FieldKind::Boolean) {
    if (const auto v = ParseFileBoolean(raw)) return *v ? "True" : "False";
  } else if (kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::DateTime) {
    if (auto v = DateTimeDisplay(kind, raw)) return std::move(*v);
  }
  // Reached by kinds without a branch above and by values whose parse failed, such as "abc" in an
  // integer field.
  return std::string(raw);
}

std::optional<std::string> CleanXmlText(std::string_view text) {
  bool clean = true;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A byte from 0x80 up may belong to a valid character, so it only sends the text to the
    // decoding pass below; plain ASCII leaves without an allocation.
    if (byte >= 0x80 || (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
      clean = false;
      break;
    }
  }
  if (clean) return std::nullopt;

  std::string out;
  out.reserve(text.size());
  bool changed = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    const char32_t cp = text::NextCodePoint(text, pos);
    // NextCodePoint turns an invalid byte into U+FFFD; a real U+FFFD in the text takes 3 bytes.
    const bool invalidByte = cp == 0xFFFD && pos - start != 3;
    if (invalidByte || !AllowedInXml(cp)) {
      text::AppendUtf8(out, 0xFFFD);
      changed = true;
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  // Valid accented text gets this far unchanged; nullopt spares the caller from setting the value
  // again.
  if (!changed) return std::nullopt;
  return out;
}

}  // namespace fumetra::datapacket
