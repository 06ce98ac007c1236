#include "serial/comunicacao.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <new>

#include "runtime/runtime.h"
#include "serial/port_names.h"

namespace fumetra::services {
namespace {

using Clock = std::chrono::steady_clock;

// The line's time-outs: 1 ms between bytes, 1 ms per byte plus 1 ms for a whole read or write.
constexpr int kIntervaloMs = 1;
constexpr int kPorByteMs = 1;
constexpr int kConstanteMs = 1;

bool SpeedFor(int baudRate, speed_t& speed) {
  struct Rate {
    int baud;
    speed_t speed;
  };
  static constexpr Rate kRates[] = {{110, B110},       {300, B300},       {600, B600},       {1200, B1200},
                                    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},
                                    {38400, B38400},   {57600, B57600},   {115200, B115200}, {230400, B230400},
                                    {460800, B460800}, {921600, B921600}};
  for (const Rate& r : kRates) {
    if (r.baud == baudRate) {
      speed = r.speed;
      return true;
    }
  }
  return false;
}

// Raw 8N1; flow-control lines as the driver reports them; software flow control off so that every
// byte value passes.
bool Configure(int fd, int baudRate) {
  termios t{};
  if (::tcgetattr(fd, &t) != 0) return false;
  ::cfmakeraw(&t);
  t.c_iflag &= ~static_cast<tcflag_t>(IXOFF | IXANY);
  t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CSIZE);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (baudRate != 0) {
    speed_t speed;
    if (!SpeedFor(baudRate, speed) || ::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0) return false;
  }
  if (::tcsetattr(fd, TCSANOW, &t) != 0) return false;
  return ::tcflush(fd, TCIOFLUSH) == 0;
}

int MsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Waits at most timeoutMs for the port to become ready for the events; the events that came
// (hang-up and errors included), 0 when none.
short WaitFor(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  int r;
  do {
    r = ::poll(&p, 1, timeoutMs);
  } while (r < 0 && errno == EINTR);
  return r > 0 ? p.revents : 0;
}

// Lets pending output leave the port (never discarding input), waiting at most as long as a whole
// read may take: a line held by flow control must not freeze the station.
void DrainOutput(int fd) {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(kPorByteMs * static_cast<int>(TComunicacao::kMaxLeitura) + kConstanteMs);
  int pending = 0;
  while (::ioctl(fd, TIOCOUTQ, &pending) == 0 && pending > 0 && MsUntil(deadline) > 0) {
    ::usleep(1000);
  }
}

}  // namespace

TComunicacao::TComunicacao(std::string installationFolder) : installationFolder_(std::move(installationFolder)) {}

TComunicacao::~TComunicacao() { Fecha(); }

bool TComunicacao::Conecta(std::string_view nomePorta, int baudRate) {
  const std::string device = fumetra::serial::DevicePathFor(nomePorta, installationFolder_);
  if (device.empty()) return false;
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  if (!::isatty(fd) || !fumetra::serial::LockPortExclusive(fd)) {
    ::close(fd);
    return false;
  }
  Fecha();
  hCom_ = fd;
  if (!Configure(fd, baudRate)) return false;
  fPortaConectada_ = device;
  return true;
}

void TComunicacao::Fecha() {
  if (hCom_ >= 0) {
    fumetra::serial::UnlockPort(hCom_);
    ::close(hCom_);
  }
  hCom_ = -1;
  fPortaConectada_.clear();
}

void TComunicacao::Desconecta() { Fecha(); }

int TComunicacao::EnviaBuffer(const TArrayByte& bytes) {
  if (hCom_ < 0) return 0;
  size_t written = 0;
  while (written < bytes.size()) {
    const int timeoutMs = kPorByteMs * static_cast<int>(bytes.size() - written) + kConstanteMs;
    if ((WaitFor(hCom_, POLLOUT, timeoutMs) & POLLOUT) == 0) break;
    const ssize_t n = ::write(hCom_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  return static_cast<int>(written);
}

uint32_t TComunicacao::LerSerialFrame(TArrayByte& buffer) {
  uint8_t data[kMaxLeitura];
  size_t got = 0;
  if (hCom_ >= 0) {
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(kPorByteMs * static_cast<int>(kMaxLeitura) + kConstanteMs);
    while (got < kMaxLeitura) {
      const int timeoutMs = got == 0 ? MsUntil(deadline) : std::min(kIntervaloMs, MsUntil(deadline));
      const short events = WaitFor(hCom_, POLLIN, timeoutMs);
      if (events == 0) break;
      const bool fault = (events & (POLLERR | POLLHUP | POLLNVAL)) != 0;
      const ssize_t n = ::read(hCom_, data + got, kMaxLeitura - got);
      if (n > 0) {
        got += static_cast<size_t>(n);
      } else if ((n < 0 && errno != EAGAIN && errno != EINTR) || (n == 0 && fault)) {
        throw EComunicacao("104");  // the device is gone (hang-up) or the read failed
      } else if (n == 0 || MsUntil(deadline) == 0) {
        break;
      }
    }
  }
  try {
    buffer.assign(data, data + got);
  } catch (const std::bad_alloc&) {
    throw EComunicacao("105");
  }
  if (got > 0) DrainOutput(hCom_);
  return static_cast<uint32_t>(got);
}

void TComunicacao::BuscaPortasDisponiveis() {
  fPortas_.clear();
  for (int n = 1; n <= fumetra::serial::kMaxPortNumber; ++n) {
    const std::string name = "COM" + std::to_string(n);
    const int held = hCom_;
    if (Conecta(name, 0)) {
      fPortas_.push_back(name);
      Desconecta();
    } else if (hCom_ != held) {
      Desconecta();  // opened but refused the settings: not kept either
    }
    fumetra::runtime::Current().Pump();
  }
}

}  // namespace fumetra::services
