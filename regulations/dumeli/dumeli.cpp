#include "dumeli.h"


namespace fumetra::normframework {

TDumeli::TDumeli() : TGeracaoDumeli<TProcedimentosAntigos>(kVarianteDumeli) {}

TDumeli& TDumeli::GI() {
  static TDumeli engine;
  return engine;
}

// An idle that is not stable ends the test as rejected; a cut-off speed out of range keeps the
// verdict that the speed check recorded.
domain::TResultado TDumeli::ProcedimentoDiesel() {
  return TProcedimentosOficiais::ProcedimentoDiesel({.marchaLentaInstavelRejeita = true, .corteForaReprova = false});
}

}  // namespace fumetra::normframework
