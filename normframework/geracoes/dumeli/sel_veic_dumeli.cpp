/*
 * Hands out one shared constant object, created on first use.
 */
#include "geracoes/dumeli/sel_veic_dumeli.h"

namespace fumetra::normframework {

const TChavesSelVeic& ChavesSelVeicDumeli() {
  static const TChavesSelVeicDumeli chaves;
  return chaves;
}

}  // namespace fumetra::normframework
