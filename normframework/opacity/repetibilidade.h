#pragma once
// The repeatability of the opacity peaks of one reading and its verdict. The cycle evaluates the
// window of the last `Media` peaks after every acceleration; the kept window (the smallest spread
// so far, ties to the lower mean) decides the verdict by the mean, the highest or the lowest peak.
//
// A reading keeps VariacaoOpac at -1 until a window was evaluated. Such a reading (too few peaks,
// or settings under which no window exists) is judged not measured, never on a mean of 0.
#include <cstdint>

#include "limits/limites_tipos.h"
#include "records/geral.h"
#include "records/leitura_oficial.h"

namespace fumetra::normframework {

inline constexpr double kVariacaoNaoAvaliada = -1;

// The mean of the last Media peaks, rounded to two decimals; 0 without peaks or with Media 0.
double MediaOpacidade(const TLeituraOficial& leitura, uint16_t Media);

// Repeatability after the peak at Indice: evaluates the window Indice - Media + 1 .. Indice (none
// before Descarte, with fewer than QtdMedicoesMin peaks, or when the window would start before
// the first peak), keeps it when it is better, and answers whether the kept spread is within
// VariacaoMax. The spread is kept rounded to two decimals, so that it is compared and written as
// one value.
bool AvaliaVariacaoOpacidade(TLeituraOficial& leitura, const TEnsaioOpacidade& ensaio, uint16_t Indice);

// The kept mean, highest and lowest peak against the limit.
bool MediaOpacOk(const TLeituraOficial& leitura);
bool MaiorOpacOk(const TLeituraOficial& leitura);
bool MenorOpacOk(const TLeituraOficial& leitura);

// The reading's verdict, merged into the test's: a test that is not measured or approved takes
// the reading's verdict; any other test verdict stays.
void AvaliaResultadoOpacidade(TLeituraOficial& leitura, TGeral& teste);

}  // namespace fumetra::normframework
