/*
 * Turns a count into the text its mode calls for, falling back to the bare number for a mode the
 * switch does not handle.
 */
#include "progress/texto_contagem.h"

#include "formulas/expressoes.h"
#include "numbers/number_format.h"

namespace fumetra::services {

std::string TextoContagem(uint32_t valor, fumetra::domain::TModoCount modo) {
  switch (modo) {
    case fumetra::domain::TModoCount::mdTimeMile:
      // 1500 and 2500 ms both round to 2 seconds.
      return SegundosToHora(static_cast<uint32_t>(numbers::RoundHalfEven(valor / 1000.0)));
    case fumetra::domain::TModoCount::mdTimeSec:
      return std::to_string(valor);
    case fumetra::domain::TModoCount::mdPorcent:
      return std::to_string(valor) + "%";
  }
  return std::to_string(valor);
}

}  // namespace fumetra::services
