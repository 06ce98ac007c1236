#pragma once
// The bench's line format as the emulator reads and writes it, written from the protocol
// description alone (the station's driver has its own code): a command byte, a flag byte, a
// little-endian 16-bit word count, that many little-endian 16-bit words, and a 16-bit trailer
// holding the sum of all bytes before it.
#include <cstdint>
#include <optional>
#include <vector>

namespace fumetra::tools::k7emu {

struct WireMessage {
  uint8_t command = 0;
  uint8_t flag = 0;
  std::vector<uint16_t> words;
  bool trailerOk = true;  // set when parsed
};

// The bytes of a message; trailerOffset is added to the correct trailer (0 for a sound frame).
std::vector<uint8_t> Serialize(const WireMessage& message, uint16_t trailerOffset = 0);

// Collects bytes from the line and cuts them into messages.
class WireAssembler {
 public:
  // Longest word count taken for real; a larger one means the line is out of step, and the
  // first byte is dropped.
  static constexpr uint16_t kMaxWords = 64;

  void Feed(const uint8_t* bytes, size_t count);
  // The next complete message and its raw bytes, if one is there.
  std::optional<WireMessage> Next(std::vector<uint8_t>* raw = nullptr);
  bool Pending() const { return !buffer_.empty(); }
  void Clear() { buffer_.clear(); }

 private:
  std::vector<uint8_t> buffer_;
};

}  // namespace fumetra::tools::k7emu
