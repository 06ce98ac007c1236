#pragma once
// The Galvio regulation, on the Fiorane framework (TGeracaoFiorane): cars measured
// at idle only, with a second chance after a long crankcase decontamination when the first idle
// measurement fails; motorcycles measured at idle. The vehicle category alone picks the procedure.
#include "geracoes/fiorane/geracao_fiorane.h"
#include "procedimentos/procedimentos_antigos.h"

namespace fumetra::normframework {

class TGalvio : public TGeracaoFiorane<TProcedimentosAntigos> {
 public:
  TGalvio();
  static TGalvio& GI();

  domain::TResultado ProcedimentoCarro() override;
  domain::TResultado ProcedimentoMoto() override;
  // The regulation has no opacity test: its official branch never asks for one.
  domain::TResultado ProcedimentoDiesel() override { return domain::TResultado::tErrNone; }

 private:
  bool MedeCombustivelCarro(domain::TResultado& resultado);
  // The idle phase of the current reading for its measuring time.
  domain::TResultado EnsaioMarchaLenta();
};

}  // namespace fumetra::normframework
