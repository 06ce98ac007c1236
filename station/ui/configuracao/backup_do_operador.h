#pragma once
// A backup or a restore the operator asked for (at exit or on the configuration window). Any
// failure is caught, logged under the window's routine and handed to `mostraFalha` as the text to
// show under the failure title: the error and, when the station cannot write a folder the
// operation writes, that folder and the setting that chooses it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backup/results_backup.h"
#include "messages/translator.h"

namespace fumetra::ui {

using TMostraFalhaBackup = std::function<void(const std::string& texto)>;

// True when the archive was written. `textos` translates the folder and setting lines (the
// configuration window's catalogue).
bool SalvaBackupDoOperador(backup::ResultsBackup& backups, std::string_view rotina,
                           const services::TTradutor* textos, const TMostraFalhaBackup& mostraFalha);

// True when the backup of the date text was restored over the result store. What a restore that
// succeeded could not clean up is logged under the routine and handed back in `avisos`, for the
// operator to read beside the success.
bool RestauraBackupDoOperador(backup::ResultsBackup& backups, std::string_view dataHora, std::string_view rotina,
                              const services::TTradutor* textos, const TMostraFalhaBackup& mostraFalha,
                              std::vector<std::string>& avisos);

}  // namespace fumetra::ui
