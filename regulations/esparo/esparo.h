#pragma once
// The Esparo regulation: the Dumeli gas procedures on the same framework generation, for cars and
// motorcycles whatever instrument is configured; its air-injection check keeps the failed verdict
// of the first measurement for the test.
#include "procedimentos/procedimentos_antigos.h"

namespace fumetra::normframework {

inline constexpr TVarianteAntiga kVarianteEsparo{.ZeraResultadoAntesDaInjecao = false};

class TEsparo : public TProcedimentosAntigos {
 public:
  TEsparo();
  static TEsparo& GI();

  // The regulation has no opacity test: the official branch never asks for it (see below).
  domain::TResultado ProcedimentoDiesel() override { return domain::TResultado::tErrNone; }

 protected:
  // The vehicle category alone picks the procedure: always the gas analyser's.
  domain::TEquipamento EquipamentoDoProcedimento() const override { return domain::TEquipamento::eqK7; }
};

}  // namespace fumetra::normframework
