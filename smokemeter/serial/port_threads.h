#pragma once
// The two threads of a port. Each waits in poll() on the device and on its own signal (kick or
// stop), never while holding a ring lock; a ring lock is held only around a non-blocking read or
// write of the device. A hung-up or failing device is reported once and then retried only every
// half second until it answers again or the port closes.
#include "serial/ser_port.h"

namespace turvalink {

void ReaderThread(SerPort* port);
void WriterThread(SerPort* port);

// Signals the receive-data event (after a batch of received bytes).
void SignalDataArrived(SerPort* port);

}  // namespace turvalink
