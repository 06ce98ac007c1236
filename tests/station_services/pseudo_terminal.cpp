/*
 * Plays a serial device for the station tests: the test writes and reads on the master descriptor
 * while the code under test opens the terminal side by its path. Both descriptors are opened
 * together and belong to the object until it is destroyed, though the master can be closed earlier
 * to imitate a device that goes away. Reads and waits are bounded by a deadline, so a silent line
 * ends in a short result instead of a hang. The port table written here is what leads the
 * station's port names to such paths.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "../../tools/pty/raw_pty.h"
#include "support/temp_tree.h"

namespace fumetra::testing {

PseudoTerminal::PseudoTerminal() {
  devicePath_ = fumetra::tools::OpenRawPseudoTerminal(master_, terminal_);
}

PseudoTerminal::~PseudoTerminal() {
  CloseMaster();
  if (terminal_ >= 0) ::close(terminal_);
}

void PseudoTerminal::CloseMaster() {
  if (master_ >= 0) ::close(master_);
  // The destructor calls this again, and the -1 keeps it from closing a descriptor number that may
  // by then belong to another file.
  master_ = -1;
}

void PseudoTerminal::Write(const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes, so the next one goes on from done.
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) throw std::runtime_error("write to pseudo-terminal failed");
    done += static_cast<size_t>(n);
  }
}

std::vector<uint8_t> PseudoTerminal::Read(size_t count, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::vector<uint8_t> bytes;
  while (bytes.size() < count) {
    // The time left is worked out anew for each pass, so timeoutMs bounds the whole read and not
    // each chunk.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    uint8_t chunk[4096];
    // Asking for no more than is still missing leaves later bytes in the queue for the next Read.
    const ssize_t n = ::read(master_, chunk, std::min(sizeof chunk, count - bytes.size()));
    if (n <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  // On a timeout, hang-up or error this holds fewer than count bytes, so callers check the size.
  return bytes;
}

bool PseudoTerminal::WaitUntilWaiting(size_t count, int timeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int waiting = 0;
    // The terminal side kept open here shares its input queue with every opener of the device.
    if (::ioctl(terminal_, FIONREAD, &waiting) == 0 && static_cast<size_t>(waiting) >= count) return true;
    // Tested after the queue, so even a timeout of zero looks once.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void WritePortTable(const std::string& installation, const std::map<int, std::string>& devices) {
  std::string table = "[Portas]\r\n";
  for (int n = 1; n <= 256; ++n) {
    const auto found = devices.find(n);
    table += "COM" + std::to_string(n) + "=" +
             (found != devices.end() ? found->second : installation + "/absent/tty" + std::to_string(n)) + "\r\n";
  }
  WriteText(installation + "/data/conf/portas.ini", table);
}

}  // namespace fumetra::testing
