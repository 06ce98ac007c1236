#pragma once
// The framework generation just before the newest, carried by the Arvelo plug-in: everything it
// does differently from the newest generation, operation by operation. Several of its operations
// take the form of the middle generation (geracoes/bracela/). Every operation not overridden here
// is the newest generation's.
#include "geracoes/arvelo/limites_arvelo.h"
#include "geracoes/arvelo/resultados_arvelo.h"
#include "geracoes/bracela/formas_bracela.h"

namespace fumetra::normframework {

// VerificaRpm, ChecaRpm (and through them MantemRotacao, the measurement and AguardaAquecimento),
// VerificaEstabilidadeML: the middle generation's older engine-speed check, and the engine has no
// stabilisation flag (TRpmBracela).
template <class TBase>
class TGeracaoArvelo : public TRpmBracela<TBase> {
 public:
  using TRpmBracela<TBase>::TRpmBracela;

 protected:
  // The middle generation's TesteContinuoGases: a gauge for cars and motorcycles only.
  TFaixaContinuo FaixaRpmContinuo(TCategoriaVeiculo categoria) const override {
    return FaixaRpmContinuoBracela(categoria);
  }
  // The middle generation's PreTesteGases: no optional purge.
  domain::TResultado PurgaPreTeste() override { return TRotinasBracela::PurgaPreTeste(*this); }

  const TLeituraLimites& LeituraLimites() const override { return LeituraLimitesArvelo(); }
  const TEscritaResultados& EscritaResultados() const override { return EscritaResultadosArvelo(); }
};

}  // namespace fumetra::normframework
