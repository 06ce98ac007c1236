/*
 * Routes named reals from a plug-in to a gauge or panel callback; gauge values become bounded
 * whole numbers on the way, while panels receive the real unchanged.
 */
#include "hospedeiro/calculados.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fumetra::services::hospedeiro {

uint32_t InteiroDeExibicao(double valor, uint32_t maximo) {
  // Written as a negated test so that not-a-number, for which the comparison is false, also leaves
  // here and never reaches the cast.
  if (!(valor > 0)) return 0;
  const double arredondado = std::nearbyint(valor);  // the default rounding mode: half to even
  // Clamping comes before the cast, since converting a real beyond the integer's range is
  // undefined: 70000.2 with a maximum of 65535 gives 65535.
  return arredondado >= maximo ? maximo : static_cast<uint32_t>(arredondado);
}

void DistribuiCalculados(std::span<const std::string> nomes, std::span<const double> valores,
                         const TDestinosCalculados& destinos) {
  const size_t n = std::min(nomes.size(), valores.size());
  for (size_t i = 0; i < n; ++i) {
    if (nomes[i] == "vRpm") {
      if (destinos.rpm) destinos.rpm(InteiroDeExibicao(valores[i], std::numeric_limits<uint32_t>::max()));
    } else if (nomes[i] == "vTemp") {
      if (destinos.temp) {
        destinos.temp(static_cast<uint16_t>(InteiroDeExibicao(valores[i], std::numeric_limits<uint16_t>::max())));
      }
    } else if (destinos.painel) {
      destinos.painel(nomes[i], valores[i]);
    }
  }
}

}  // namespace fumetra::services::hospedeiro
