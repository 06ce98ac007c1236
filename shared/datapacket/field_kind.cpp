/*
 * Classifies field types and gives the limits of the integer ones. KindFromTypeName turns the
 * packet's type name into a FieldKind, and the predicates and RangeOf then answer from that kind
 * alone. RangeOf is the base of the numeric tests: a kind is an integer exactly when it has a
 * range.
 */
#include "datapacket/field_kind.h"

#include <limits>

#include "text/case_fold.h"

namespace fumetra::datapacket {

FieldKind KindFromTypeName(std::string_view fieldType) {
  struct Name {
    std::string_view name;
    FieldKind kind;
  };
  static constexpr Name kNames[] = {
      {"i1", FieldKind::Int8},         {"i2", FieldKind::Int16},
      {"i4", FieldKind::Int32},        {"i8", FieldKind::Int64},
      {"ui1", FieldKind::UInt8},       {"ui2", FieldKind::UInt16},
      {"ui4", FieldKind::UInt32},      {"r8", FieldKind::Real},
      {"fixed", FieldKind::Fixed},     {"fixedFMT", FieldKind::Fixed},
      {"boolean", FieldKind::Boolean}, {"date", FieldKind::Date},
      {"time", FieldKind::Time},       {"dateTime", FieldKind::DateTime},
      {"SQLdateTime", FieldKind::DateTime},
      {"string", FieldKind::String},   {"string.uni", FieldKind::WideString},
      {"bin.hex", FieldKind::Binary},  {"nested", FieldKind::Nested},
  };
  // Letter case is ignored, so "I4" gives Int32. Several names may share a kind, as dateTime and
  // SQLdateTime do; an empty or unknown name matches no entry and falls through to Other.
  for (const Name& n : kNames) {
    if (text::EqualsIgnoreCase(n.name, fieldType)) return n.kind;
  }
  return FieldKind::Other;
}

bool IsIntegerKind(FieldKind kind) { return RangeOf(kind).has_value(); }

// Dates, times and booleans are neither numeric here nor text in IsTextKind, so the two tests are
// not opposites.
bool IsNumericKind(FieldKind kind) {
  return IsIntegerKind(kind) || kind == FieldKind::Real || kind == FieldKind::Fixed;
}

bool IsTextKind(FieldKind kind) {
  return kind == FieldKind::String || kind == FieldKind::WideString || kind == FieldKind::Binary ||
         kind == FieldKind::Other;
}

std::optional<IntegerRange> RangeOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int8: return IntegerRange{-128, 127};
    case FieldKind::Int16: return IntegerRange{-32768, 32767};
    case FieldKind::Int32: return IntegerRange{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    case FieldKind::Int64: return IntegerRange{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    case FieldKind::UInt8: return IntegerRange{0, 255};
    case FieldKind::UInt16: return IntegerRange{0, 65535};
    // The unsigned maximum exceeds int32_t, which the int64_t bounds can hold.
    case FieldKind::UInt32: return IntegerRange{0, 4294967295};
    default: return std::nullopt;
  }
}

}  // namespace fumetra::datapacket
