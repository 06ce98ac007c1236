/*
 * Edits and queries a packet directly on its XML tree, with PacketDocument holding the tree plus
 * indexed handles to its fields and rows. Structural changes must keep both sides in step: rows
 * are added or removed in the tree and in the handle list together, and a new field triggers a
 * full Bind. Typed setters check the indexes and the field's kind, then format the value and hand
 * it to StoreValue; typed getters parse the text that Value returns. Selection and ordering return
 * row indexes, which stay meaningful only until rows are deleted.
 */
#include "datapacket/data_packet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "datapacket/packet_document.h"
#include "datapacket/value_text.h"
#include "text/case_fold.h"
#include "text/encoding.h"

namespace fumetra::datapacket {
namespace {

// One row's value prepared once for sorting, so that comparisons do not parse or fold again. Only
// the members of the chosen KeyMode are filled; null stays true for a missing value.
struct SortKey {
  bool null = true;
  int64_t whole = 0;
  double real = 0;
  std::string folded;
  std::string_view raw;
};

enum class KeyMode { Integer, Real, Text };

template <typename T>
int ThreeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Gives a negative, zero or positive result. A null against a value yields 0 - 1 = -1, so the null
// comes first; two nulls yield 0.
int Compare(const SortKey& a, const SortKey& b, KeyMode mode) {
  if (a.null || b.null) return static_cast<int>(b.null) - static_cast<int>(a.null);
  switch (mode) {
    case KeyMode::Integer: return ThreeWay(a.whole, b.whole);
    case KeyMode::Real: return ThreeWay(a.real, b.real);
    case KeyMode::Text: break;
  }
  const int folded = ThreeWay(a.folded, b.folded);
  // Texts that differ only in case are ordered by their exact characters, so "ABC" comes before
  // "abc" whatever their file order. Only identical texts count as equal.
  return folded != 0 ? folded : ThreeWay(a.raw, b.raw);
}

}  // namespace

DataPacket::DataPacket() : doc_(PacketDocument::NewEmpty()) {}
DataPacket::DataPacket(std::unique_ptr<PacketDocument> document) : doc_(std::move(document)) {}
DataPacket::DataPacket(const DataPacket& other) : doc_(other.doc_->Clone()) {}
DataPacket& DataPacket::operator=(const DataPacket& other) {
  if (this != &other) doc_ = other.doc_->Clone();
  return *this;
}
DataPacket::DataPacket(DataPacket&& other) noexcept : doc_(std::move(other.doc_)) {
  // Every method dereferences doc_, so the moved-from packet gets a new empty document and can
  // still be used.
  other.doc_ = PacketDocument::NewEmpty();
}
DataPacket& DataPacket::operator=(DataPacket&& other) noexcept {
  // The old document goes to the source object and is released when that object is destroyed or
  // assigned again. Self-assignment changes nothing.
  std::swap(doc_, other.doc_);
  return *this;
}
DataPacket::~DataPacket() = default;

DataPacket DataPacket::EmptyCopy() const {
  DataPacket copy(*this);
  // The handles come from the copy's own tree, since cloning binds again; this packet's rows are
  // not touched. Removing a node invalidates its handle, so the list is cleared straight after.
  for (const pugi::xml_node row : copy.doc_->rows) copy.doc_->rowData.remove_child(row);
  copy.doc_->rows.clear();
  return copy;
}

const std::vector<FieldDef>& DataPacket::Fields() const { return doc_->fields; }

std::optional<size_t> DataPacket::FindField(std::string_view name) const {
  for (size_t i = 0; i < doc_->fields.size(); ++i) {
    if (text::EqualsIgnoreCase(doc_->fields[i].name, name)) return i;
  }
  return std::nullopt;
}

size_t DataPacket::FieldIndex(std::string_view name) const {
  if (const auto index = FindField(name)) return *index;
  throw DataPacketError("Campo não encontrado: " + std::string(name));
}

size_t DataPacket::AddField(std::string_view name, std::string_view fieldType, int64_t width) {
  if (name.empty()) throw DataPacketError("Campo sem nome no pacote de dados");
  if (FindField(name)) throw DataPacketError("Campo repetido: " + std::string(name));
  pugi::xml_node node = doc_->fieldsNode.append_child("FIELD");
  node.append_attribute("attrname") = std::string(name).c_str();
  node.append_attribute("fieldtype") = std::string(fieldType).c_str();
  if (width > 0) node.append_attribute("WIDTH") = static_cast<long long>(width);
  // Bind rebuilds the field list from the tree, so references into Fields() obtained earlier
  // become invalid. The new FIELD was appended last, which makes its index size() - 1.
  doc_->Bind();
  return doc_->fields.size() - 1;
}

size_t DataPacket::RowCount() const { return doc_->rows.size(); }

size_t DataPacket::AppendRow() {
  doc_->rows.push_back(doc_->rowData.append_child("ROW"));
  return doc_->rows.size() - 1;
}

void DataPacket::DeleteRow(size_t row) {
  CheckRow(row);
  // The node has to leave the tree while its handle is still in the list; erasing first would
  // shift another row into this position.
  doc_->rowData.remove_child(doc_->rows[row]);
  doc_->rows.erase(doc_->rows.begin() + static_cast<std::ptrdiff_t>(row));
}

void DataPacket::DeleteRows(std::vector<size_t> rows) {
  // All indexes are checked before anything is removed, so an index out of range throws with the
  // packet unchanged.
  for (const size_t row : rows) CheckRow(row);
  // Marking rows first makes the order and repetition of the request irrelevant and needs a single
  // pass. For five rows and a request of {3, 1, 1}, rows 0, 2 and 4 are kept and become 0, 1 and
  // 2.
  std::vector<bool> doomed(doc_->rows.size(), false);
  for (const size_t row : rows) doomed[row] = true;
  std::vector<pugi::xml_node> kept;
  kept.reserve(doc_->rows.size());
  for (size_t i = 0; i < doc_->rows.size(); ++i) {
    if (doomed[i]) {
      doc_->rowData.remove_child(doc_->rows[i]);
    } else {
      kept.push_back(doc_->rows[i]);
    }
  }
  doc_->rows.swap(kept);
}

std::optional<std::string_view> DataPacket::Value(size_t row, size_t field) const {
  CheckRow(row);
  CheckField(field);
  const pugi::xml_attribute a = doc_->rows[row].attribute(doc_->fields[field].attrName.c_str());
  if (!a) return std::nullopt;
  // The view points into the XML tree. It must not be used after this value is changed or its row
  // is deleted; Text gives an independent copy.
  return std::string_view(a.value());
}

std::string DataPacket::Text(size_t row, size_t field) const {
  return std::string(Value(row, field).value_or(std::string_view()));
}

std::optional<int64_t> DataPacket::Integer(size_t row, size_t field) const {
  const auto value = Value(row, field);
  return value ? ParseFileInteger(*value) : std::nullopt;
}

std::optional<double> DataPacket::Real(size_t row, size_t field) const {
  const auto value = Value(row, field);
  return value ? ParseFileReal(*value) : std::nullopt;
}

std::string DataPacket::DisplayText(size_t row, size_t field) const {
  return datapacket::DisplayText(doc_->fields[field].kind, Value(row, field));
}

void DataPacket::SetInteger(size_t row, size_t field, int64_t value) {
  CheckRow(row);
  CheckField(field);
  const FieldDef& def = doc_->fields[field];
  // Only integer kinds have a range: 256 in a ui1 field throws, because its maximum is 255. Real
  // and fixed fields have none and take any whole number; the remaining kinds are refused.
  if (const auto range = RangeOf(def.kind)) {
    if (value < range->min || value > range->max) {
      throw DataPacketError("Valor fora da faixa do campo " + def.name + ": " + FormatFileInteger(value));
    }
  } else if (def.kind != FieldKind::Real && def.kind != FieldKind::Fixed) {
    throw DataPacketError("Tipo incompatível com o campo " + def.name);
  }
  StoreValue(row, field, FormatFileInteger(value));
}

void DataPacket::SetReal(size_t row, size_t field, double value) {
  CheckRow(row);
  CheckField(field);
  const FieldDef& def = doc_->fields[field];
  if (def.kind != FieldKind::Real && def.kind != FieldKind::Fixed) {
    throw DataPacketError("Tipo incompatível com o campo " + def.name);
  }
  if (!std::isfinite(value)) {
    SetNull(row, field);
    return;
  }
  StoreValue(row, field, FormatFileReal(value));
}

void DataPacket::SetText(size_t row, size_t field, std::string_view value) {
  CheckRow(row);
  CheckField(field);
  const FieldDef& def = doc_->fields[field];
  if (IsNumericKind(def.kind)) throw DataPacketError("Tipo incompatível com o campo " + def.name);
  if (value.empty()) {
    SetNull(row, field);
    return;
  }
  std::optional<std::string> cleaned = CleanXmlText(value);
  const std::string text = cleaned ? std::move(*cleaned) : std::string(value);
  // The width is measured on the cleaned text, which is what gets stored, not on the caller's
  // value.
  WidenFor(field, text);
  StoreValue(row, field, text);
}

void DataPacket::SetNull(size_t row, size_t field) {
  CheckRow(row);
  CheckField(field);
  doc_->rows[row].remove_attribute(doc_->fields[field].attrName.c_str());
}

std::vector<size_t> DataPacket::RowsWhere(size_t field, std::string_view value) const {
  CheckField(field);
  const FieldKind kind = doc_->fields[field].kind;
  std::vector<size_t> found;
  if (IsIntegerKind(kind)) {
    // Text that is not a whole number cannot equal any value of an integer field, so the result is
    // empty rather than an error.
    if (const auto wanted = ParseFileInteger(value)) return RowsWhere(field, *wanted);
    return found;
  }
  if (IsNumericKind(kind)) {
    const auto wanted = ParseFileReal(value);
    if (!wanted) return found;
    for (size_t row = 0; row < RowCount(); ++row) {
      // wanted holds a number here, so a row whose value is null or does not parse compares
      // unequal.
      if (Real(row, field) == wanted) found.push_back(row);
    }
    return found;
  }
  for (size_t row = 0; row < RowCount(); ++row) {
    if (Value(row, field) == value) found.push_back(row);
  }
  return found;
}

std::vector<size_t> DataPacket::RowsWhere(size_t field, int64_t value) const {
  CheckField(field);
  const FieldKind kind = doc_->fields[field].kind;
  // In a non-numeric field the number is compared as text, so 7 finds "7" but not "07". The
  // temporary string lives until the call returns.
  if (!IsNumericKind(kind)) return RowsWhere(field, std::string_view(FormatFileInteger(value)));
  std::vector<size_t> found;
  for (size_t row = 0; row < RowCount(); ++row) {
    const bool equal = IsIntegerKind(kind) ? Integer(row, field) == value
                                           : Real(row, field) == static_cast<double>(value);
    if (equal) found.push_back(row);
  }
  return found;
}

std::vector<size_t> DataPacket::OrderedBy(size_t field, bool descending) const {
  CheckField(field);
  const FieldKind kind = doc_->fields[field].kind;
  const KeyMode mode = IsIntegerKind(kind) ? KeyMode::Integer : (IsNumericKind(kind) ? KeyMode::Real : KeyMode::Text);
  std::vector<SortKey> keys(RowCount());
  for (size_t row = 0; row < keys.size(); ++row) {
    SortKey& key = keys[row];
    const auto value = Value(row, field);
    if (!value) continue;
    if (mode == KeyMode::Integer) {
      const auto v = ParseFileInteger(*value);
      // A value that does not parse as a number is sorted together with the nulls.
      key.null = !v;
      key.whole = v.value_or(0);
    } else if (mode == KeyMode::Real) {
      const auto v = ParseFileReal(*value);
      key.null = !v;
      key.real = v.value_or(0);
    } else {
      key.null = false;
      key.folded = text::FoldCase(*value);
      // The view stays valid because nothing changes the document while the keys are in use.
      key.raw = *value;
    }
  }
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    // Descending order swaps the operands instead of reversing the result, so equal rows still
    // keep file order. It also moves nulls to the end.
    return descending ? Compare(keys[b], keys[a], mode) < 0 : Compare(keys[a], keys[b], mode) < 0;
  });
  return order;
}

void DataPacket::CheckRow(size_t row) const {
  if (row >= doc_->rows.size()) throw std::out_of_range("data packet row index");
}

void DataPacket::CheckField(size_t field) const {
  if (field >= doc_->fields.size()) throw std::out_of_range("data packet field index");
}

void DataPacket::StoreValue(size_t row, size_t field, const std::string& text) {
  pugi::xml_node node = doc_->rows[row];
  const std::vector<FieldDef>& fields = doc_->fields;
  const char* name = fields[field].attrName.c_str();
  // An existing attribute is overwritten where it stands. Otherwise the new one goes before the
  // first later field present in the row: with fields A, B, C and a row holding A and C, B is
  // inserted before C.
  if (pugi::xml_attribute a = node.attribute(name)) {
    a.set_value(text.c_str());
    return;
  }
  // Attributes stand in field order, as every writer of packets puts them.
  for (size_t next = field + 1; next < fields.size(); ++next) {
    if (const pugi::xml_attribute later = node.attribute(fields[next].attrName.c_str())) {
      node.insert_attribute_before(name, later).set_value(text.c_str());
      return;
    }
  }
  node.append_attribute(name).set_value(text.c_str());
}

void DataPacket::WidenFor(size_t field, std::string_view value) {
  FieldDef& def = doc_->fields[field];
  // A width of 0 means that none was declared, so there is nothing to widen.
  if (def.width <= 0 || (def.kind != FieldKind::String && def.kind != FieldKind::WideString)) return;
  const auto units = static_cast<int64_t>(text::Utf16Length(value));
  // Width counts UTF-16 units, doubled for wide strings, not UTF-8 bytes. Seven units need 14 in a
  // WideString field, so a width of 10 grows to 14; in a String field they need 7 and 10 stays.
  const int64_t needed = def.kind == FieldKind::WideString ? 2 * units : units;
  if (needed <= def.width) return;
  // The definition and its FIELD node are updated together, because a later Bind reads the width
  // back from the node.
  def.width = needed;
  pugi::xml_node node = doc_->fieldNodes[field];
  pugi::xml_attribute width = AttributeNamed(node, "WIDTH");
  if (!width) width = node.append_attribute("WIDTH");
  width.set_value(static_cast<long long>(needed));
}

}  // namespace fumetra::datapacket
