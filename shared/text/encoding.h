#pragma once
// Text encodings of the station's files: everything is kept as UTF-8 in memory; files that are
// not valid UTF-8 were written by the older platform in Windows-1252 and are converted on read.
#include <string>
#include <string_view>

namespace fumetra::text {

bool IsValidUtf8(std::string_view bytes);
std::string Cp1252ToUtf8(std::string_view bytes);
// Best effort: characters without a Windows-1252 form become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// Decodes file content: UTF-8 (a leading byte-order mark removed) when valid, else Windows-1252.
struct DecodedText {
  std::string utf8;
  bool wasUtf8 = true;
  bool hadBom = false;
};
DecodedText DecodeFileText(std::string_view bytes);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);
// Decodes the next code point at pos (advancing pos); invalid bytes give U+FFFD and advance one.
char32_t NextCodePoint(std::string_view s, size_t& pos);
// The text with every byte that does not belong to a valid UTF-8 sequence replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view bytes);
// Number of UTF-16 code units the text occupies.
size_t Utf16Length(std::string_view utf8);

}  // namespace fumetra::text
