/*
 * Keeps the host's procedure behind one mutex and turns each background result into a message
 * queued on the dispatcher. The object's own address is the window handle, and it also marks the
 * queued messages so that they can be dropped with the window.
 */
#include "events/support_window.h"

namespace turvalink {

namespace {

// At namespace scope, so that it outlives every function-local static.
SupportWindow gSupportWindow;

}  // namespace

SupportWindow& TheSupportWindow() { return gSupportWindow; }

void* SupportWindow::Create(HostWindowProc proc) {
  std::lock_guard<std::mutex> lock(mutex_);
  proc_ = proc;
  exists_ = proc != nullptr;
  return exists_ ? this : nullptr;
}

bool SupportWindow::Destroy() {
  bool existed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    existed = exists_;
    exists_ = false;
    proc_ = nullptr;
  }
  // The fields are cleared first, so a PostResult that starts from now on queues nothing this drop
  // would miss.
  Events().DropPostsFor(this);
  return existed;
}

void* SupportWindow::Handle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return exists_ ? this : nullptr;
}

bool SupportWindow::Exists() {
  std::lock_guard<std::mutex> lock(mutex_);
  return exists_;
}

void SupportWindow::PostResult(int32_t result, const char* text) {
  PostedMessage m;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!exists_) return;
    m.proc = proc_;
  }
  m.window = this;
  m.message = kSupportMessage;
  m.wParam = static_cast<uintptr_t>(static_cast<intptr_t>(result));
  // Only the address travels, so the text must stay alive until the host's procedure has run.
  m.lParam = reinterpret_cast<intptr_t>(text);
  Events().Post(m);
}

}  // namespace turvalink
