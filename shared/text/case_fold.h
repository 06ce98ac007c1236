#pragma once
// Case-insensitive comparison as the station's files need it: ASCII and the Latin-1 letters
// (the accented letters of Portuguese and Spanish names) fold to lower case. Folding keeps every
// other byte as it is, also in text that is not valid UTF-8, and never changes a text's length, so
// an offset found in folded text is the same offset in the original. Nothing here throws.
#include <string>
#include <string_view>

namespace fumetra::text {

std::string FoldCase(std::string_view utf8);
std::string UpperCase(std::string_view utf8);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, on the folded texts.
int CompareIgnoreCase(std::string_view a, std::string_view b);
// Position of needle in haystack ignoring case (byte offset in haystack, at or after `from`), or
// npos. A match starts and ends on character boundaries of the haystack: a byte that belongs to no
// valid character counts as a character of its own.
size_t FindIgnoreCase(std::string_view haystack, std::string_view needle, size_t from = 0);
// Every occurrence of from (ignoring case) replaced by to, left to right.
std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to);
std::string Trim(std::string_view s);

}  // namespace fumetra::text
