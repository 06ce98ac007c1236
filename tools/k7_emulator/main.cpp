// k7-bench-emulator: a gas-analyser bench on a pseudo-terminal, for trying the station by hand.
// Prints the device path, then every request and answer with a timestamp. While it runs, lines on
// standard input act as the operator: "seal", "unseal", "bottle", "nobottle", "quit".
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "bench_emulator.h"

namespace {

using fumetra::tools::k7emu::BenchEmulator;
using fumetra::tools::k7emu::BenchSettings;

// Goes to standard error, which keeps standard output for the device path and the traffic lines.
void Usage() {
  std::cerr << "usage: k7-bench-emulator [options]\n"
               "  --warmup SECONDS      warming up for this long after start\n"
               "  --zero-request        ask for a zero until a zero calibration\n"
               "  --zero-fails          the zero calibration does not clear the request\n"
               "  --no-low-flow         a sealed probe shows no low flow (leak test fails)\n"
               "  --leak-after MS       a sealed probe leaks after MS\n"
               "  --bad-o2              the O2 sensor is found bad\n"
               "  --o2-fall MS          O2 falls to 0 over MS once the bottle is connected\n"
               "  --fault-w0|--fault-w6|--fault-w7 BITS   extra status bits (decimal or 0x...)\n"
               "  --busy CMD            answer command CMD busy; --busy-polls N (default 3)\n"
               "  --refuse CMD          refuse command CMD\n"
               "  --silent              answer nothing; --silent-cmd CMD: not this command\n"
               "  --echo                send every request back\n"
               "  --wrong-trailer       answers carry a wrong trailer\n"
               "  --gases HC,CO,CO2,O2,NOX,RPM,TEMP   raw words of the gas answer\n";
}

// Fills s as it goes, so after a false return it may hold some of the options. An unknown name or
// a missing value gives false, and main then prints the usage and exits with 2.
bool Parse(int argc, char** argv, BenchSettings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // the value as an option name.
    const auto number = [&](unsigned long& out) {
      if (i + 1 >= argc) return false;
      // Base 0 lets the prefix choose the base: 0x10 is 16, 010 is 8 and 10 is ten.
      out = std::strtoul(argv[++i], nullptr, 0);
      return true;
    };
    unsigned long v = 0;
    // The name is compared before number() is called, so only the matching option consumes an
    // argument. If its value is missing, the test fails, no later name matches and the chain ends
    // in the false return.
    if (a == "--warmup" && number(v)) s.warmUpSeconds = static_cast<uint32_t>(v);
    else if (a == "--zero-request") s.zeroRequest = true;
    else if (a == "--zero-fails") s.zeroRequest = s.zeroFails = true;
    else if (a == "--no-low-flow") s.lowFlowWhenSealed = false;
    else if (a == "--leak-after" && number(v)) s.leakAfterMs = static_cast<uint32_t>(v);
    else if (a == "--bad-o2") s.badO2Sensor = true;
    else if (a == "--o2-fall" && number(v)) s.o2FallMs = static_cast<uint32_t>(v);
    else if (a == "--fault-w0" && number(v)) s.faultW0 = static_cast<uint16_t>(v);
    else if (a == "--fault-w6" && number(v)) s.faultW6 = static_cast<uint16_t>(v);
    else if (a == "--fault-w7" && number(v)) s.faultW7 = static_cast<uint16_t>(v);
    else if (a == "--busy" && number(v)) s.busyCommands.insert(static_cast<uint8_t>(v));
    else if (a == "--busy-polls" && number(v)) s.busyPolls = static_cast<uint32_t>(v);
    else if (a == "--refuse" && number(v)) s.refusedCommands.insert(static_cast<uint8_t>(v));
    else if (a == "--silent") s.silent = true;
    else if (a == "--silent-cmd" && number(v)) s.silentCommands.insert(static_cast<uint8_t>(v));
    else if (a == "--echo") s.echo = true;
    else if (a == "--wrong-trailer") s.wrongTrailer = true;
    else if (a == "--gases" && i + 1 < argc) {
      // The order of this table is the order of the values in the option.
      uint16_t* fields[] = {&s.hc, &s.co, &s.co2, &s.o2, &s.nox, &s.rpm, &s.temp};
      char* p = argv[++i];
      for (uint16_t* f : fields) {
        *f = static_cast<uint16_t>(std::strtoul(p, &p, 0));
        // strtoul has moved p to the first character it did not use. Anything but a comma ends the
        // list and the remaining fields keep their defaults: "200,75" sets HC to 200 and CO to 75.
        if (*p != ',') break;
        ++p;
      }
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  BenchSettings settings;
  if (!Parse(argc, argv, settings)) {
    Usage();
    return 2;
  }
  BenchEmulator bench(settings);
  // Printed and flushed before the log is attached, so the path is the first line and the worker
  // thread is not yet writing to the same stream.
  std::cout << bench.DevicePath() << std::endl;
  bench.SetTextLog(&std::cout);
  std::string line;
  // Ends at "quit" or at the end of input, so the emulator lasts only as long as its standard
  // input stays open. Other lines are ignored.
  while (std::getline(std::cin, line)) {
    if (line == "seal") bench.SealProbe(true);
    else if (line == "unseal") bench.SealProbe(false);
    else if (line == "bottle") bench.ConnectBottle(true);
    else if (line == "nobottle") bench.ConnectBottle(false);
    else if (line == "quit") break;
  }
  // Takes the emulator's mutex, so a line being written is finished first and none follows. The
  // worker itself runs on until bench is destroyed on return.
  bench.SetTextLog(nullptr);
  return 0;
}
