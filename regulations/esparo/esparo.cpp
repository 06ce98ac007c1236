#include "esparo.h"


namespace fumetra::normframework {

TEsparo::TEsparo() : TGeracaoDumeli<TProcedimentosAntigos>(kVarianteEsparo) {}

TEsparo& TEsparo::GI() {
  static TEsparo engine;
  return engine;
}

}  // namespace fumetra::normframework
