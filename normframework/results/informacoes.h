#pragma once
// The pieces of the explanatory texts of a saved test (fGeral.Informacoes), each followed by CR LF.
// Texts added earlier in the test stay in front. The newest generation's whole text is
// TEscritaResultados::MontaInformacoes; the older generations put these pieces together their way.
#include <string>
#include <string_view>

#include "results/teste_em_gravacao.h"

namespace fumetra::normframework {

// One line: the text, then CR LF.
void AcrescentaLinha(TesteEmGravacao& teste, const std::string& texto);
// One line with the translated text of a message key.
void AcrescentaMensagem(TesteEmGravacao& teste, std::string_view chave);

// The captures that were off and the high dilution factor.
void AcrescentaCapturasEDiluicao(TesteEmGravacao& teste);
// The test's engine-speed failure (of the older engine-speed check): the speed it happened at,
// then what went wrong.
void AcrescentaFalhaRpm(TesteEmGravacao& teste);
// The cut-off speed out of its window.
void AcrescentaCorteForaDaFaixa(TesteEmGravacao& teste);
// The message key of the line that names the test's motive ("" for a motive without one).
std::string_view ChaveDoMotivo(TMotivoRepInterr motivo);
// The key of what went wrong with the engine speed: out of range, unstable, or "" for neither.
std::string_view ChaveFalhaRpm(const TGeral& geral);
// One "gases failed" line when any reading's sample at either speed failed its limits (or, judged
// on the averages over the exhausts, when any fuel's average failed).
void AcrescentaGasesReprovados(TesteEmGravacao& teste);

// One "no cut-off speed" line per reading whose cut-off speed is 0 (opacimeter tests).
void AcrescentaSemRotacaoCorte(TesteEmGravacao& teste);

}  // namespace fumetra::normframework
