#pragma once
// Numeric character references in the text of a data packet. A reference to a code point that XML
// cannot carry (a surrogate such as &#xD800;, a number past U+10FFFF such as &#x110000; or
// &#4294967295;, U+FFFE, U+FFFF, a control character other than TAB, LF and CR) would reach the
// parser as bytes that are not UTF-8, or wrap around to some other character. Each such reference
// is replaced by one to U+FFFD before the text is parsed, so what is read is always valid UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace fumetra::datapacket {

// The text with every such reference replaced; nullopt when it holds none (nothing is copied).
// References that are not well formed (no digits, no ';') are left as they are.
std::optional<std::string> ReplaceInvalidCharacterReferences(std::string_view xml);

}  // namespace fumetra::datapacket
