#pragma once
// What the frame layer needs of a port. The library's port (serial/ser_io.h) is one; tests put an
// in-process fake device behind the frame layer with InstallFrameChannel().
#include <cstdint>

namespace turvalink {

class FrameChannel {
 public:
  virtual ~FrameChannel() = default;
  // SerWrite: queues the whole block; 0, -16, -21, -14.
  virtual int Write(const uint8_t* src, int* count) = 0;
  // SerPeek: the byte at index (0 = next to take) and the bytes available from there on.
  virtual int Peek(uint8_t* out, int index) = 0;
  // SerRead: takes up to *count bytes (dst may be null to discard); 0, -20, -21, -14.
  virtual int Read(uint8_t* dst, int* count) = 0;
  // SerPurge: empties both directions; 0, -14.
  virtual int Purge() = 0;
  // Waits up to ms for the receive-data signal; true when it came.
  virtual bool WaitForData(uint32_t ms) = 0;
  // For the raw trace: the receive ring's tail and count, and the ring dumps after a pass.
  virtual void ReceivePosition(uint32_t* tail, uint32_t* count) = 0;
  virtual void TransmitPosition(uint32_t* tail, uint32_t* count) = 0;
  virtual void DumpRings() {}
};

// The channel the frame layer talks to: the installed one, else the library's open port
// (giPortHandle), else nullptr.
FrameChannel* CurrentFrameChannel();
// Installs a channel (not owned); nullptr goes back to the library's port.
void InstallFrameChannel(FrameChannel* channel);

}  // namespace turvalink
