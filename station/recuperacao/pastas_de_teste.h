#pragma once
// The result store after an interrupted save: temporary files in its folders are removed, and a
// test folder that no record of the index names (the index is written last, so a save that did not
// finish leaves one) is removed, unless it holds a complete measured test, which is kept and
// logged. With no readable index no test folder is judged.
#include <string>

#include "fs/cleanup_report.h"

namespace fumetra::recuperacao {

// store: native path of the result store. One text per thing found, for the log.
void RecuperaPastasDeTeste(const std::string& store, fs::CleanupReport& relatorio);

// True when the test folder (native path) holds a complete measured official test: every result
// file its save writes (results::ArquivosDoTesteOficial) is there with the test's records, each
// stamped record carrying a valid integrity code.
bool TesteCompleto(const std::string& pastaTeste);

}  // namespace fumetra::recuperacao
