#pragma once
// How the oldest generation writes its result files: as the middle generation does, except that
// the information text words the engine-speed failure its own way (what went wrong, then where,
// with the registered speeds, on one line), names a gas failure by the motive line alone and has
// no additional text, and that leituras.xml holds the speeds measured with the phases' gases.
#include "geracoes/bracela/resultados_bracela.h"

namespace fumetra::normframework {

class TEscritaResultadosDumeli : public TEscritaResultadosBracela {
 public:
  void MontaInformacoes(TesteEmGravacao& teste) const override;
  uint32_t RpmDaFase(const TesteEmGravacao& teste, const TRpm& rpm, TTipoRotacao tipo) const override;
};

const TEscritaResultados& EscritaResultadosDumeli();

}  // namespace fumetra::normframework
