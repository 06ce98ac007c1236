#pragma once
// How the Arvelo generation writes its result files (against the newest writing): the test's
// engine-speed failure worded in the information text between the dilution line and the cut-off
// line; no readings' failure texts gathered; in leituras.xml the speed that left the phase's
// window, else the one measured with the phase's gases; info.xml's extra block without the
// plug-in file line and the diagnostic text (the lines of cancelled purges stay).
#include "results/escrita_resultados.h"

namespace fumetra::normframework {

class TEscritaResultadosArvelo : public TEscritaResultados {
 public:
  void MontaInformacoes(TesteEmGravacao& teste) const override;
  void ConsolidaTeste(TesteEmGravacao& teste) const override;
  uint32_t RpmDaFase(const TesteEmGravacao& teste, const TRpm& rpm, TTipoRotacao tipo) const override;
  std::string BlocoExtra(const TesteEmGravacao& teste) const override;
};

const TEscritaResultados& EscritaResultadosArvelo();

}  // namespace fumetra::normframework
