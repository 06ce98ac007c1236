#pragma once
// The Fiorane generation's own values (also Galvio's).
#include <vector>

#include "engine/normativa.h"

namespace fumetra::normframework {

// The middle generation's gauge ranges, with the dilution range from the reading's DiluicaoMin and
// no upper bound (the tables have no dilution maximum).
std::vector<TFaixaParam> FaixasParamsFiorane(const TLimites& limites, const TTabelaLimite& tabela, double opacMax);

}  // namespace fumetra::normframework
