#pragma once
// Names of results backups. An archive is named after the date and time of its backup,
// "dd/mm/yyyy hh:nn:ss" with every '/' turned into 'd' and every ':' into 't', plus ".bkp":
// "07d03d2016 09t05t30.bkp". The listing and the restore identify a backup by its date text,
// the name mapped back ("07/03/2016 09:05:30").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/date_time.h"

namespace fumetra::backup {

std::string NomeArquivoBackup(numbers::DateTime moment);

// The date text of an archive name, or nullopt when the name is not exactly a backup name: two
// digits of day, 'd', two of month, 'd', four of year, a space, two of hours, 't', two of minutes,
// 't', two of seconds, ".bkp" (letters in any case), forming a valid date and time.
std::optional<std::string> DataHoraDoArquivo(std::string_view fileName);

// The archive name of a date text, or nullopt when the text is not a backup's date and time.
std::optional<std::string> ArquivoDaDataHora(std::string_view dataHora);

// Date texts ordered newest first; equal moments keep their order.
void OrdenaMaisRecentePrimeiro(std::vector<std::string>& datasHoras);

}  // namespace fumetra::backup
