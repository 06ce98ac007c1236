#pragma once
// The field types of an XML data packet. The result files use i4, r8, string and string.uni;
// the others are read so that any packet loads, and are shown as text.
#include <cstdint>
#include <optional>
#include <string_view>

namespace fumetra::datapacket {

enum class FieldKind {
  Int8, Int16, Int32, Int64, UInt8, UInt16, UInt32,
  Real,      // r8
  Fixed,     // fixed, fixedFMT: decimal text
  Boolean,
  Date, Time, DateTime,
  String,    // string: one byte per character in the width
  WideString,  // string.uni: two bytes per UTF-16 unit in the width
  Binary,    // bin.hex (memos and blobs)
  Nested,
  Other,     // any type this layer does not know: kept and shown as text
};

// The kind of a FIELD's fieldtype attribute (any letter case).
FieldKind KindFromTypeName(std::string_view fieldType);

bool IsIntegerKind(FieldKind kind);
bool IsNumericKind(FieldKind kind);  // integers, r8 and fixed
bool IsTextKind(FieldKind kind);     // string, string.uni, bin.hex and unknown types

struct IntegerRange {
  int64_t min;
  int64_t max;
};
// The range an integer kind can hold; nullopt for other kinds.
std::optional<IntegerRange> RangeOf(FieldKind kind);

}  // namespace fumetra::datapacket
