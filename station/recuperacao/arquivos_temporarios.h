#pragma once
// Temporary files that an interrupted replacement left beside the file it was writing (an INI
// file, a result file, the index, a logo), recognised by the file layer's temporary name.
#include <string>
#include <vector>

#include "fs/cleanup_report.h"

namespace fumetra::recuperacao {

// Removes the temporary files of one folder (native path); one text per file for the log.
void RemoveTemporariosDaPasta(const std::string& pasta, fs::CleanupReport& relatorio);

// The same in the folder and every folder below it, except the folders named in `excluidas`
// (native paths), which other steps look after.
void RemoveTemporariosDaArvore(const std::string& raiz, const std::vector<std::string>& excluidas,
                               fs::CleanupReport& relatorio);

}  // namespace fumetra::recuperacao
