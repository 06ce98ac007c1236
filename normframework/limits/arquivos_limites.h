#pragma once
// The limits files an official test needs, where they lie, and whether they can serve it. The
// files are loaded as each reading of the test will load them, so only what the test reads counts:
// the keys the generation's loader reads, the table sections the search examines (and of those
// only the keys its routine compares) and the section it chooses. A key no loader reads, a section
// the search never reaches or a section it passes over on keys its routine does not compare never
// keep a test from running.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "limits/falha_limites.h"
#include "limits/limites.h"
#include "limits/limites_veiculo.h"

namespace fumetra::normframework {

inline constexpr std::string_view kLimitesGeral = "Limites_Geral.ini";
// "Limites_Comb<code>.ini"
std::string NomeTabelaLimites(int32_t codigoCombustivel);

// The stored path of a limits file of the category, or nothing when the reading has no category
// folder (a gas-analyser reading of a diesel vehicle, a category the generation does not know).
std::optional<std::string> CaminhoLimites(const TAmbienteLimites& ambiente, TCategoriaVeiculo categoria,
                                          std::string_view arquivo);

// The speeds an official test holds and judges the engine at: idle, and the accelerated speed
// (with the opacimeter, the cut-off speed).
struct TRotacoesDoTeste {
  bool MarchaLenta = true;
  bool Acelerada = true;
};

// The first window of the limits that the test holds and no engine can hold (Arquivo left empty).
std::optional<TFalhaLimites> JanelaInatingivel(const TLimites& limites, bool analisadorGases, TRotacoesDoTeste rotacoes);

// The first fault that keeps the limits of an official test of the vehicle from serving it, for
// every fuel code given (gas analyser) or once (opacimeter), in this order: Limites_Geral.ini
// missing, unreadable or without any section (garbage, empty); a table missing or unreadable; a
// value the test reads as a number that is not one (general file first); a table whose search
// examines no section; a window the test holds (rotacoes, asked of the loaded limits) that
// no engine can hold, named with the general file it comes from (gas analyser); with the
// opacimeter, a vehicle's opacity limit that is not above 0 (no file named). The Arquivo of a
// fault is the file's native path.
std::optional<TFalhaLimites> VerificaLimitesDoTeste(const TAmbienteLimites& ambiente, const TVeiculoLimites& veiculo,
                                                    const std::vector<int32_t>& codigosCombustivel,
                                                    const std::function<TRotacoesDoTeste(const TLimites&)>& rotacoes);

}  // namespace fumetra::normframework
