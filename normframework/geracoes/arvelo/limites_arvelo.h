#pragma once
// How the Arvelo generation reads its limits files (against the newest reading): with the
// opacimeter, the idle-stability switch is read from section Rotacao (off by default) and there
// is no cut-off stability check, as in the middle generation.
#include "limits/leitura_limites.h"

namespace fumetra::normframework {

class TLeituraLimitesArvelo : public TLeituraLimites {
 public:
  TChavesLimites LeChaves(const TDocumentoLimites& geral, bool analisadorGases) const override;
};

const TLeituraLimites& LeituraLimitesArvelo();

}  // namespace fumetra::normframework
