/*
 * Locates the parts of a packet in its XML tree and indexes them for DataPacket. Bind is the
 * central step: it checks the root, finds the field and row containers, then rebuilds the lists of
 * definitions and node handles. Clone and NewEmpty both prepare a tree first and call Bind last,
 * since the handles mean nothing until they refer to that tree. Element and attribute names are
 * matched without regard to ASCII case.
 */
#include "datapacket/packet_document.h"

#include <string>
#include <unordered_set>

#include "datapacket/value_text.h"
#include "text/case_fold.h"

namespace fumetra::datapacket {
namespace {

// A missing attribute reads as an empty string, so an absent attrname is refused just like an
// empty one. Without fieldname the field takes its attrname as name, and a WIDTH that is not a
// whole number becomes 0.
FieldDef ReadField(pugi::xml_node node) {
  FieldDef def;
  def.attrName = AttributeNamed(node, "attrname").value();
  if (def.attrName.empty()) throw DataPacketError("Campo sem nome no pacote de dados");
  const pugi::xml_attribute fieldName = AttributeNamed(node, "fieldname");
  def.name = fieldName ? fieldName.value() : def.attrName;
  def.typeName = AttributeNamed(node, "fieldtype").value();
  def.subtype = AttributeNamed(node, "SUBTYPE").value();
  def.width = ParseFileInteger(AttributeNamed(node, "WIDTH").value()).value_or(0);
  def.kind = KindFromTypeName(def.typeName);
  return def;
}

// Two fields of one name (in any letter case) would make every lookup by name ambiguous: a value
// written to one and read from the other, an integrity code that can never verify.
void RefuseRepeatedFields(const std::vector<FieldDef>& fields) {
  // The two sets are separate because a field's name can differ from its attribute: one field's
  // name may equal another's attrname, but neither list may repeat an entry.
  std::unordered_set<std::string> names;
  std::unordered_set<std::string> attrNames;
  for (const FieldDef& f : fields) {
    if (!names.insert(text::FoldCase(f.name)).second || !attrNames.insert(text::FoldCase(f.attrName)).second) {
      throw DataPacketError("Campo repetido no pacote de dados: " + f.name);
    }
  }
}

}  // namespace

bool NameIs(const char* name, std::string_view expected) {
  // The names this layer looks for are ASCII, and only the same ASCII letters in another case fold
  // to them: compared in place, since every row's attributes are looked through.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (const char e : expected) {
    // Returning at the terminator keeps the loop from reading past the end of a shorter name.
    const char c = *name++;
    if (c == '\0' || lower(c) != lower(e)) return false;
  }
  // A longer name must fail too: "ROWDATA" matches "ROW" for three letters, but then 'D' is found
  // instead of the end.
  return *name == '\0';
}

pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && NameIs(child.name(), name)) return child;
  }
  return {};
}

pugi::xml_attribute AttributeNamed(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    if (NameIs(a.name(), name)) return a;
  }
  return {};
}

void PacketDocument::Bind() {
  root = xml.document_element();
  if (!root || !NameIs(root.name(), "DATAPACKET")) throw DataPacketError("Não é um pacote de dados XML");
  // A missing METADATA gives a null node whose search also finds nothing, so both absences reach
  // the same error.
  fieldsNode = ChildNamed(ChildNamed(root, "METADATA"), "FIELDS");
  if (!fieldsNode) throw DataPacketError("Pacote de dados sem definição de campos");
  rowData = ChildNamed(root, "ROWDATA");
  // A packet without ROWDATA loads with zero rows, and the new element gives appended rows a
  // parent.
  if (!rowData) rowData = root.append_child("ROWDATA");

  // Bind runs again after a field is added, so the old entries must go first or they would be
  // listed twice.
  fields.clear();
  fieldNodes.clear();
  for (pugi::xml_node f = fieldsNode.first_child(); f; f = f.next_sibling()) {
    if (f.type() != pugi::node_element || !NameIs(f.name(), "FIELD")) continue;
    fields.push_back(ReadField(f));
    fieldNodes.push_back(f);
  }
  RefuseRepeatedFields(fields);
  rows.clear();
  for (pugi::xml_node r = rowData.first_child(); r; r = r.next_sibling()) {
    if (r.type() == pugi::node_element && NameIs(r.name(), "ROW")) rows.push_back(r);
  }
}

std::unique_ptr<PacketDocument> PacketDocument::Clone() const {
  auto copy = std::make_unique<PacketDocument>();
  copy->xml.reset(xml);
  // Copied handles would still point into the source tree, so the clone finds its own.
  copy->Bind();
  return copy;
}

std::unique_ptr<PacketDocument> PacketDocument::NewEmpty() {
  auto doc = std::make_unique<PacketDocument>();
  pugi::xml_node root = doc->xml.append_child("DATAPACKET");
  root.append_attribute("Version") = "2.0";
  // Bind throws without a FIELDS element, even when it has no children.
  root.append_child("METADATA").append_child("FIELDS");
  root.append_child("ROWDATA");
  doc->Bind();
  return doc;
}

}  // namespace fumetra::datapacket
