#include "bracela/bracela.h"

#include "config/conf_geral.h"
#include "exports/regulation_class.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

using domain::TResultado;

TBracela& TBracela::GI() {
  static TBracela engine;
  return engine;
}

void TBracela::InformaSeloVerde() {
  SetValorCampoAdd1(std::string(TSelVeic::GI().Catalisador() ? kComSeloVerde : kSemSeloVerde));
}

TResultado TBracela::ExecutaContinuo() {
  if (AnalisadorGases() && TSelVeic::GI().Tipo() == TCategoriaVeiculo::Carro) InformaSeloVerde();
  return TProcedimentosOficiais::ExecutaContinuo();
}

// The car rereads the configuration and measures the accelerated speed after the crankcase
// decontamination; the motorcycle shows the panels after the pre-test and measures idle only.
// Neither writes a diagnostic line.
TResultado TBracela::ProcedimentoCarro() {
  return ProcedimentoGases({.recarregaConfiguracao = true, .descontaminacaoCarter = true, .acelerada = true});
}

TResultado TBracela::ProcedimentoMoto() {
  return ProcedimentoGases({.mostraPaineis = true});
}

// An idle that is not stable ends the test as rejected, before any cut-off check or measurement;
// a cut-off speed out of range keeps the verdict that the speed check recorded.
TResultado TBracela::ProcedimentoDiesel() {
  return TProcedimentosOficiais::ProcedimentoDiesel({.marchaLentaInstavelRejeita = true, .corteForaReprova = false});
}

}  // namespace fumetra::normframework

FUMETRA_REGULATION_CLASS(fumetra::normframework::TBracela)
