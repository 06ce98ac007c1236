/*
 * Decides how a packet's bytes are encoded and brings them to UTF-8. ParseDataPacket asks
 * IsWideXml first and hands such text straight to the parser; for the rest UsedAsItStands tells
 * whether the bytes can be parsed in place, and XmlTextToUtf8 converts the others. Those two must
 * judge the declaration and the byte-order mark alike, or text would be parsed unconverted.
 */
#include "datapacket/xml_encoding.h"

#include "text/case_fold.h"
#include "text/encoding.h"

namespace fumetra::datapacket {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// These names all lead to Windows-1252 decoding, which agrees with ISO-8859-1 and ASCII on their
// printable characters.
bool IsSingleByteWestern(std::string_view name) {
  static constexpr std::string_view kNames[] = {"windows-1252", "cp1252", "iso-8859-1", "latin1",
                                                "iso_8859-1", "us-ascii", "ascii", "ansi"};
  for (const std::string_view n : kNames) {
    if (text::EqualsIgnoreCase(n, name)) return true;
  }
  return false;
}

}  // namespace

std::string DeclaredEncoding(std::string_view bytes) {
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  if (bytes.substr(0, 5) != "<?xml") return {};
  const size_t end = bytes.find("?>");
  if (end == std::string_view::npos) return {};
  // The search stays inside the declaration, so an "encoding" further down the document is not
  // taken for it.
  const std::string_view prolog = bytes.substr(0, end);
  size_t pos = prolog.find("encoding");
  if (pos == std::string_view::npos) return {};
  pos += 8;
  while (pos < prolog.size() && (prolog[pos] == ' ' || prolog[pos] == '\t' || prolog[pos] == '\r' || prolog[pos] == '\n')) ++pos;
  if (pos >= prolog.size() || prolog[pos] != '=') return {};
  ++pos;
  while (pos < prolog.size() && (prolog[pos] == ' ' || prolog[pos] == '\t')) ++pos;
  if (pos >= prolog.size() || (prolog[pos] != '"' && prolog[pos] != '\'')) return {};
  const char quote = prolog[pos++];
  const size_t close = prolog.find(quote, pos);
  if (close == std::string_view::npos) return {};
  return std::string(prolog.substr(pos, close - pos));
}

bool IsWideXml(std::string_view bytes) {
  if (bytes.size() < 2) return false;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const auto b1 = static_cast<unsigned char>(bytes[1]);
  if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) return true;  // UTF-16/32 marks
  if (bytes.size() >= 4 && b0 == 0 && b1 == 0 && bytes[2] == '\xFE' && bytes[3] == '\xFF') return true;
  // Without a mark, a first '<' is 3C 00 in little-endian UTF-16 and UTF-32, 00 3C in big-endian
  // UTF-16, and begins 00 00 in big-endian UTF-32.
  return (b0 == '<' && b1 == 0) || (b0 == 0 && b1 == '<') || (b0 == 0 && b1 == 0);
}

std::string XmlTextToUtf8(std::string_view bytes) {
  if (IsSingleByteWestern(DeclaredEncoding(bytes))) {
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) return std::string(bytes.substr(kUtf8Bom.size()));
    return text::Cp1252ToUtf8(bytes);
  }
  return std::move(text::DecodeFileText(bytes).utf8);
}

// Under a windows-1252 declaration without a mark, validUtf8 is not consulted: the bytes C3 A9 are
// two characters there and have to be converted.
bool UsedAsItStands(std::string_view bytes, bool validUtf8) {
  // A byte-order mark says UTF-8 whatever the declaration says.
  if (IsSingleByteWestern(DeclaredEncoding(bytes))) return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
  return validUtf8;
}

}  // namespace fumetra::datapacket
