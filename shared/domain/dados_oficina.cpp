/*
 * Builds the one workshop record on first use and shares it by reference.
 */
#include "domain/records.h"

namespace fumetra::domain {

TDadosOficina& DadosOficina() {
  static TDadosOficina oficina;
  return oficina;
}

}  // namespace fumetra::domain
