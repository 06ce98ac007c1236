#pragma once
// Regulation folders: each sub-folder of the installation's data\Normas that holds
// Geral\Geral.ini is one regulation. Folders are kept in their stored form (installation folder
// followed by "\data\Normas\X"); they are resolved against the disk only to open a file.
#include <string>
#include <string_view>

#include "domain/norma.h"

namespace fumetra::config {

// The folder relative to the installation: the installation folder removed once from its front
// (without regard to case). A folder outside the installation comes back as it stands.
std::string DiretorioRelativoDe(std::string_view instalacao, std::string_view diretorio);

// Whether the stored regulation folder holds Geral\Geral.ini.
bool TemGeralIni(std::string_view diretorio);

// The regulation of a stored folder, read from its Geral\Geral.ini in the language of the code.
domain::TNorma LerNorma(std::string_view instalacao, std::string_view diretorio, std::string_view siglaIdioma);

// Every regulation under the stored data\Normas folder, in listing order.
domain::TArrayNormas LerNormas(std::string_view instalacao, std::string_view dirNormas, std::string_view siglaIdioma);

}  // namespace fumetra::config
