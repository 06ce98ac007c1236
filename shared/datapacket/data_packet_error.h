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

// A save whose new file stands under its name, though the folder could not be flushed to disk
// after the rename: the file is written, but a crash before the system flushes the folder by
// itself may bring the old one back. Whoever saved may go on, and should say so.
class DataPacketNotFlushed : public DataPacketError {
 public:
  using DataPacketError::DataPacketError;
};

}  // namespace fumetra::datapacket
