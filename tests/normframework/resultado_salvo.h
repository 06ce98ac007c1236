#pragma once
// Checks of a result set that a scenario run left in the copied installation's result store.
#include <cstdint>
#include <string>
#include <vector>

#include "datapacket/data_packet.h"

namespace fumetra::normframework::testing {

// The native path of a file below the installation's data\Resultados.
std::string ArquivoResultado(const std::string& instalacao, const std::string& relativo);

// The folder of a test (relative to data\Resultados) holds the four result files, and the first
// record of the test in each of them (but inspecao.xml) carries a verifying integrity code; so does
// the test's record in indice.xml. Reports every fault as a test failure.
void ConfereConjunto(const std::string& instalacao, const std::string& pasta, int64_t codigo);

// A field of the first record of the test in a result file, as text ("" when null).
std::string Campo(const std::string& instalacao, const std::string& arquivo, int64_t codigo, const std::string& campo);

// The folders (relative to data\Resultados, with "\\" separators) that hold a geral.xml, sorted.
std::vector<std::string> PastasDeTestes(const std::string& instalacao);

// The number of records in data\Resultados\indice.xml (0 when it does not exist).
size_t RegistrosIndice(const std::string& instalacao);

}  // namespace fumetra::normframework::testing
