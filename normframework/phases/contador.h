#pragma once
// The counter of a phase banner, in milliseconds: time elapsed (counting up) or time left
// (counting down), or -1 for none. A counter never wraps: time left stops at 0, and anything
// beyond the banner's range stops at its largest value.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace fumetra::normframework {

// How a hold shows its time: no counter, counting up, counting down.
enum class TContador : uint8_t { Nenhum = 0, Crescente = 1, Decrescente = 2 };

inline constexpr int32_t kSemContador = -1;

// Clamps a signed count of milliseconds into the banner's range [0, INT32_MAX].
constexpr int32_t ContadorLimitado(int64_t ms) {
  return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int32_t>::max()));
}

// Time left of a Tempo-ms phase after decorrido ms, plus a shift; never below 0.
constexpr int32_t ContadorRestante(uint64_t tempo, uint64_t decorrido, int64_t deslocamento = 0) {
  const int64_t restante = decorrido >= tempo ? 0 : static_cast<int64_t>(std::min<uint64_t>(tempo - decorrido, INT32_MAX));
  return ContadorLimitado(restante + deslocamento);
}

// Time elapsed plus a shift.
constexpr int32_t ContadorDecorrido(uint64_t decorrido, int64_t deslocamento = 0) {
  return ContadorLimitado(static_cast<int64_t>(std::min<uint64_t>(decorrido, INT32_MAX)) + deslocamento);
}

// The counter of a hold shown as Contador asks.
constexpr int32_t ContadorDaFase(TContador contador, uint64_t tempo, uint64_t decorrido, int64_t deslocamento) {
  switch (contador) {
    case TContador::Crescente: return ContadorDecorrido(decorrido, deslocamento);
    case TContador::Decrescente: return ContadorRestante(tempo, decorrido, deslocamento);
    case TContador::Nenhum: break;
  }
  return kSemContador;
}

}  // namespace fumetra::normframework
