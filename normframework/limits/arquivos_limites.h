#pragma once
// The limits files an official reading needs, where they lie, and whether each can serve: it
// exists, it can be read, a table file has a section its search examines, and every value the
// loader reads as a number is one (an empty value is a value not given and takes its default).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_document.h"
#include "limits/falha_limites.h"
#include "limits/limites_veiculo.h"

namespace fumetra::normframework {

inline constexpr std::string_view kLimitesGeral = "Limites_Geral.ini";
// "Limites_Comb<code>.ini"
std::string NomeTabelaLimites(int32_t codigoCombustivel);

// The stored path of a limits file of the category, or nothing when the reading has no category
// folder (a gas-analyser reading of a diesel vehicle, a category the generation does not know).
std::optional<std::string> CaminhoLimites(const TAmbienteLimites& ambiente, TCategoriaVeiculo categoria,
                                          std::string_view arquivo);

// The first fault of the contents (the file read as it is).
std::optional<TFalhaLimites> VerificaLimitesGeral(const ini::IniDocument& geral);
std::optional<TFalhaLimites> VerificaTabelaLimites(const ini::IniDocument& tabela);

// The first fault of the files a reading of the category needs: Limites_Geral.ini and, with the
// gas analyser, the table of each fuel code. The Arquivo of the fault is the file's native path.
std::optional<TFalhaLimites> VerificaArquivosLimites(const TAmbienteLimites& ambiente, TCategoriaVeiculo categoria,
                                                     const std::vector<int32_t>& codigosCombustivel);

}  // namespace fumetra::normframework
