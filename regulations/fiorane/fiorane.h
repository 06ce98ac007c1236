#pragma once
// The Fiorane regulation, on its own framework (TGeracaoFiorane): cars measured at the accelerated
// speed and at idle after a fixed crankcase decontamination, with the probe taken out at every
// exhaust; motorcycles measured at idle after a residue decontamination at the accelerated speed.
// The vehicle category alone picks the procedure.
#include "geracoes/fiorane/geracao_fiorane.h"
#include "procedimentos/procedimentos_antigos.h"

namespace fumetra::normframework {

class TFiorane : public TGeracaoFiorane<TProcedimentosAntigos> {
 public:
  TFiorane();
  static TFiorane& GI();

  domain::TResultado ProcedimentoCarro() override;
  domain::TResultado ProcedimentoMoto() override;
  // The regulation has no opacity test: its official branch never asks for one.
  domain::TResultado ProcedimentoDiesel() override { return domain::TResultado::tErrNone; }

 protected:
  // The motorcycle too is held at the accelerated speed (its residue decontamination).
  TRotacoesDoTeste RotacoesDoProcedimento(TCategoriaVeiculo categoria, const TLimites& limites) const override;

 private:
  bool MedeCombustivelCarro(domain::TResultado& resultado);
  domain::TResultado MedeMotoComDescontaminacao();
  // One phase of the current reading at the speed, for its measuring time.
  domain::TResultado Ensaio(TTipoRotacao tipo);
};

}  // namespace fumetra::normframework
