/*
 * Supplies the real clock and holds the pointer that selects the runtime in use. Callers fetch the
 * current runtime on demand, so an installed one takes effect at the next fetch and must outlive
 * its use.
 */
#include "runtime/runtime.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace fumetra::runtime {
namespace {

// Returns a reference, so the same function serves to read and to set the pointer.
Runtime*& Installed() {
  static Runtime* runtime = nullptr;
  return runtime;
}

}  // namespace

uint64_t SystemRuntime::TickMs() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  // The added 1 makes the very first call, where the elapsed time may be zero, return at least 1.
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 1;
}

fumetra::numbers::DateTime SystemRuntime::Now() { return LocalNow(); }

void SystemRuntime::Pump() {
  if (pump_) pump_(context_);
}

void SystemRuntime::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void SystemRuntime::SetPump(PumpFunction function, void* context) {
  pump_ = function;
  context_ = context;
}

SystemRuntime& System() {
  static SystemRuntime runtime;
  return runtime;
}

Runtime& Current() {
  Runtime* runtime = Installed();
  return runtime ? *runtime : System();
}

void Install(Runtime* runtime) { Installed() = runtime; }

fumetra::numbers::DateTime LocalNow() {
  using namespace std::chrono;
  // Seconds and milliseconds come from one clock reading, so they cannot straddle a second
  // boundary: 1500 gives 1 and 500.
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return LocalDateTime(ms / 1000, static_cast<int>(ms % 1000));
}

fumetra::numbers::DateTime LocalDateTime(int64_t seconds, int milliseconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  fumetra::numbers::DateTimeParts parts;
  // The C library counts years from 1900 and months from 0, so 116 and 2 mean March 2016.
  parts.year = local.tm_year + 1900;
  parts.month = local.tm_mon + 1;
  parts.day = local.tm_mday;
  parts.hour = local.tm_hour;
  parts.minute = local.tm_min;
  parts.second = local.tm_sec;
  parts.millisecond = milliseconds;
  return fumetra::numbers::EncodeDateTime(parts);
}

}  // namespace fumetra::runtime
