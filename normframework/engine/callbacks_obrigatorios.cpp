/*
 * Gates the start of a test: IniciaTeste calls ExecutaTeste only when this returns true, and
 * otherwise ends with the generation's unknown-error code.
 */
#include "engine/callbacks_obrigatorios.h"

namespace fumetra::normframework {

bool CallbacksObrigatoriosAtribuidos(const domain::TDllCallbacks& c) {
  // One empty callback makes the result false, without telling which one.
  return c.OnDllClearParams && c.OnDllProcessaMensagens && c.OnDllSolicitaGetData && c.OnDllSolicitaGetDataOpa &&
         c.OnDllBombaPronta && c.OnDllMsg && c.OnDllCarregaParams && c.OnDllMsgOficial && c.OnDllClearMsg &&
         c.OnDllSetFaixaParam && c.OnDllPiscaParam && c.OnDllAtualizaCalculados && c.OnDllEquipamento &&
         c.OnDllFinalizaLeitura && c.OnDllSolicitaBomba && c.OnDllSolicitaPreInspecao && c.OnDllMostraPaineis &&
         c.OnDllShowResultado && c.OnDllSolicitaSelecionador && c.OnDllSolicitaForm;
}

}  // namespace fumetra::normframework
