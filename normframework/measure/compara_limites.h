#pragma once
// Judging one gas sample against the limits table of its speed. Pure: the table, the reading's
// dilution settings and the sample in, the failed variables out.
#include <string>
#include <string_view>
#include <vector>

#include "gases/gases_calculados.h"
#include "limits/limites_tipos.h"

namespace fumetra::normframework {

// Lists, in a fixed order, the name of every failed check (vCO2, vCOc, vHCc, vHC, vCO, vO2,
// vDiluicao twice at most, vNOx, vLambda) and sets Gases.Aprovado to whether none failed. A limit
// of 0 is not applied; a value equal to its limit passes. ignorarDiluicao skips both dilution
// checks. falhaDilMax names the failure of the table's dilution range (older generations call
// it vDil).
void ComparaLimites(const TTabelaLimite& T, const TDiluicao& diluicao, bool ignorarDiluicao, TGasesCalculados& Gases,
                    std::vector<std::string>& Falhas, std::string_view falhaDilMax = "vDiluicao");

// Position of the first entry equal to Nome (exact text), -1 when none.
int IndiceVariavel(std::string_view Nome, const std::vector<std::string>& Lista);

}  // namespace fumetra::normframework
