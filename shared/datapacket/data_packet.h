#pragma once
// An XML data packet (DATAPACKET / METADATA / FIELDS / FIELD and ROWDATA / ROW) held in memory:
// the field definitions and the current rows. Each value is an attribute of its row named after
// the field; a null value is a missing attribute. Values are kept as the file's text, so a packet
// read and written back keeps every value's notation; typed access converts without the C locale.
//
// Rows are numbered 0..RowCount()-1 in file order; appending and deleting renumber the rows that
// follow. Errors in the packet's use (an unknown field name, a value that the field's type cannot
// hold) throw DataPacketError; a row or field index out of range throws std::out_of_range.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datapacket/data_packet_error.h"
#include "datapacket/field_kind.h"

namespace fumetra::datapacket {

struct FieldDef {
  std::string name;      // the field's name (the packet's fieldname, else its attrname)
  std::string attrName;  // the row attribute that holds the field's value
  std::string typeName;  // fieldtype as the packet writes it
  std::string subtype;   // SUBTYPE, "" when absent
  int64_t width = 0;     // WIDTH, 0 when absent
  FieldKind kind = FieldKind::Other;
};

struct PacketDocument;

class DataPacket {
 public:
  // A packet with no fields and no rows; AddField builds its definitions.
  DataPacket();
  explicit DataPacket(std::unique_ptr<PacketDocument> document);
  DataPacket(const DataPacket& other);
  DataPacket& operator=(const DataPacket& other);
  DataPacket(DataPacket&& other) noexcept;
  DataPacket& operator=(DataPacket&& other) noexcept;
  ~DataPacket();

  // The same field definitions and no rows: a fresh copy of an empty template.
  DataPacket EmptyCopy() const;

  // --- fields
  const std::vector<FieldDef>& Fields() const;
  // Field names are matched without regard to case.
  std::optional<size_t> FindField(std::string_view name) const;
  size_t FieldIndex(std::string_view name) const;  // throws "Campo não encontrado: <name>"
  // Appends a field definition; width is WIDTH in the packet's units (0: none).
  size_t AddField(std::string_view name, std::string_view fieldType, int64_t width = 0);

  // --- rows
  size_t RowCount() const;
  size_t AppendRow();  // every value null; returns its index
  void DeleteRow(size_t row);
  void DeleteRows(std::vector<size_t> rows);  // any order; duplicates ignored

  // --- values
  std::optional<std::string_view> Value(size_t row, size_t field) const;  // the file text; nullopt when null
  std::string Text(size_t row, size_t field) const;                       // "" when null
  std::optional<int64_t> Integer(size_t row, size_t field) const;         // nullopt: null or not a whole number
  std::optional<double> Real(size_t row, size_t field) const;             // nullopt: null or not a number
  // The text the station shows: integers in decimal, reals in the general format with a decimal
  // comma, dates as dd/mm/yyyy, null as "".
  std::string DisplayText(size_t row, size_t field) const;

  // Integer fields take whole numbers within their range; r8 and fixed fields take whole numbers
  // and reals. A real that is not finite cannot be written in a packet and is stored as null.
  void SetInteger(size_t row, size_t field, int64_t value);
  void SetReal(size_t row, size_t field, double value);
  // Any field but the numeric ones; an empty text is stored as null. Characters that XML cannot
  // carry become U+FFFD. A string field whose WIDTH is too small for the text is widened, so that
  // any reader of the packet loads the whole text.
  void SetText(size_t row, size_t field, std::string_view value);
  void SetNull(size_t row, size_t field);

  // --- selection
  // Rows whose value equals the given one: numerically for integer, r8 and fixed fields (so "2.5"
  // and "2.50" are equal), as exact text for the others. Null matches nothing.
  std::vector<size_t> RowsWhere(size_t field, std::string_view value) const;
  std::vector<size_t> RowsWhere(size_t field, int64_t value) const;
  // Row indices ordered by the field: numbers numerically, texts without regard to case; nulls
  // first; equal values keep file order.
  std::vector<size_t> OrderedBy(size_t field, bool descending = false) const;

  // For the reader and writer of this layer.
  const PacketDocument& Document() const { return *doc_; }

 private:
  void CheckRow(size_t row) const;
  void CheckField(size_t field) const;
  void StoreValue(size_t row, size_t field, const std::string& text);
  void WidenFor(size_t field, std::string_view value);

  std::unique_ptr<PacketDocument> doc_;
};

}  // namespace fumetra::datapacket
