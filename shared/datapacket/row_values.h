#pragma once
// Several fields of every row of a packet, read in one pass over each row's values (looking each
// field up on its own walks the row's values once per field). Rows written by one writer hold their
// values in the same order, so a value is first compared with the field found at its place in the
// row before, and the fields are searched only when that differs.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datapacket/data_packet.h"

namespace fumetra::datapacket {

class RowValues {
 public:
  // Field indices of the packet; the packet must outlive this reader and stay unchanged.
  RowValues(const DataPacket& packet, const std::vector<size_t>& fields);

  // The values of the row's fields in the order given: the file's text, nullopt when null. Valid
  // until the next call. Throws std::out_of_range for a row outside the packet.
  const std::vector<std::optional<std::string_view>>& Read(size_t row);

 private:
  struct Place {
    int field = -1;     // index into the wanted fields, -1: a value of no wanted field
    std::string name;   // the value's name when it was of no wanted field
  };
  const PacketDocument& document_;
  std::vector<std::string> names_;  // row attribute of each wanted field
  std::vector<std::optional<std::string_view>> values_;
  std::vector<Place> places_;  // by position in the row, as last seen
};

}  // namespace fumetra::datapacket
