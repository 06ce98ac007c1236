#pragma once
// One pass over a data packet's text before it is parsed in place (the parser writes into the
// text, and a large index is looked at only once): whether it is UTF-8, whether it holds anything
// its values must be cleaned of, and whether any row can carry a change-log state.
#include <string_view>

namespace fumetra::datapacket {

struct PacketTextScan {
  bool utf8 = true;               // valid UTF-8 (when not, the scan stopped: the others answer "maybe")
  bool onlyXmlCharacters = true;  // no character that CleanXmlText replaces
  bool mayHoldRowState = false;   // "RowState" occurs in some letter case
};

PacketTextScan ScanPacketText(std::string_view text);

}  // namespace fumetra::datapacket
