// The middle generation's purge of the gas pre-test: it has no optional purge.
#include "config/conf_geral.h"
#include "engine/tempo_configurado.h"
#include "geracoes/bracela/rotinas_bracela.h"

namespace fumetra::normframework {

domain::TResultado TRotinasBracela::PurgaPreTeste(TNormativa& m) {
  return m.fCallbacks.OnDllEquipamento(domain::TFuncaoEquipamento::fePurga,
                                       TempoConfigurado(config::TConfGeral::GI().TimePurga()));
}

}  // namespace fumetra::normframework
