#pragma once
// Serial port names and exclusive access, shared by the station's serial port and the smokemeter
// library (header-only: the smokemeter library links nothing of the station).
//
// Port names are the station's "COM1" ... "COM256". Each maps to a device path:
//   1. the installation's data/conf/portas.ini, section [Portas], key COMn = device path
//      (for example COM3=/dev/ttyUSB0); names compared without regard to case, ';' comments;
//   2. otherwise COMn is /dev/ttyS<n-1> (COM1 = /dev/ttyS0).
// A name that is not COM followed by 1..256 is taken as a device path when it starts with '/'.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cctype>
#include <fstream>
#include <string>
#include <string_view>

namespace fumetra::serial {

inline constexpr int kMaxPortNumber = 256;
inline constexpr const char* kPortTableRelativePath = "/data/conf/portas.ini";

// The number n of "COMn" (any letter case, 1..256), or 0.
inline int PortNumber(std::string_view name) {
  if (name.size() < 4 || name.size() > 6) return 0;
  for (size_t i = 0; i < 3; ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return 0;
  }
  int n = 0;
  for (size_t i = 3; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    n = n * 10 + (name[i] - '0');
  }
  return (name[3] != '0' && n >= 1 && n <= kMaxPortNumber) ? n : 0;
}

namespace detail {
inline std::string TrimCopy(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}
}  // namespace detail

// The device path of a port name for the installation (empty when the name is no port).
inline std::string DevicePathFor(std::string_view portName, const std::string& installationFolder) {
  const int n = PortNumber(portName);
  if (n == 0) return (!portName.empty() && portName[0] == '/') ? std::string(portName) : std::string();
  std::ifstream table(installationFolder + kPortTableRelativePath);
  std::string line;
  bool inPorts = false;
  const std::string key = "COM" + std::to_string(n);
  while (std::getline(table, line)) {
    const std::string t = detail::TrimCopy(line);
    if (t.empty() || t[0] == ';') continue;
    if (t[0] == '[') {
      const size_t close = t.find(']');
      inPorts = detail::SameIgnoringCase(detail::TrimCopy(std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1)), "Portas");
      continue;
    }
    const size_t eq = t.find('=');
    if (inPorts && eq != std::string::npos && detail::SameIgnoringCase(detail::TrimCopy(std::string_view(t).substr(0, eq)), key)) {
      const std::string value = detail::TrimCopy(std::string_view(t).substr(eq + 1));
      if (!value.empty()) return value;
    }
  }
  return "/dev/ttyS" + std::to_string(n - 1);
}

// Takes the port for this process alone: a non-blocking exclusive flock (which also holds
// against root, unlike TIOCEXCL) and TIOCEXCL. False when another holder has it.
inline bool LockPortExclusive(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  ::ioctl(fd, TIOCEXCL);
  return true;
}

inline void UnlockPort(int fd) {
  ::ioctl(fd, TIOCNXCL);
  ::flock(fd, LOCK_UN);
}

}  // namespace fumetra::serial
