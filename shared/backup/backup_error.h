#pragma once
// The one error of backup and restore: an archive that cannot be written, read or trusted. The
// message is the text the station logs or shows.
#include <stdexcept>

namespace fumetra::backup {

class BackupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace fumetra::backup
