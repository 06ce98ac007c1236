#pragma once
// The device side of a port: termios settings of an opacimeter line.
#include <termios.h>

namespace turvalink {

// Raw line at the baud rate: input and output processing off, no flow control of any kind, the
// receiver on, modem lines ignored, the given data bits, parity (0 none, 1 odd, 2 even) and stop
// bits (0 one, 2 two); reads return at once with what has arrived. False for a rate or shape the
// line cannot take.
bool MakeLineSettings(const termios& current, int baudRate, int dataBits, int parity, int stopBits, termios& out);

// Clears DTR and RTS (the lines held low); false when the driver refuses.
bool ClearModemLines(int fd);

}  // namespace turvalink
