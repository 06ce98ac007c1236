#pragma once
// The library's serial port layer. A port is opened by name ("COMn", mapped to a device through the
// installation's port table, or a device path) and named by a small handle number from then on.
// Ring operations never block: the port's reader thread fills the receive ring from the device and
// its writer thread drains the transmit ring into it. Results are SmokeMeterResult codes.
#include <cstdint>

#include "serial/ser_port.h"

namespace turvalink {

// Parity and stop-bit values as the callers pass them.
enum SerParity : int { kParityNone = 0, kParityOdd = 1, kParityEven = 2 };
enum SerStopBits : int { kOneStopBit = 0, kTwoStopBits = 2 };

inline constexpr uint32_t kLibraryRingSize = 32768;

// Opens a port: 0, or -9 (no memory), -10 (no such port, busy, or not a terminal), -17 (a thread
// did not start), -19 (no stop signal). The new port takes the lowest free handle number.
int SerOpen(const char* portName, int baudRate, int dataBits, int parity, int stopBits, uint32_t txSize,
            uint32_t rxSize, int* outHandle);
// Ends both threads (within a fraction of a second), restores the device settings, releases the
// port and writes the ring dumps while the trace flags are set: 0, or -10 for no such port.
int SerClose(int handle);
// Closes every open port (the library's unload).
void SerCloseAll();
// The open port with that handle number, or nullptr.
SerPort* SerFind(int handle);
// The first port of the list (the one whose trace file takes the library's lines), or nullptr.
SerPort* SerFirstPort();

// Takes up to *count bytes (discards them when dst is null) and leaves the number taken in *count:
// 0, -20 more were waiting, -21 none waiting, -10 no port, -14 port not usable.
int SerRead(SerPort* port, uint8_t* dst, int* count);
// The byte at index (0 = the next to take) and the number of bytes from index on; 0 and the byte
// 0 when index is past the end; -10 no port. Always race-free; lock only decides whether the
// reader is kicked first.
int SerPeek(SerPort* port, uint8_t* out, int index, bool lock);
// Queues the whole block (or nothing) and leaves the free room in *count: 0, -16 no room (the
// overflow flag stays until the next completed write), -21 nothing to write, -10, -14.
int SerWrite(SerPort* port, const uint8_t* src, int* count);
// Discards queued output and input in the device and in both rings: 0, -10, -14.
int SerPurge(SerPort* port);
// Waits up to ms for the receive-data event (set after every batch of received bytes, cleared by
// the wait that sees it). True when it was set.
bool SerWaitForData(SerPort* port, uint32_t ms);
// Writes the queued bytes of a ring as a raw trace line ("TX DUMP : " / "RX DUMP : ").
void SerDumpTx(SerPort* port, bool lock);
void SerDumpRx(SerPort* port, bool lock);

// Reports a system failure of the layer (debugger output and message box settings, both to the
// standard error stream here): "Module (%s) - Line (%ld) - Error code (%ld) : <system text>".
void SerReportError(long code, const char* module, long line);
// The report text, cut to 199 characters (pure; for tests).
void FormatSerError(char* out, size_t outSize, long code, const char* module, long line);

}  // namespace turvalink
