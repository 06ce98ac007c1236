#pragma once
// Reading a regulation's Geral\Combustiveis.ini: sections "1", "2", … in turn, up to the first
// section without a description in the language given by its code ("PT", "EN", "ES").
#include <string>
#include <string_view>

#include "config/combustivel.h"
#include "ini/ini_document.h"

namespace fumetra::config {

TCombustiveis LerCombustiveis(const ini::IniDocument& arquivo, std::string_view siglaIdioma);
// The file at a native path; a missing file gives no fuels.
TCombustiveis LerArquivoCombustiveis(const std::string& caminho, std::string_view siglaIdioma);

}  // namespace fumetra::config
