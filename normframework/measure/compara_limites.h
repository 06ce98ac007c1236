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
// checks.
void ComparaLimites(const TTabelaLimite& T, const TDiluicao& diluicao, bool ignorarDiluicao, TGasesCalculados& Gases,
                    std::vector<std::string>& Falhas);

// The checks that every generation makes, in this order: vCO2, vCOc, vHCc, vHC, vCO, vO2.
void ComparaLimitesDeGases(const TTabelaLimite& T, const TGasesCalculados& Gases, std::vector<std::string>& Falhas);
// A limit of 0 is not applied; a value equal to its limit passes.
inline bool AcimaDe(double valor, double maximo) { return maximo > 0 && valor > maximo; }
inline bool AbaixoDe(double valor, double minimo) { return minimo > 0 && valor < minimo; }

// Position of the first entry equal to Nome (exact text), -1 when none.
int IndiceVariavel(std::string_view Nome, const std::vector<std::string>& Lista);

}  // namespace fumetra::normframework
