#pragma once
// The character encoding of a data-packet file. Packets are written in UTF-8 with the encoding
// declared; packets made by the older platform may declare another encoding or none, and then
// hold Windows-1252 text. Reading honours the declaration; without a usable one the text is taken
// as UTF-8 when it is valid UTF-8, else as Windows-1252.
#include <string>
#include <string_view>

namespace fumetra::datapacket {

// The encoding named by the XML declaration ("" when there is none).
std::string DeclaredEncoding(std::string_view bytes);

// True when the file is UTF-16 or UTF-32 (by its byte-order mark or the shape of its first
// character); the XML parser decodes those itself.
bool IsWideXml(std::string_view bytes);

// The file's text as UTF-8 (a UTF-8 byte-order mark dropped); the declaration stays in place.
std::string XmlTextToUtf8(std::string_view bytes);
// True when XmlTextToUtf8 would give the text back as it stands (leaving aside a byte-order mark,
// which the XML parser skips), for readers that parse the file's own bytes: validUtf8 tells
// whether the bytes are valid UTF-8.
bool UsedAsItStands(std::string_view bytes, bool validUtf8);

}  // namespace fumetra::datapacket
