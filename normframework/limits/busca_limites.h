#pragma once
// The section search of a limits table file. Sections Limite1, Limite2, ... are walked in order
// up to the first number whose section is missing or holds no key; the first section whose
// criteria all hold is chosen. Ranges are inclusive.
#include <cstdint>
#include <string>
#include <string_view>

#include "limits/documento_limites.h"
#include "limits/limites_veiculo.h"

namespace fumetra::normframework {

inline constexpr std::string_view kBuscaLimitesPadrao = "BuscaFaixaAno";

// The vehicle and station values the routines compare.
struct TCriteriosBusca {
  uint32_t Ano = 0;
  int32_t Cilindradas = -1;
  uint16_t Tempos = 0;
  uint32_t NacImport = 0;
  bool Catalisador = false;
  uint32_t Altitude = 0;
  int32_t AnoAtual = 0;
};

TCriteriosBusca CriteriosDe(const TVeiculoLimites& veiculo, const TAmbienteLimites& ambiente);

// True when the routine name (matched with its letter case) is one of the search routines.
bool RotinaDeBuscaConhecida(std::string_view rotina);

// The name of the chosen section ("Limite<n>"), or "" when none matches or the routine is unknown.
std::string BuscaSecaoLimites(const TDocumentoLimites& tabela, std::string_view rotina, const TCriteriosBusca& criterios);

// Range checks of the routines. Unsigned: the vehicle's value as an unsigned 32-bit number
// against signed bounds on a 64-bit scale (a negative lower bound admits every value, a negative
// upper bound none). Signed: both sides signed 32-bit.
bool DentroFaixaSemSinal(uint32_t valor, int32_t minimo, int32_t maximo);
bool DentroFaixaComSinal(int32_t valor, int32_t minimo, int32_t maximo);

}  // namespace fumetra::normframework
