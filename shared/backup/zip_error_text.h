#pragma once
// The text of a libzip error code (from zip_open), for the station's messages.
#include <zip.h>

#include <string>

namespace fumetra::backup {

inline std::string ZipErrorText(int code) {
  zip_error_t error;
  ::zip_error_init_with_code(&error, code);
  std::string text = ::zip_error_strerror(&error);
  ::zip_error_fini(&error);
  return text;
}

}  // namespace fumetra::backup
