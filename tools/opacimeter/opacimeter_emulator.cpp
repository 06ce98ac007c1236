/*
 * Answers opacimeter requests on a pseudo-terminal from a worker thread. Bytes go from Run to
 * HandleInput, which cuts out frames and checks their sum, then to Respond, which asks the model
 * for an answer, bends it if a fault is pending and passes it to Send. The mutex covers the model,
 * the fault settings, the request list and the discard count; it is released before bytes are
 * sent, so a slow or delayed answer does not hold up other callers.
 */
#include "opacimeter/opacimeter_emulator.h"
#include "pty/raw_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace fumetra::tools {

namespace {
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The byte that brings the sum to 0 modulo 256: 06 01 01 02 adds up to 0A, so the result is F6.
uint8_t ZeroSumByte(const std::vector<uint8_t>& bytes) {
  unsigned sum = 0;
  for (uint8_t b : bytes) sum += b;
  return static_cast<uint8_t>(-sum);
}
}  // namespace

// The length field is one byte, so data must not exceed 255 bytes.
std::vector<uint8_t> OpacimeterAnswerFrame(uint8_t echo, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> frame;
  frame.reserve(data.size() + 4);
  frame.push_back(0x06);
  frame.push_back(echo);
  frame.push_back(static_cast<uint8_t>(data.size()));
  frame.insert(frame.end(), data.begin(), data.end());
  frame.push_back(ZeroSumByte(frame));
  return frame;
}

OpacimeterEmulator::OpacimeterEmulator() {
  devicePath_ = fumetra::tools::OpenRawPseudoTerminal(master_, terminal_);
  if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe failed");
  lastAdvanceMs_ = NowMs();
  // Started last, because Run uses both the terminal and the wake pipe.
  thread_ = std::thread([this] { Run(); });
}

OpacimeterEmulator::~OpacimeterEmulator() {
  stop_ = true;
  const char wake = 1;
  // Wakes the poll in Run at once instead of letting it wait out its 50 ms. The join must come
  // before the closes, since the thread still uses these descriptors.
  [[maybe_unused]] ssize_t written = ::write(wakePipe_[1], &wake, 1);
  thread_.join();
  for (int fd : {master_, terminal_, wakePipe_[0], wakePipe_[1]}) ::close(fd);
}

// Replaces a fault still pending. It applies to the next count requests with a valid checksum;
// delayMs matters only for Delay and Pieces.
void OpacimeterEmulator::InjectFault(OpacimeterFault fault, int count, int delayMs) {
  std::lock_guard lock(mutex_);
  fault_ = fault;
  faultCount_ = count;
  faultDelayMs_ = delayMs;
}

std::vector<std::vector<uint8_t>> OpacimeterEmulator::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void OpacimeterEmulator::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

size_t OpacimeterEmulator::DiscardedBytes() const {
  std::lock_guard lock(mutex_);
  return discarded_;
}

void OpacimeterEmulator::Run() {
  while (!stop_) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, 50) < 0) continue;
    if (fds[1].revents & POLLIN) break;
    if (fds[0].revents & POLLIN) {
      uint8_t chunk[256];
      const ssize_t n = ::read(master_, chunk, sizeof chunk);
      if (n > 0) HandleInput(chunk, static_cast<size_t>(n));
    } else if (fds[0].revents & (POLLHUP | POLLERR)) {
      // No terminal side open at the moment: wait for the next opener without spinning.
      ::poll(fds + 1, 1, 20);
    }
  }
}

void OpacimeterEmulator::HandleInput(const uint8_t* bytes, size_t n) {
  // A read may bring part of a request or several at once, so bytes collect here and the loop
  // takes out as many whole frames as there are.
  pending_.insert(pending_.end(), bytes, bytes + n);
  // A request: 0x10, length n (1..60), n payload bytes, a byte that makes the sum zero.
  while (!pending_.empty()) {
    if (pending_[0] != 0x10) {
      pending_.erase(pending_.begin());
      std::lock_guard lock(mutex_);
      ++discarded_;
      continue;
    }
    if (pending_.size() < 2) return;
    const size_t length = pending_[1];
    if (length == 0 || length > 60) {
      pending_.erase(pending_.begin());
      std::lock_guard lock(mutex_);
      ++discarded_;
      continue;
    }
    // Start byte, length byte and checksum make the 3. For example 10 01 05 EA has length 1, takes
    // 4 bytes and adds up to 100 hex.
    if (pending_.size() < length + 3) return;
    std::vector<uint8_t> frame(pending_.begin(), pending_.begin() + static_cast<long>(length + 3));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(length + 3));
    unsigned sum = 0;
    for (uint8_t b : frame) sum += b;
    if ((sum & 0xFF) != 0) {
      // A bare 15 with no echo or checksum. The frame does not reach Respond, so it is not listed
      // as a request and uses up no fault.
      Send({0x15});
      std::lock_guard lock(mutex_);
      discarded_ += frame.size();
      continue;
    }
    Respond(std::vector<uint8_t>(frame.begin() + 2, frame.end() - 1));
  }
}

void OpacimeterEmulator::Respond(const std::vector<uint8_t>& payload) {
  OpacimeterFault fault = OpacimeterFault::None;
  int delayMs = 0;
  std::vector<uint8_t> answer;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(payload);
    const int64_t now = NowMs();
    // The model takes seconds and moves only when a request comes in: 250 ms since the last one
    // advances it by 0.25.
    model_.Advance((now - lastAdvanceMs_) / 1000.0);
    lastAdvanceMs_ = now;
    if (faultCount_ > 0) {
      fault = fault_;
      delayMs = faultDelayMs_;
      if (--faultCount_ == 0) fault_ = OpacimeterFault::None;
    }
    uint8_t echo = 0;
    const auto data = model_.Answer(payload, &echo);
    // The model has already handled the payload by now, so a forced refusal, like silence, changes
    // only what the station sees. payload[0] exists because HandleInput rejects length 0.
    if (!data || fault == OpacimeterFault::Refuse) {
      answer = {0x15, payload[0], 0x00};
      answer.push_back(ZeroSumByte(answer));
    } else {
      // The checksum is computed over the altered echo and stays valid, so the echo is the only
      // thing wrong with the frame.
      answer = OpacimeterAnswerFrame(fault == OpacimeterFault::WrongEcho ? static_cast<uint8_t>(echo ^ 0x40) : echo, *data);
      if (fault == OpacimeterFault::BadChecksum) answer.back() ^= 0x5A;
    }
  }
  switch (fault) {
    case OpacimeterFault::Silence:
      return;
    case OpacimeterFault::Junk:
      Send({0x33, 0x10, 0xFF});
      break;
    case OpacimeterFault::Delay:
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      break;
    case OpacimeterFault::Split: {
      const size_t half = answer.size() / 2;
      Send(std::vector<uint8_t>(answer.begin(), answer.begin() + static_cast<long>(half)));
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      answer.erase(answer.begin(), answer.begin() + static_cast<long>(half));
      break;
    }
    case OpacimeterFault::Pieces:
      // Stops while one or two bytes remain, so the final Send has something to deliver. Both 5
      // and 6 bytes send two pairs here; the erase then drops those 4 and leaves 1 or 2.
      for (size_t i = 0; i + 2 < answer.size(); i += 2) {
        Send({answer[i], answer[i + 1]});
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      }
      answer.erase(answer.begin(), answer.begin() + static_cast<long>((answer.size() - 1) / 2 * 2));
      break;
    default:
      break;
  }
  Send(answer);
}

void OpacimeterEmulator::Send(const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes, so it goes on from where it stopped; on an error
    // the rest of the answer is dropped.
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace fumetra::tools
