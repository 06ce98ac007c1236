/*
 * Puts the bench model behind a pseudo-terminal. A worker thread polls the master side, feeds what
 * it reads to a frame assembler and hands each complete request to the model, whose answer goes
 * back on the same line. One mutex covers the model, the records and the text log, so calls from
 * other threads take turns with the worker. The assembler belongs to the worker alone and needs no
 * lock.
 */
#include "bench_emulator.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "pty/raw_pty.h"

namespace fumetra::tools::k7emu {

namespace {

// A partial request older than this is dropped: the line lost a byte.
constexpr uint64_t kStalePartialMs = 200;

void WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;  // the station side went away
    done += static_cast<size_t>(n);
  }
}

}  // namespace

BenchEmulator::BenchEmulator(BenchSettings settings)
    : start_(std::chrono::steady_clock::now()), model_(std::move(settings), 0) {
  devicePath_ = OpenRawPseudoTerminal(master_, terminal_);
  // Started last because Run uses the descriptor opened just above; the destructor joins it before
  // closing either descriptor.
  thread_ = std::thread([this] { Run(); });
}

BenchEmulator::~BenchEmulator() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  ::close(master_);
  ::close(terminal_);
}

uint64_t BenchEmulator::NowMs() const {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

void BenchEmulator::SetTextLog(std::ostream* out) {
  std::lock_guard lock(mutex_);
  textLog_ = out;
}

void BenchEmulator::SealProbe(bool sealed) {
  std::lock_guard lock(mutex_);
  model_.SealProbe(sealed, NowMs());
}

void BenchEmulator::ConnectBottle(bool connected) {
  std::lock_guard lock(mutex_);
  model_.ConnectBottle(connected, NowMs());
}

// The change runs with the mutex held, so it must not call back into this object: the mutex is not
// recursive.
void BenchEmulator::Configure(const std::function<void(BenchSettings&)>& change) {
  std::lock_guard lock(mutex_);
  change(model_.Settings());
}

uint16_t BenchEmulator::Outputs() {
  std::lock_guard lock(mutex_);
  return model_.Outputs();
}

int BenchEmulator::ZeroCalibrations() {
  std::lock_guard lock(mutex_);
  return model_.ZeroCalibrations();
}

std::vector<LineRecord> BenchEmulator::Records() {
  std::lock_guard lock(mutex_);
  return records_;
}

void BenchEmulator::ClearRecords() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

// Called with the mutex held.
void BenchEmulator::Record(bool answer, const std::vector<uint8_t>& bytes) {
  // For an answer this is taken after WriteAll has returned, so the stamp marks the end of the
  // answer, not its start.
  const auto when = std::chrono::steady_clock::now();
  records_.push_back({when, answer, bytes});
  if (!textLog_) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when - start_).count();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%lld.%03lld", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
  *textLog_ << stamp << (answer ? " TX" : " RX");
  for (uint8_t b : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", b);
    *textLog_ << hex;
  }
  *textLog_ << std::endl;
}

void BenchEmulator::Run() {
  WireAssembler assembler;
  uint64_t lastByteMs = 0;
  while (!stop_) {
    pollfd p{master_, POLLIN, 0};
    const int ready = ::poll(&p, 1, 10);
    if (ready <= 0 || (p.revents & POLLIN) == 0) {
      // Only a quiet line gets here. Dropping the leftover keeps the first bytes of the next
      // request from being read as the tail of the broken one.
      if (assembler.Pending() && NowMs() - lastByteMs > kStalePartialMs) assembler.Clear();
      if (ready > 0) ::usleep(2000);  // hang-up while no station holds the line
      continue;
    }
    uint8_t chunk[256];
    const ssize_t n = ::read(master_, chunk, sizeof chunk);
    if (n <= 0) {
      ::usleep(2000);
      continue;
    }
    lastByteMs = NowMs();
    assembler.Feed(chunk, static_cast<size_t>(n));
    std::vector<uint8_t> raw;
    while (auto request = assembler.Next(&raw)) {
      // Held from the record of the request to that of its answer, so a ClearRecords or Configure
      // from another thread cannot fall between the two.
      std::lock_guard lock(mutex_);
      Record(false, raw);
      const auto answer = model_.Answer(*request, raw, NowMs());
      if (!answer) continue;
      WriteAll(master_, *answer);
      Record(true, *answer);
    }
  }
}

}  // namespace fumetra::tools::k7emu
