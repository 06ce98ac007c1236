#include "cendoro/cendoro.h"

namespace fumetra::normframework {

using domain::TResultado;

TCendoro& TCendoro::GI() {
  static TCendoro engine;
  return engine;
}

// The car rereads the configuration and measures the accelerated speed after the crankcase
// decontamination, with a diagnostic line per reading; the motorcycle shows the panels after the
// pre-test and measures idle only.
TResultado TCendoro::ProcedimentoCarro() {
  return ProcedimentoGases({.recarregaConfiguracao = true,
                            .descontaminacaoCarter = true,
                            .acelerada = true,
                            .linhaDiagnostico = true});
}

TResultado TCendoro::ProcedimentoMoto() {
  return ProcedimentoGases({.mostraPaineis = true});
}

// An idle that is not stable fails the test, which goes on to be measured.
TResultado TCendoro::ProcedimentoDiesel() {
  return TProcedimentosOficiais::ProcedimentoDiesel({.marchaLentaInstavelRejeita = false, .corteForaReprova = true});
}

}  // namespace fumetra::normframework
