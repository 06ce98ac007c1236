/*
 * Reads the limits keys through the base class, then adjusts the pre-test part when no gas
 * analyser is in use. The base call must come first, because it produces the keys being adjusted.
 */
#include "geracoes/arvelo/limites_arvelo.h"

#include "geracoes/bracela/limites_bracela.h"

namespace fumetra::normframework {

TChavesLimites TLeituraLimitesArvelo::LeChaves(const TDocumentoLimites& geral, bool analisadorGases) const {
  TChavesLimites chaves = TLeituraLimites::LeChaves(geral, analisadorGases);
  if (!analisadorGases) LeEstabilizacaoDiesel(geral, chaves.PreTeste);
  return chaves;
}

const TLeituraLimites& LeituraLimitesArvelo() {
  static const TLeituraLimitesArvelo leitura;
  return leitura;
}

}  // namespace fumetra::normframework
