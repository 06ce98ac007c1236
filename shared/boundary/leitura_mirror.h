#pragma once
// Copies between a C++ reading (TLeituraEquip with its TGases) and the plain record that crosses
// the plug-in boundary. Every field is copied as it stands, the gases' date-time and approval
// included; nothing is scaled or checked.
#include "boundary/fumetra_plugin.h"
#include "domain/leitura_equip.h"

namespace fumetra::boundary {

void CopyToMirror(const domain::TLeituraEquip& leitura, fumetra_TLeituraEquip& mirror);
void CopyFromMirror(const fumetra_TLeituraEquip& mirror, domain::TLeituraEquip& leitura);

}  // namespace fumetra::boundary
