#pragma once
// The Esparo regulation: the Dumeli gas procedures without an opacity procedure. The vehicle
// category alone picks the procedure, and the air-injection check keeps the failed verdict until a
// re-measurement replaces it.
#include "normativa_antiga.h"

namespace fumetra::normframework {

inline constexpr TVarianteAntiga kVarianteEsparo{.ProcedimentoPeloInstrumento = false, .ZeraResultadoAntesDaInjecao = false};

class TEsparo : public TNormativaAntiga {
 public:
  TEsparo();
  static TEsparo& GI();
};

}  // namespace fumetra::normframework
