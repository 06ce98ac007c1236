#pragma once
// Writing XML data packets: UTF-8 with the encoding declared, one element a line, the current
// rows only (no change log). CR, LF and TAB inside values are written as character references, so
// that they survive a round trip through any XML reader. The bytes written are always UTF-8. Files are replaced atomically: a
// temporary file in the same folder, flushed, then renamed over the old one.
#include <string>

#include "datapacket/data_packet.h"
#include "fs/file_io.h"

namespace fumetra::datapacket {

std::string ToXml(const DataPacket& packet);

// A stored path with '\' separators is resolved without regard to case; the folder must exist.
// Throws DataPacketError "Não foi possível gravar o arquivo: <path>" and leaves the old file; throws
// DataPacketNotFlushed when the new file is in place and only the folder's flush failed.
void SaveDataPacket(const DataPacket& packet, const std::string& path,
                    fs::Durability durability = fs::Durability::Synced);

// Writes the template's field definitions, without rows, as the target file.
void CopyEmptyTemplate(const std::string& templatePath, const std::string& targetPath);

}  // namespace fumetra::datapacket
