#pragma once
// The timer of a phase: milliseconds since its last start, on the runtime's monotonic tick.
#include <cstdint>

#include "runtime/runtime.h"

namespace fumetra::normframework {

class TCronometro {
 public:
  TCronometro() { Inicia(); }
  void Inicia() { inicio_ = runtime::Current().TickMs(); }
  uint64_t Decorrido() const {
    const uint64_t agora = runtime::Current().TickMs();
    return agora > inicio_ ? agora - inicio_ : 0;
  }
  uint64_t Inicio() const { return inicio_; }

 private:
  uint64_t inicio_ = 0;
};

}  // namespace fumetra::normframework
