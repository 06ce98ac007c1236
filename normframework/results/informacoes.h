#pragma once
// The explanatory texts of a saved test (fGeral.Informacoes), each followed by CR LF. Texts
// added earlier in the test stay in front.
#include "results/teste_em_gravacao.h"

namespace fumetra::normframework {

// The engine's additional text, disabled captures, high dilution factor, cut-off speed out of
// its window, the test's motive, and one "gases failed" line when any reading's sample failed (or,
// judged on the averages over the exhausts, when any fuel's average failed).
void MontaInformacoes(TesteEmGravacao& teste);

// One "no cut-off speed" line per reading whose cut-off speed is 0 (opacimeter tests).
void AcrescentaSemRotacaoCorte(TesteEmGravacao& teste);

}  // namespace fumetra::normframework
