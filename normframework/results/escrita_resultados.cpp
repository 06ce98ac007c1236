#include "results/escrita_resultados.h"

namespace fumetra::normframework {

// The steps themselves are defined beside the file each one writes (registro_*.cpp,
// informacoes.cpp, modelos_rel.cpp, veredito_teste.cpp).
const TEscritaResultados& EscritaResultadosAtual() {
  static const TEscritaResultados escrita;
  return escrita;
}

}  // namespace fumetra::normframework
