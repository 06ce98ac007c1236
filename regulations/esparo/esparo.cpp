#include "esparo.h"

#include "geracoes/geracoes_anteriores.h"

namespace fumetra::normframework {

TEsparo::TEsparo() : TProcedimentosAntigos(GeracaoDumeli(), kVarianteEsparo) {}

TEsparo& TEsparo::GI() {
  static TEsparo engine;
  return engine;
}

}  // namespace fumetra::normframework
