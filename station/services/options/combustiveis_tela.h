#pragma once
// The fuel choice: in place of described objects, one button per fuel of the regulation's fuel
// file that suits the vehicle type already answered.
#include "options/leitura_descricao.h"
#include "options/tela_opcoes_tipos.h"

namespace fumetra::services::opcoes {

// Adds the fuel buttons to the group (the fuel screen's only group) and sizes the central panel;
// a missing vehicle type or fuel file adds its notice to the screen and makes no buttons.
void CriaCombustiveis(TTelaDescrita& tela, TGrupos& grupo, const TOrigemTela& origem);

// Place of the n-th fuel button made (0-based): three per row, rows 66 pixels apart, columns at
// the lefts 10, 200 and 390.
TGeometria PosicaoCombustivel(int n);

}  // namespace fumetra::services::opcoes
