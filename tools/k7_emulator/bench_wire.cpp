/*
 * Turns messages into line bytes and cuts a byte stream back into messages. Feed appends whatever
 * has arrived and Next takes at most one frame off the front, so callers repeat Next until it
 * returns nothing; an incomplete frame stays buffered for the next Feed.
 */
#include "bench_wire.h"

namespace fumetra::tools::k7emu {

namespace {

void AppendLittleEndian(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

uint16_t ReadLittleEndian(const std::vector<uint8_t>& in, size_t at) {
  return static_cast<uint16_t>(in[at] + 256 * in[at + 1]);
}

}  // namespace

// Command 3 with flag 0 and no words becomes 03 00 00 00 03 00. The sum is cut to 16 bits.
std::vector<uint8_t> Serialize(const WireMessage& message, uint16_t trailerOffset) {
  std::vector<uint8_t> out{message.command, message.flag};
  AppendLittleEndian(out, static_cast<uint16_t>(message.words.size()));
  for (uint16_t w : message.words) AppendLittleEndian(out, w);
  unsigned sum = 0;
  for (uint8_t b : out) sum += b;
  AppendLittleEndian(out, static_cast<uint16_t>(sum + trailerOffset));
  return out;
}

void WireAssembler::Feed(const uint8_t* bytes, size_t count) { buffer_.insert(buffer_.end(), bytes, bytes + count); }

std::optional<WireMessage> WireAssembler::Next(std::vector<uint8_t>* raw) {
  while (buffer_.size() >= 4) {
    const uint16_t count = ReadLittleEndian(buffer_, 2);
    // Moving on by one byte tries each later position as a possible frame start until a plausible
    // count turns up.
    if (count > kMaxWords) {
      buffer_.erase(buffer_.begin());
      continue;
    }
    // Header, words and trailer: a count of 8 needs 4 + 16 + 2 = 22 bytes.
    const size_t length = 4u + 2u * count + 2u;
    if (buffer_.size() < length) return std::nullopt;
    WireMessage message;
    message.command = buffer_[0];
    message.flag = buffer_[1];
    unsigned sum = 0;
    for (size_t i = 0; i < length - 2; ++i) sum += buffer_[i];
    for (size_t i = 0; i < count; ++i) message.words.push_back(ReadLittleEndian(buffer_, 4 + 2 * i));
    // A bad trailer is only marked; the frame is still consumed and returned, so the model can
    // refuse it.
    message.trailerOk = static_cast<uint16_t>(sum) == ReadLittleEndian(buffer_, length - 2);
    if (raw) raw->assign(buffer_.begin(), buffer_.begin() + static_cast<long>(length));
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<long>(length));
    return message;
  }
  return std::nullopt;
}

}  // namespace fumetra::tools::k7emu
