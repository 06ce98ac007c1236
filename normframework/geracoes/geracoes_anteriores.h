#pragma once
// The framework generations older than the newest, each known by the first plug-in that carried
// it. A regulation unit hands its generation to the engine's constructor.
#include "engine/geracao.h"

namespace fumetra::normframework {

// The middle generation (Bracela): vehicle types Carro, Moto and Diesel only, seven limits per
// speed, the older engine-speed check, templates from data\conf\modelos_rel, no diagnostic text.
const TGeracao& GeracaoBracela();

// The generation just before the newest (Arvelo): the newest engine with the older engine-speed
// check, its wording of the engine-speed failure in the result files, and the diesel stability
// switch read from section Rotacao.
const TGeracao& GeracaoArvelo();

}  // namespace fumetra::normframework
