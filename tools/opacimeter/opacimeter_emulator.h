#pragma once
// The opacimeter on a pseudo-terminal: a thread that reads request frames from the line, answers
// them from an OpacimeterModel and can misbehave on purpose (silence, refusal, a wrong echo, a
// bad checksum, junk before the answer, an answer split in two, an answer in 2-byte pieces, a
// delay).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "opacimeter/opacimeter_model.h"

namespace fumetra::tools {

enum class OpacimeterFault { None, Silence, Refuse, WrongEcho, BadChecksum, Junk, Split, Pieces, Delay };

class OpacimeterEmulator {
 public:
  OpacimeterEmulator();
  ~OpacimeterEmulator();
  OpacimeterEmulator(const OpacimeterEmulator&) = delete;
  OpacimeterEmulator& operator=(const OpacimeterEmulator&) = delete;

  // The device path the library opens.
  const std::string& DevicePath() const { return devicePath_; }

  // Misbehaves on the next `count` requests. delayMs is the delay of Delay and the time between the
  // pieces of Pieces.
  void InjectFault(OpacimeterFault fault, int count = 1, int delayMs = 400);

  // Runs f on the model under the emulator's lock.
  template <typename F>
  auto WithModel(F f) {
    std::lock_guard lock(mutex_);
    return f(model_);
  }

  // The payloads of every well-formed request received, in order (command code first).
  std::vector<std::vector<uint8_t>> Requests() const;
  void ClearRequests();
  // Bytes received that were not part of a well-formed request.
  size_t DiscardedBytes() const;

 private:
  void Run();
  void HandleInput(const uint8_t* bytes, size_t n);
  void Respond(const std::vector<uint8_t>& payload);
  void Send(const std::vector<uint8_t>& bytes);

  int master_ = -1;
  int terminal_ = -1;
  int wakePipe_[2] = {-1, -1};
  std::string devicePath_;
  std::thread thread_;
  std::atomic<bool> stop_{false};

  mutable std::mutex mutex_;
  OpacimeterModel model_;
  std::vector<uint8_t> pending_;
  std::vector<std::vector<uint8_t>> requests_;
  size_t discarded_ = 0;
  OpacimeterFault fault_ = OpacimeterFault::None;
  int faultCount_ = 0;
  int faultDelayMs_ = 400;
  int64_t lastAdvanceMs_ = 0;
};

// The answer frame: acknowledge, echo, length, data, and the byte that makes the sum zero.
std::vector<uint8_t> OpacimeterAnswerFrame(uint8_t echo, const std::vector<uint8_t>& data);

}  // namespace fumetra::tools
