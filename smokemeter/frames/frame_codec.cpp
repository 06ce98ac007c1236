/*
 * Builds request frames and classifies partly received answers, working only on the caller's
 * buffers. A scan consumes nothing and remembers nothing: it starts again at the first byte each
 * time, and its action tells the caller whether to wait, take the frame or drop junk.
 */
#include "frames/frame_codec.h"

#include <cstring>

#include "smoke_meter_result.h"

namespace turvalink {
namespace {

uint8_t Sum(const uint8_t* bytes, int count) {
  uint8_t sum = 0;
  for (int i = 0; i < count; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
  return sum;
}

}  // namespace

// For 10 01 05 the sum is 0x16, so 0xEA is stored. A sum of 0 gives 0x100, which the cast turns
// into 0.
void MakeChecksum(uint8_t* bytes, int count) { bytes[count] = static_cast<uint8_t>(0x100 - Sum(bytes, count)); }

bool TestChecksum(const uint8_t* bytes, int count) {
  if (count < 2) return count == 1 && bytes[0] == 0;
  return Sum(bytes, count) == 0;
}

int BuildRequest(const uint8_t* payload, int n, uint8_t* out) {
  if (n > kMaxPayload) return kSmPayloadTooLong;
  if (n < 1) return kSmBadArgument;
  out[0] = kFrameStart;
  out[1] = static_cast<uint8_t>(n);
  std::memcpy(out + 2, payload, static_cast<size_t>(n));
  MakeChecksum(out, n + 2);
  return n + 3;
}

bool EchoMatches(uint8_t echo, uint8_t lastCmd) {
  return echo == lastCmd || (echo == 0x83 && (lastCmd == 0x84 || lastCmd == 0x92));
}

AnswerScan ScanAnswer(const uint8_t* bytes, int count, int size, uint8_t lastCmd) {
  AnswerScan scan;
  for (int position = 1; position <= count; ++position) {
    const uint8_t b = bytes[position - 1];
    scan.positionsRead = position;
    if (position == 1) {
      if (b == kAcknowledge) {
        // Provisional, until the third byte gives the real length.
        scan.expectedLength = size;
        continue;
      }
      scan.result = b == kNegativeAcknowledge ? kSmRefused : kSmNoAcknowledge;
      scan.action = AnswerScan::kResynchronise;
      return scan;
    }
    if (position == 2) {
      if (EchoMatches(b, lastCmd)) continue;
      scan.result = kSmFraming;
      scan.action = AnswerScan::kResynchronise;
      return scan;
    }
    if (position == 3) {
      // A length byte of 2 gives 6: three leading bytes, two data bytes and the checksum. 0xFF
      // reads as -1 and gives 3, which is already passed, so the scan ends as incomplete.
      scan.expectedLength = static_cast<int8_t>(b) + 4;
      // Checked before the frame is taken, so that an accepted length fits the caller's answer
      // size.
      if (scan.expectedLength > size) {
        scan.result = kSmFraming;
        scan.action = AnswerScan::kResynchronise;
        return scan;
      }
      continue;
    }
    if (position == scan.expectedLength) {
      // A frame with a bad checksum is taken too, so its bytes are not scanned again as the next
      // answer.
      scan.result = TestChecksum(bytes, scan.expectedLength) ? kSmOk : kSmChecksum;
      scan.action = AnswerScan::kTakeFrame;
      return scan;
    }
  }
  scan.result = kSmTimeout;
  scan.action = AnswerScan::kWaitForMore;
  return scan;
}

}  // namespace turvalink
