#pragma once
// The opacimeter's frames, pure. A request is 0x10, the payload length n (1..60), the payload
// (command code first) and a checksum; an answer is 0x06 (0x15 refuses), the echoed command, the
// data length m as a signed byte, m data bytes and a checksum. Every frame sums to 0 modulo 256.
#include <cstdint>

namespace turvalink {

inline constexpr uint8_t kFrameStart = 0x10;
inline constexpr uint8_t kAcknowledge = 0x06;
inline constexpr uint8_t kNegativeAcknowledge = 0x15;
inline constexpr int kMaxPayload = 60;
inline constexpr int kMaxRequest = kMaxPayload + 3;

// Writes bytes[count] so that the count + 1 bytes sum to 0 modulo 256.
void MakeChecksum(uint8_t* bytes, int count);
// True when the count bytes sum to 0 modulo 256; for fewer than 2 bytes, when the first is 0.
bool TestChecksum(const uint8_t* bytes, int count);
// Builds the request for the payload into out (room for n + 3 bytes): its length, or -22 when the
// payload is longer than 60 bytes (or empty: -27).
int BuildRequest(const uint8_t* payload, int n, uint8_t* out);
// The echo an answer to lastCmd may carry: the command itself, or 0x83 for 0x84 and 0x92.
bool EchoMatches(uint8_t echo, uint8_t lastCmd);

// What the received bytes say so far, read from position 1 (the acknowledge byte) on.
struct AnswerScan {
  enum Action { kWaitForMore, kTakeFrame, kResynchronise };
  int result = -18;       // -18 incomplete; 0 or -25 for a whole frame; -23, -24 or -26 framing
  Action action = kWaitForMore;
  int expectedLength = 0; // L: the frame's total size once known (0 before; negative length bytes
                          // make it too small ever to be reached)
  int positionsRead = 0;  // how many positions were looked at
};

// Scans count received bytes as the answer to lastCmd with at most size bytes.
AnswerScan ScanAnswer(const uint8_t* bytes, int count, int size, uint8_t lastCmd);

}  // namespace turvalink
