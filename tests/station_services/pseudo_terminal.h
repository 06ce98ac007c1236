#pragma once
// Pseudo-terminals standing in for serial devices, and a port table that maps the station's port
// names onto them (every other port name maps to a device that does not exist).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fumetra::testing {

class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The device path a port opens (the terminal side).
  const std::string& DevicePath() const { return devicePath_; }
  // The device's side of the line.
  int Master() const { return master_; }
  void CloseMaster();

  void Write(const std::vector<uint8_t>& bytes);
  // Reads until count bytes came or timeoutMs passed.
  std::vector<uint8_t> Read(size_t count, int timeoutMs);
  // Waits until at least count bytes written to the device's side wait to be read on the terminal
  // side (by whoever opened it), at most timeoutMs; false when they did not arrive.
  bool WaitUntilWaiting(size_t count, int timeoutMs) const;

 private:
  int master_ = -1;
  int terminal_ = -1;  // kept open so the device side never sees a hang-up between opens
  std::string devicePath_;
};

// Writes <installation>/data/conf/portas.ini: COMn -> the given device, every other COM1..COM256
// to a path that does not exist.
void WritePortTable(const std::string& installation, const std::map<int, std::string>& devices);

}  // namespace fumetra::testing
