#pragma once
// The one error of the data-packet layer: a result file that is missing, unreadable, not a data
// packet, or a field or value that the packet's definitions do not allow. The message is the text
// the station logs or shows.
#include <stdexcept>
#include <string>

namespace fumetra::datapacket {

class DataPacketError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace fumetra::datapacket
