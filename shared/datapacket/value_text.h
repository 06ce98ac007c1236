#pragma once
// Field values as they stand in a data packet's attributes, and their display texts. The file
// form is locale-free: integers in decimal, reals in the shortest form that reads back to the same
// double, with a point. The display text is what the station shows and what the integrity code
// sums: integers in decimal, reals in the general format with a decimal comma, null as "".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "datapacket/field_kind.h"

namespace fumetra::datapacket {

std::string FormatFileInteger(int64_t value);
// Shortest round-trip form with a point ("2.5", "0.1", "1e+21"); the value must be finite.
std::string FormatFileReal(double value);
std::string FormatFileBoolean(bool value);  // TRUE / FALSE

// Blanks around the text and a leading '+' are accepted; anything else makes the text unparsable.
std::optional<int64_t> ParseFileInteger(std::string_view text);
std::optional<double> ParseFileReal(std::string_view text);
std::optional<bool> ParseFileBoolean(std::string_view text);

// The display text of a value of the given kind; a value that does not parse shows as it stands.
std::string DisplayText(FieldKind kind, std::optional<std::string_view> value);

// A character that XML 1.0 can carry: TAB, LF, CR and every code point from U+0020 up to U+10FFFF
// but the surrogates, U+FFFE and U+FFFF.
bool AllowedInXml(char32_t cp);

// XML 1.0 cannot carry control characters other than TAB, LF and CR, nor U+FFFE/U+FFFF, nor bytes
// that are not UTF-8: each of them becomes U+FFFD. Returns nullopt when the text is fine as it is.
std::optional<std::string> CleanXmlText(std::string_view text);

}  // namespace fumetra::datapacket
