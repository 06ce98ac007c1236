/*
 * Computes, stamps and verifies the code kept in a record's own check field. The functions that
 * take a path load the packet, find the row by its code and then work as those for an open packet
 * do. Both stamping and verifying build the text with RecordText, so a change there makes codes
 * already stored fail.
 */
#include "integrity/record_ck.h"

#include <optional>

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "integrity/integrity_code.h"

namespace fumetra::integrity {
namespace {

using datapacket::DataPacket;
using datapacket::DataPacketError;

constexpr std::string_view kCodeField = "cod";
constexpr std::string_view kCheckField = "CK";

std::optional<size_t> RecordOf(const DataPacket& packet, int64_t code) {
  const std::vector<size_t> rows = packet.RowsWhere(packet.FieldIndex(kCodeField), code);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

}  // namespace

std::string RecordText(const DataPacket& packet, size_t row) {
  const std::optional<size_t> check = packet.FindField(kCheckField);
  std::string text;
  for (size_t field = 0; field < packet.Fields().size(); ++field) {
    // Without a check field the optional is empty and differs from every index, so all fields are
    // joined.
    if (field != check) text += packet.DisplayText(row, field);
  }
  return text;
}

std::string ComputeCKFields(const DataPacket& packet, size_t row, SaltSource salt) {
  return EncodeCK(CheckValue(RecordText(packet, row)), salt ? salt() : NewSalt());
}

std::string ComputeCK(const std::string& path, int64_t code, SaltSource salt) {
  const DataPacket packet = datapacket::LoadDataPacket(path);
  const std::optional<size_t> row = RecordOf(packet, code);
  // An empty text sums to 0, so the result is a valid code for check value 0, not an error.
  const std::string text = row ? RecordText(packet, *row) : std::string();
  return EncodeCK(CheckValue(text), salt ? salt() : NewSalt());
}

void GravaCK(const std::string& path, int64_t code, SaltSource salt) {
  DataPacket packet = datapacket::LoadDataPacket(path);
  // Looked up before the record, so a file without this field throws before anything is changed or
  // saved.
  const size_t check = packet.FieldIndex(kCheckField);
  const std::optional<size_t> row = RecordOf(packet, code);
  if (!row) throw DataPacketError("Registro não encontrado: cod = " + std::to_string(code) + ": " + path);
  // The old code is left out of the text, so stamping a record again needs no clearing first.
  packet.SetText(*row, check, ComputeCKFields(packet, *row, salt));
  datapacket::SaveDataPacket(packet, path);
}

bool VerificaCKFields(const DataPacket& packet, size_t row) {
  const std::optional<size_t> check = packet.FindField(kCheckField);
  if (!check) return false;
  const std::string stored = packet.Text(row, *check);
  // DecodificaCK turns an empty code into 0, which would match a record whose text is empty; an
  // unstamped record must fail instead.
  if (stored.empty()) return false;
  const std::optional<uint16_t> decoded = DecodificaCK(stored);
  return decoded && *decoded == CheckValue(RecordText(packet, row));
}

bool VerificaCK(const std::string& path, int64_t code) {
  const DataPacket packet = datapacket::LoadDataPacket(path);
  const std::optional<size_t> row = RecordOf(packet, code);
  return row && VerificaCKFields(packet, *row);
}

}  // namespace fumetra::integrity
