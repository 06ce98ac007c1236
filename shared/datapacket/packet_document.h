#pragma once
// The XML tree behind a DataPacket, shared by the packet, its reader and its writer (this folder
// only). After Bind() the tree holds exactly the packet: current rows only, no change log.
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datapacket/data_packet.h"

namespace fumetra::datapacket {

struct PacketDocument {
  // The file's text when the tree was parsed in place: the tree's names and values point into it,
  // so it is declared before the tree and outlives it.
  std::string inPlaceText;
  pugi::xml_document xml;
  pugi::xml_node root;        // DATAPACKET
  pugi::xml_node fieldsNode;  // METADATA/FIELDS
  pugi::xml_node rowData;     // ROWDATA
  std::vector<FieldDef> fields;
  std::vector<pugi::xml_node> fieldNodes;
  std::vector<pugi::xml_node> rows;

  // Finds the packet's elements (any letter case) and reads the fields and rows from the tree.
  // Throws DataPacketError when the tree is not a data packet.
  void Bind();
  std::unique_ptr<PacketDocument> Clone() const;
  static std::unique_ptr<PacketDocument> NewEmpty();
};

bool NameIs(const char* name, std::string_view expected);  // without regard to case; expected is ASCII
pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view name);
pugi::xml_attribute AttributeNamed(pugi::xml_node node, std::string_view name);

}  // namespace fumetra::datapacket
