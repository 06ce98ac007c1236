/*
 * Builds termios settings from the current ones and clears the modem lines. The settings are
 * checked and assembled in a local copy, so out changes only on success and the device stays as it
 * was until the caller applies the result.
 */
#include "serial/port_settings.h"

#include <sys/ioctl.h>

namespace turvalink {
namespace {

bool SpeedFor(int baudRate, speed_t& speed) {
  struct Rate {
    int baud;
    speed_t speed;
  };
  static constexpr Rate kRates[] = {{1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
                                    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
  for (const Rate& r : kRates) {
    if (r.baud == baudRate) {
      speed = r.speed;
      return true;
    }
  }
  return false;
}

}  // namespace

bool MakeLineSettings(const termios& current, int baudRate, int dataBits, int parity, int stopBits, termios& out) {
  speed_t speed;
  if (!SpeedFor(baudRate, speed)) return false;
  tcflag_t size;
  switch (dataBits) {
    case 5: size = CS5; break;
    case 6: size = CS6; break;
    case 7: size = CS7; break;
    case 8: size = CS8; break;
    default: return false;
  }
  if (parity < 0 || parity > 2 || (stopBits != 0 && stopBits != 2)) return false;
  termios t = current;
  ::cfmakeraw(&t);
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | ISTRIP | PARMRK | IGNPAR | BRKINT);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // CSIZE is a field of several bits, so the old size must be cleared before the new one is ORed
  // in; otherwise CS7 over CS8 would stay CS8.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL);
  t.c_cflag |= size | CREAD | CLOCAL;
  if (parity != 0) t.c_cflag |= PARENB | (parity == 1 ? PARODD : 0);
  if (stopBits == 2) t.c_cflag |= CSTOPB;
  // With both at zero a read of an empty line can return 0, which the receive step treats as idle.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0) return false;
  out = t;
  return true;
}

bool ClearModemLines(int fd) {
  const int lines = TIOCM_DTR | TIOCM_RTS;
  return ::ioctl(fd, TIOCMBIC, &lines) == 0;
}

}  // namespace turvalink
