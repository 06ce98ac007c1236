#include "datapacket/packet_reader.h"

#include <pugixml.hpp>

#include <vector>

#include "datapacket/character_references.h"
#include "datapacket/packet_document.h"
#include "datapacket/packet_text_scan.h"
#include "datapacket/value_text.h"
#include "datapacket/xml_encoding.h"
#include "fs/file_io.h"
#include "paths/path_resolver.h"

namespace fumetra::datapacket {
namespace {

// Row states of a change log (bit flags).
constexpr int64_t kRowOriginal = 1;
constexpr int64_t kRowDeleted = 2;
constexpr int64_t kRowModified = 8;

void RenameAttribute(pugi::xml_node node, std::string_view anyCase, const char* canonical) {
  if (pugi::xml_attribute a = AttributeNamed(node, anyCase)) a.set_name(canonical);
}

// Field attributes get the standard spelling, so that the packet is written back in it.
void NormaliseFields(pugi::xml_node fields) {
  for (pugi::xml_node f = fields.first_child(); f; f = f.next_sibling()) {
    if (f.type() != pugi::node_element || !NameIs(f.name(), "FIELD")) continue;
    RenameAttribute(f, "attrname", "attrname");
    RenameAttribute(f, "fieldname", "fieldname");
    RenameAttribute(f, "fieldtype", "fieldtype");
    RenameAttribute(f, "WIDTH", "WIDTH");
    RenameAttribute(f, "SUBTYPE", "SUBTYPE");
  }
}

// The packet is kept without a change log: its parameters that describe one go.
void DropChangeLogParams(pugi::xml_node metadata) {
  pugi::xml_node params = ChildNamed(metadata, "PARAMS");
  for (const std::string_view name : {"CHANGE_LOG", "DATASET_DELTA"}) {
    if (const pugi::xml_attribute a = AttributeNamed(params, name)) params.remove_attribute(a);
  }
}

// Every attribute value and text of the tree as XML can carry it, so that whatever is read can be
// written back as a well-formed packet (and as UTF-8).
class TextCleaner : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& node) override {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
      if (auto cleaned = CleanXmlText(a.value())) a.set_value(cleaned->c_str());
    }
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      if (auto cleaned = CleanXmlText(node.value())) node.set_value(cleaned->c_str());
    }
    return true;
  }
};

void KeepCurrentRows(pugi::xml_node rowData) {
  std::vector<pugi::xml_node> skipped;
  pugi::xml_node original;  // the original image just before, if any
  for (pugi::xml_node row = rowData.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element || !NameIs(row.name(), "ROW")) continue;
    const pugi::xml_attribute stateAttr = AttributeNamed(row, "RowState");
    const int64_t state = stateAttr ? ParseFileInteger(stateAttr.value()).value_or(0) : 0;
    // The first state counts; every other one goes too (a row may carry it twice, or in two
    // spellings), so that the row is not written back with another state than it was read with.
    while (const pugi::xml_attribute a = AttributeNamed(row, "RowState")) row.remove_attribute(a);
    if (state & (kRowOriginal | kRowDeleted)) {
      skipped.push_back(row);
      original = (state & kRowOriginal) ? row : pugi::xml_node();
      continue;
    }
    if ((state & kRowModified) && original) {
      for (pugi::xml_attribute a = original.first_attribute(); a; a = a.next_attribute()) {
        if (!row.attribute(a.name())) row.append_attribute(a.name()).set_value(a.value());
      }
    }
    original = pugi::xml_node();
  }
  for (const pugi::xml_node row : skipped) rowData.remove_child(row);
}

}  // namespace

DataPacket ParseDataPacket(std::string bytes) {
  auto doc = std::make_unique<PacketDocument>();
  pugi::xml_parse_result parsed;
  constexpr unsigned kFlags = pugi::parse_default;
  // The parser decodes what it reads in the tree only: checks of the whole text come before it.
  PacketTextScan scan;
  scan.onlyXmlCharacters = false;
  scan.mayHoldRowState = true;
  if (IsWideXml(bytes)) {
    parsed = doc->xml.load_buffer(bytes.data(), bytes.size(), kFlags, pugi::encoding_auto);
  } else {
    // UTF-8 as it stands is parsed in place, without a copy; other text is converted first.
    scan = ScanPacketText(bytes);
    if (UsedAsItStands(bytes, scan.utf8)) {
      doc->inPlaceText = std::move(bytes);
    } else {
      doc->inPlaceText = XmlTextToUtf8(bytes);
      scan = ScanPacketText(doc->inPlaceText);
    }
    // The replacement references are plain text: the scan still holds.
    if (std::optional<std::string> replaced = ReplaceInvalidCharacterReferences(doc->inPlaceText)) {
      doc->inPlaceText = std::move(*replaced);
    }
    parsed = doc->xml.load_buffer_inplace(doc->inPlaceText.data(), doc->inPlaceText.size(), kFlags, pugi::encoding_utf8);
  }
  if (!parsed) {
    throw DataPacketError(std::string("XML inválido (") + parsed.description() + " na posição " +
                          std::to_string(parsed.offset) + ")");
  }
  const pugi::xml_node root = doc->xml.document_element();
  if (!root || !NameIs(root.name(), "DATAPACKET")) throw DataPacketError("Não é um pacote de dados XML");
  const pugi::xml_node metadata = ChildNamed(root, "METADATA");
  NormaliseFields(ChildNamed(metadata, "FIELDS"));
  DropChangeLogParams(metadata);
  if (scan.mayHoldRowState) KeepCurrentRows(ChildNamed(root, "ROWDATA"));
  // Values are cleaned one by one only when the text held something to clean.
  if (!scan.onlyXmlCharacters) {
    TextCleaner cleaner;
    doc->xml.traverse(cleaner);
  }
  doc->Bind();
  return DataPacket(std::move(doc));
}

DataPacket LoadDataPacket(const std::string& path) {
  const std::string native = paths::Resolve(path);
  std::optional<std::string> bytes = fs::ReadWholeFile(native);
  if (!bytes) {
    if (!fs::FileExists(native)) throw DataPacketError("Arquivo não encontrado: " + path);
    throw DataPacketError("Não foi possível ler o arquivo: " + path);
  }
  try {
    return ParseDataPacket(std::move(*bytes));
  } catch (const DataPacketError& e) {
    throw DataPacketError(std::string(e.what()) + ": " + path);
  }
}

}  // namespace fumetra::datapacket
