/*
 * Explains a failed backup or restore by looking for a folder that blocks writing, then logs the
 * failure and builds the operator's text. The diagnosis produces one record, and both the log
 * entry and the text are made from it, so they name the same error and folder. The folders are
 * tested when the diagnosis runs, after the operation has failed.
 */
#include "configuracao/falha_backup.h"

#include <vector>

#include "fs/writable_folder.h"
#include "log/log.h"
#include "paths/path_resolver.h"

namespace fumetra::services::configuracao {

TFalhaBackup DiagnosticaFalhaBackup(TOperacaoBackup operacao, std::string erro, const std::string& pastaArquivos,
                                    const std::string& pastaResultados) {
  TFalhaBackup falha{std::move(erro), std::nullopt};
  if (operacao == TOperacaoBackup::Backup) {
    if (auto pasta = fs::FolderBlockingWrites(pastaArquivos)) {
      falha.pasta = TPastaSemGravacao{TPastaSemGravacao::TTipo::Backup, std::move(*pasta)};
    }
    return falha;
  }
  // The restored store is built beside the store before it takes the store's place.
  for (const std::string& escrita : {pastaResultados, paths::ParentFolder(pastaResultados)}) {
    if (escrita.empty()) continue;
    if (auto pasta = fs::FolderBlockingWrites(escrita)) {
      // Keeps the path the check returned, not the one asked about. The store is tested before its
      // parent, and the break keeps the first hit.
      falha.pasta = TPastaSemGravacao{TPastaSemGravacao::TTipo::Resultados, std::move(*pasta)};
      break;
    }
  }
  return falha;
}

std::string TextoFalhaBackup(const TFalhaBackup& falha, const TTradutor* tradutor) {
  std::string texto = falha.erro;
  // With no blocking folder found, the operator reads the operation's error alone.
  if (!falha.pasta) return texto;
  const bool backup = falha.pasta->tipo == TPastaSemGravacao::TTipo::Backup;
  texto += "\r\r" + TraduzTexto(tradutor, "msgPastaSemGravacao") + "\r" + falha.pasta->caminho + "\r\r" +
           TraduzTexto(tradutor, backup ? "msgAjustePastaBackup" : "msgAjustePastaResultados");
  return texto;
}

std::string RegistraFalhaBackup(std::string_view rotina, TOperacaoBackup operacao, std::string erro,
                                const std::string& pastaArquivos, const std::string& pastaResultados,
                                const TTradutor* tradutor) {
  // The error text is moved away here, so the lines below must read falha.erro and not erro.
  const TFalhaBackup falha = DiagnosticaFalhaBackup(operacao, std::move(erro), pastaArquivos, pastaResultados);
  std::vector<std::string> nomes{std::string(rotina)};
  std::vector<std::string> valores{falha.erro};
  if (falha.pasta) {
    // Names and values are matched by position, so each name added needs its value added too.
    nomes.emplace_back("PastaSemGravacao");
    valores.push_back(falha.pasta->caminho);
  }
  TLog::GetInstance().AdicionaLog(nomes, valores);
  return TextoFalhaBackup(falha, tradutor);
}

}  // namespace fumetra::services::configuracao
