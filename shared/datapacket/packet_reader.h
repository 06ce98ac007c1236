#pragma once
// Reading XML data packets. Any packet of the standard format loads: every field type (unknown
// ones are kept as text), WIDTH and SUBTYPE in either letter case, strings longer than their
// WIDTH kept whole. A packet saved with its change log loads as its current rows: original images
// and deleted rows are skipped, and a modified row takes the values it does not repeat from the
// original image before it. What is read is always text XML can carry, in UTF-8: a reference to
// a character it cannot carry, and any such character, reads as U+FFFD. A packet with two fields of
// one name (in any letter case) is refused.
#include <string>
#include <string_view>

#include "datapacket/data_packet.h"

namespace fumetra::datapacket {

// Throws DataPacketError when the bytes are not a well-formed data packet. The packet keeps the
// bytes: text that already is UTF-8 is parsed in place, without a copy.
DataPacket ParseDataPacket(std::string bytes);

// A stored path with '\' separators is resolved without regard to case. Throws DataPacketError:
// "Arquivo não encontrado: <path>" when there is no such file, else the parse error and the path.
DataPacket LoadDataPacket(const std::string& path);

}  // namespace fumetra::datapacket
