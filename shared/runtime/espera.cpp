/*
 * Pumps before testing either exit, so a zero wait still runs pending messages once, and a cancel
 * wins over elapsed time.
 */
#include "runtime/espera.h"

namespace fumetra::runtime {

bool EsperaBombeando(Runtime& runtime, uint32_t ms, const std::function<bool()>& continua) {
  const uint64_t inicio = runtime.TickMs();
  for (;;) {
    runtime.Pump();
    if (continua && !continua()) return false;
    if (runtime.TickMs() - inicio >= ms) return true;
    runtime.Sleep(1);
  }
}

}  // namespace fumetra::runtime
