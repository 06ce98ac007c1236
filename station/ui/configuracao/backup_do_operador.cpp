/*
 * Folds the two ways a backup or restore can fail, a false return or a std::exception, into one
 * path: an error text goes through RegistraFalhaBackup and the text that comes back is handed to
 * mostraFalha. Both public functions pass their work as a lambda to Executa, so their callers only
 * have to test a bool. The restore also logs the notices it gathered, whatever the outcome.
 */
#include "configuracao/backup_do_operador.h"

#include <exception>

#include "configuracao/falha_backup.h"
#include "log/log.h"

namespace fumetra::ui {
namespace {

using services::configuracao::TOperacaoBackup;

bool Executa(TOperacaoBackup operacao, const std::function<bool()>& executa, backup::ResultsBackup& backups,
             std::string_view rotina, const services::TTradutor* textos, const TMostraFalhaBackup& mostraFalha) {
  std::string erro;
  try {
    if (executa()) return true;
    erro = operacao == TOperacaoBackup::Backup ? "O arquivo de backup não foi gravado em " + backups.PastaArquivos()
                                               : std::string("A restauração não foi concluída.");
  } catch (const std::exception& e) {
    erro = e.what();
  }
  // This runs outside the try block, so an exception thrown while reporting reaches the caller and
  // is not mistaken for a failed backup.
  mostraFalha(services::configuracao::RegistraFalhaBackup(rotina, operacao, std::move(erro), backups.PastaArquivos(),
                                                          backups.PastaResultados(), textos));
  return false;
}

}  // namespace

bool SalvaBackupDoOperador(backup::ResultsBackup& backups, std::string_view rotina,
                           const services::TTradutor* textos, const TMostraFalhaBackup& mostraFalha) {
  return Executa(TOperacaoBackup::Backup, [&] { return backups.SalvaBackup(); }, backups, rotina, textos,
                 mostraFalha);
}

bool RestauraBackupDoOperador(backup::ResultsBackup& backups, std::string_view dataHora, std::string_view rotina,
                              const services::TTradutor* textos, const TMostraFalhaBackup& mostraFalha,
                              std::vector<std::string>& avisos) {
  // Emptied first so that a reused vector cannot show the notices of an earlier restore.
  avisos.clear();
  const bool restaurado = Executa(
      TOperacaoBackup::Restauracao, [&] { return backups.RestauraBackup(dataHora, &avisos); }, backups, rotina, textos,
      mostraFalha);
  for (const std::string& aviso : avisos) services::TLog::GetInstance().AdicionaLog({std::string(rotina)}, {aviso});
  return restaurado;
}

}  // namespace fumetra::ui
