#pragma once
// A pseudo-terminal whose terminal side is raw (every byte value passes unchanged), for device
// emulators and tests. Header-only so that test helpers and emulators share it without a library.
#include <pty.h>
#include <termios.h>

#include <stdexcept>
#include <string>

namespace fumetra::tools {

// Opens the pair; returns the terminal side's device path (what a serial port opens).
inline std::string OpenRawPseudoTerminal(int& master, int& terminal) {
  char name[256] = {};
  if (::openpty(&master, &terminal, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
  termios t{};
  ::tcgetattr(terminal, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(terminal, TCSANOW, &t);
  return name;
}

}  // namespace fumetra::tools
