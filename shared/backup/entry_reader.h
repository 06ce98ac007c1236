#pragma once
// Reads the entries of an archive one after another with one zlib stream for all of them (libzip's
// own reader sets up a new one, with its 32 KiB window, for every entry), and checks each entry's
// data once, as it is read: its size and its CRC against the central directory. Stored and
// deflated entries are read this way; any other method through libzip's own reader.
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fumetra::backup {

class EntryReader {
 public:
  explicit EntryReader(zip_t* zip);
  ~EntryReader();
  EntryReader(const EntryReader&) = delete;
  EntryReader& operator=(const EntryReader&) = delete;

  // What the central directory says of an entry: its size and CRC (known false when the archive
  // does not give both).
  struct Facts {
    bool known = false;
    zip_uint64_t size = 0;
    uint32_t crc = 0;
  };
  Facts Stat(zip_uint64_t index);

  // Hands the entry's data to `write` piece by piece (false from it stops with false) and gives
  // its stored modification time (0 when it has none). Throws the text of what is wrong with the
  // entry (std::runtime_error) when its data is damaged.
  bool Read(zip_uint64_t index, const std::function<bool(std::string_view)>& write, time_t* mtime);

 private:
  zip_t* zip_;
  z_stream stream_{};
  std::vector<char> input_, output_;
};

}  // namespace fumetra::backup
