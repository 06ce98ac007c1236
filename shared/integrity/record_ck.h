#pragma once
// The integrity code of the records of result files. A record is addressed by its file and its
// code: the first row whose field `cod` equals the code. Its record text is the display text of
// every field but `CK`, in field order, without separators; numbers show with the station's own
// format (decimal comma), never the machine's locale, so a code verifies on any machine.
//
// A missing file throws DataPacketError "Arquivo não encontrado: <path>"; a file without `cod`
// (or without `CK` when writing) throws the packet's "Campo não encontrado" error.
#include <cstdint>
#include <string>

#include "datapacket/data_packet.h"

namespace fumetra::integrity {

using SaltSource = uint16_t (*)();

std::string RecordText(const datapacket::DataPacket& packet, size_t row);

// The code of a record that is already open (its current values count, edits included).
std::string ComputeCKFields(const datapacket::DataPacket& packet, size_t row, SaltSource salt = nullptr);
// The code of the record as it lies in the file (its stored `CK` ignored). A code that selects no
// record gives the code of an empty record text.
std::string ComputeCK(const std::string& path, int64_t code, SaltSource salt = nullptr);

// Stamps the record's `CK` and saves the file atomically. Throws DataPacketError when the code
// selects no record ("Registro não encontrado"), rather than adding a record that holds only a code.
void GravaCK(const std::string& path, int64_t code, SaltSource salt = nullptr);

// True when the record's stored `CK` is a well-formed code of its record text. An empty, malformed
// or wrong-length `CK`, or a code that selects no record, gives false.
bool VerificaCKFields(const datapacket::DataPacket& packet, size_t row);
bool VerificaCK(const std::string& path, int64_t code);

}  // namespace fumetra::integrity
