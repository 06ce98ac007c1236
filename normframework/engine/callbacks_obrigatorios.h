#pragma once
// The callbacks that the engine calls without checking that the host assigned them. A host that
// leaves one of them unassigned cannot run a test: IniciaTeste refuses to start (the station
// assigns all 23). SolicitaLeituraContinua and VerificaEquipamento count as 0 when unassigned, and
// SolicitaResetData is never called.
#include "domain/plugin_callbacks.h"

namespace fumetra::normframework {

bool CallbacksObrigatoriosAtribuidos(const domain::TDllCallbacks& callbacks);

}  // namespace fumetra::normframework
