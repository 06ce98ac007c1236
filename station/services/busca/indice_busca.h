#pragma once
// What the result search reads and changes in the result store: the index records it lists, the
// folder of a listed test, and the deletion of a test (its index records removed in one atomic
// replacement of indice.xml, its general record set aside as geral_old.xml).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "busca/registro_indice.h"

namespace fumetra::services::busca {

// "<results folder>\indice.xml".
std::string ArquivoIndice(const std::string& dirResultados);

// Every record of the index in file order. Throws DataPacketError when the file is missing or
// is not a data packet; a field the file lacks reads empty.
std::vector<TRegistroIndice> CarregaIndice(const std::string& arquivoIndice);

// The test folder of a listed record: the results folder followed by the plate, date and time
// folders for a code above 0, by "continuo" otherwise. Nothing when the record's date does not read.
std::optional<std::string> GetDirTesteBusca(const std::string& dirResultados, const TRegistroIndice& registro);

// Removes every record with this code and saves the index in one atomic replacement. Throws
// DataPacketError and leaves the file as it was when it cannot be read or written.
void ExcluiDoIndice(const std::string& arquivoIndice, int64_t cod);

// Renames the folder's geral.xml to geral_old.xml, trying a second time when geral.xml is still
// there. An existing geral_old.xml is never replaced: the folder then keeps its geral.xml. True
// when geral.xml is gone.
bool ArquivaGeral(const std::string& pastaTeste);

}  // namespace fumetra::services::busca
