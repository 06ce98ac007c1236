#pragma once
// The framework generations older than the newest, each known by the first plug-in that carried
// it. A regulation unit hands its generation to the engine's constructor.
#include "engine/geracao.h"

namespace fumetra::normframework {

// The middle generation (Bracela): vehicle types Carro, Moto and Diesel only, seven limits per
// speed, the older engine-speed check, templates from data\conf\modelos_rel, no diagnostic text.
const TGeracao& GeracaoBracela();

// The oldest generation (Dumeli, Esparo, Fiorane, Galvio): the middle one's limits, phases and
// result files with the measured speeds in the readings file and no average over exhausts,
// vehicle steps for cars and motorcycles only, and 23 as the engine's unknown-error code.
const TGeracao& GeracaoDumeli();

// The generation just before the newest (Arvelo): the newest engine with the older engine-speed
// check, its wording of the engine-speed failure in the result files, and the diesel stability
// switch read from section Rotacao.
const TGeracao& GeracaoArvelo();

}  // namespace fumetra::normframework
