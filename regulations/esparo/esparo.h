#pragma once
// The Esparo regulation: the Dumeli gas procedures on the same framework generation, for cars and
// motorcycles whatever instrument is configured; its air-injection check keeps the failed verdict
// of the first measurement for the test.
#include "geracoes/dumeli/geracao_dumeli.h"
#include "procedimentos/procedimentos_antigos.h"

namespace fumetra::normframework {

inline constexpr TVarianteAntiga kVarianteEsparo{.ZeraResultadoAntesDaInjecao = false};

class TEsparo : public TGeracaoDumeli<TProcedimentosAntigos> {
 public:
  TEsparo();
  static TEsparo& GI();

  // The regulation has no opacity test: its official branch picks by vehicle category and never
  // asks for one.
  domain::TResultado ProcedimentoDiesel() override { return domain::TResultado::tErrNone; }
};

}  // namespace fumetra::normframework
