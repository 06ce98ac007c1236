#pragma once
// The support window: the host's procedure that receives the library's background results. There
// are no windows here, so the "window" is this object: its handle is an opaque non-null pointer
// that is handed to the host and passed back as the first argument of every delivery. Messages
// go through the event dispatcher, so the host's procedure runs on the event thread and never
// while the library lock is held.
#include <cstdint>
#include <mutex>

#include "events/event_dispatcher.h"

namespace turvalink {

// The message number of SupportMessage (user-message base 1024 + 104).
inline constexpr uint32_t kSupportMessage = 1128;

class SupportWindow {
 public:
  // Makes the window for the host's procedure and returns its handle; without a procedure there
  // is no window (nullptr) and nothing is posted.
  void* Create(HostWindowProc proc);
  // Destroys the window and drops its messages still queued. False when there was none.
  bool Destroy();
  void* Handle();
  bool Exists();

  // Posts SupportMessage: wParam the result (sign-extended), lParam the address of the trace text.
  void PostResult(int32_t result, const char* text);

 private:
  std::mutex mutex_;
  HostWindowProc proc_ = nullptr;
  bool exists_ = false;
};

SupportWindow& TheSupportWindow();

}  // namespace turvalink
