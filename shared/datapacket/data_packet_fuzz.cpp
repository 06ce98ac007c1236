// Fuzz target of the data packets (the result files) and their records' integrity code: any bytes
// as a result file. A file that is not a data packet is refused with DataPacketError; one that
// loads is read the way the station reads it (values, typed values, display texts, selection by
// code, order, the integrity code of every record), and then checked:
// - a record stamped with its code verifies, whatever its values;
// - the packet written and read back holds the same fields and the same values.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "integrity/record_ck.h"
#include "fuzz_support.h"

namespace {

using fumetra::fuzzing::Check;

using fumetra::datapacket::DataPacket;
using fumetra::datapacket::DataPacketError;

constexpr size_t kMaxRows = 64;

uint16_t FixedSalt() { return 0x5A3C; }

void ReadAsTheStationDoes(const DataPacket& packet) {
  const size_t rows = std::min(packet.RowCount(), kMaxRows);
  for (size_t row = 0; row < rows; ++row) {
    for (size_t field = 0; field < packet.Fields().size(); ++field) {
      packet.Value(row, field);
      packet.Integer(row, field);
      packet.Real(row, field);
      packet.DisplayText(row, field);
    }
    fumetra::integrity::VerificaCKFields(packet, row);
  }
  if (const auto cod = packet.FindField("cod")) {
    packet.RowsWhere(*cod, int64_t{1});
    packet.RowsWhere(*cod, "1");
    packet.OrderedBy(*cod, true);
  }
}

void StampedRecordVerifies(const DataPacket& packet) {
  const auto check = packet.FindField("CK");
  if (!check || packet.RowCount() == 0) return;
  DataPacket stamped = packet;
  try {
    stamped.SetText(0, *check, fumetra::integrity::ComputeCKFields(stamped, 0, FixedSalt));
  } catch (const DataPacketError&) {
    return;  // a CK field of a type that cannot hold the code
  }
  Check(fumetra::integrity::VerificaCKFields(stamped, 0));
}

void RoundTrip(const DataPacket& packet) {
  const DataPacket reread = fumetra::datapacket::ParseDataPacket(fumetra::datapacket::ToXml(packet));
  Check(reread.Fields().size() == packet.Fields().size());
  for (size_t field = 0; field < packet.Fields().size(); ++field) {
    const auto& a = packet.Fields()[field];
    const auto& b = reread.Fields()[field];
    Check(a.name == b.name && a.typeName == b.typeName && a.subtype == b.subtype && a.width == b.width);
  }
  Check(reread.RowCount() == packet.RowCount());
  const size_t rows = std::min(packet.RowCount(), kMaxRows);
  for (size_t row = 0; row < rows; ++row) {
    for (size_t field = 0; field < packet.Fields().size(); ++field) {
      Check(reread.Value(row, field) == packet.Value(row, field));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DataPacket packet;
  try {
    packet = fumetra::datapacket::ParseDataPacket(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const DataPacketError&) {
    return 0;
  }
  ReadAsTheStationDoes(packet);
  StampedRecordVerifies(packet);
  RoundTrip(packet);
  return 0;
}
