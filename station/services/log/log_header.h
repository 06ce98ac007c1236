#pragma once
// The values of the log's header section InfGerais.
#include <string>
#include <utility>
#include <vector>

namespace fumetra::services {

// Windows (the running system's name), CaminhoAplicacao (the executable's full path) and
// Modificacado (its last-write time in local time, in two-second steps, or empty).
std::vector<std::pair<std::string, std::string>> CabecalhoLog();

// The last-write time of a file as the header writes it: local time, the seconds cut to an even
// number as a DOS date and time holds them, "dd/mm/yyyy hh:nn:ss"; empty for a missing file or a
// folder.
std::string DataModificacaoArquivo(const std::string& path);

}  // namespace fumetra::services
