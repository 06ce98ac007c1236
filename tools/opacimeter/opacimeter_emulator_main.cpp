// opacimeter-emulator: runs a simulated opacimeter on a pseudo-terminal and prints the device
// path to open (map a COM port to it in data/conf/portas.ini). Ends on a line read from stdin or
// at end of input. Options: --smoke <transmittance 0..1>, --rpm <count>, --ambient <°C>.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "opacimeter/opacimeter_emulator.h"

int main(int argc, char** argv) {
  fumetra::tools::OpacimeterEmulator emulator;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const double value = std::strtod(argv[i + 1], nullptr);
    emulator.WithModel([&](fumetra::tools::OpacimeterModel& model) {
      if (option == "--smoke") model.Conditions().smokeTransmittance = value;
      if (option == "--rpm") model.Conditions().rpmCount = static_cast<int>(value);
      if (option == "--ambient") {
        model.Conditions().ambientC = value;
        model.SetChamberC(value);
      }
    });
  }
  std::cout << emulator.DevicePath() << std::endl;
  std::string line;
  std::getline(std::cin, line);
  return 0;
}
