#pragma once
// What the operator reads, and the log keeps, when a backup or a restore fails: the operation's
// own error and, when the user running the station cannot write a folder the operation writes,
// that folder and what decides where it is (the backup settings in res_opcoes.ini, or the
// installation folder's permissions for the result store).
#include <optional>
#include <string>
#include <string_view>

#include "messages/translator.h"

namespace fumetra::services::configuracao {

enum class TOperacaoBackup { Backup, Restauracao };

// The folder of a failed operation that the station could not write, and whose it is.
struct TPastaSemGravacao {
  enum class TTipo { Backup, Resultados } tipo;
  std::string caminho;
};

struct TFalhaBackup {
  std::string erro;
  std::optional<TPastaSemGravacao> pasta;
};

// Looks at the folders the operation writes (native paths): a backup writes its archive folder,
// a restore the result store and the folder that holds it. The first one the running user cannot
// write is the failure's folder.
TFalhaBackup DiagnosticaFalhaBackup(TOperacaoBackup operacao, std::string erro, const std::string& pastaArquivos,
                                    const std::string& pastaResultados);

// The lines shown under the window's failure title, separated by CR, with the texts of the
// configuration window's catalogue.
std::string TextoFalhaBackup(const TFalhaBackup& falha, const TTradutor* tradutor);

// Diagnoses the failure, logs it in the station's log under the routine's name (with the folder,
// when found) and gives the text to show under the window's failure title.
std::string RegistraFalhaBackup(std::string_view rotina, TOperacaoBackup operacao, std::string erro,
                                const std::string& pastaArquivos, const std::string& pastaResultados,
                                const TTradutor* tradutor);

}  // namespace fumetra::services::configuracao
