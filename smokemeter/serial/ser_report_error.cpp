/*
 * Turns an error code into one line of text and prints it to standard error when either of two
 * hidden settings asks for it. SerReportError reads both settings first and returns before any
 * formatting when neither is on; with both on, the same text is printed twice under different
 * prefixes.
 */
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "library_state.h"
#include "serial/ser_io.h"

namespace turvalink {

void FormatSerError(char* out, size_t outSize, long code, const char* module, long line) {
  if (outSize == 0) return;
  // strerrordesc_np answers null for a code it does not know; the fallback text then names EINVAL
  // as the error met while reporting.
  const char* text = ::strerrordesc_np(static_cast<int>(code));
  if (text != nullptr) {
    std::snprintf(out, outSize, "Module (%s) - Line (%ld) - Error code (%ld) : %s", module, line, code, text);
  } else {
    std::snprintf(out, outSize, "Module (%s) - Line (%ld) - Error code (%ld) : Error (%ld) while reporting error !",
                  module, line, code, static_cast<long>(EINVAL));
  }
}

void SerReportError(long code, const char* module, long line) {
  HiddenSettings& h = State().hidden;
  const bool toDebugger = std::atomic_ref<uint16_t>(h.reportToDebugger).load(std::memory_order_relaxed) != 0;
  const bool toMessageBox = std::atomic_ref<uint16_t>(h.reportInMessageBox).load(std::memory_order_relaxed) != 0;
  if (!toDebugger && !toMessageBox) return;
  char text[200];
  FormatSerError(text, sizeof text, code, module, line);
  // No debugger output and no message boxes here: both go to the standard error stream.
  if (toDebugger) std::fprintf(stderr, "Turvalink: %s\n", text);
  if (toMessageBox) std::fprintf(stderr, "Turvalink: Library Error: %s\n", text);
}

}  // namespace turvalink
