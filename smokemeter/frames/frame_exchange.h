#pragma once
// Request and answer exchanges with the opacimeter over the current frame channel, on the
// caller's thread. Both need giDriverState 30 or more (-14 otherwise).
//
// A receive waits for the answer by sleeping on the receive-data signal (never spinning); a failed
// receive always lasts the whole answer time-out (giCommTimeout), so that late bytes of a broken
// answer arrive before the next attempt, and the last failed attempt purges both directions.
#include <cstdint>
#include <functional>

namespace turvalink {

// Sends the payload as a request frame; gcLastCmd becomes its first byte. 0, -14, -16, -22.
int SendFrame(const uint8_t* payload, int n);
// Receives the answer to gcLastCmd into buffer (size bytes: the command's whole answer size).
// 0 when a whole frame with a right checksum came; -18 none within the time-out; -23 refused;
// -24 junk; -25 bad checksum; -26 wrong echo or a length larger than size. The buffer is first
// filled with 0xFF, and holds the frame's bytes once one was taken.
int ReceiveFrame(uint8_t* buffer, int size);

// A device command with the attempts: first drop what waits in the receive ring (no request is
// open, so it is stale); then at most max(giAttempts, 1) times send the request, receive an
// answer of answerSize bytes and decode it (decode's code counts as the attempt's result; without
// decode a good frame is success); stops at the first success. What arrived during a failed
// attempt stays for the next one. After the last failed attempt the port is purged. The result is
// that of the last attempt.
using AnswerDecoder = std::function<int(const uint8_t* answer, int size)>;
int RunDeviceCommand(const uint8_t* payload, int n, int answerSize, const AnswerDecoder& decode = nullptr);

}  // namespace turvalink
