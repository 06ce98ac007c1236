/*
 * Runs the start-up recovery steps in sequence and gathers their findings in one report, which the
 * backup step creates and the later ones extend.
 */
#include "recuperacao_partida.h"

#include "arquivos_temporarios.h"
#include "atualizacao/instalacao_atualizacao.h"
#include "backup/results_backup.h"
#include "pastas_de_teste.h"
#include "paths/path_resolver.h"

namespace fumetra::recuperacao {

fs::CleanupReport RecuperaNaPartida(const TLocaisRecuperacao& locais) {
  backup::ResultsBackup backup(locais.dirResultados, locais.pastaBackup);
  fs::CleanupReport relatorio = backup.RecuperaOperacoesInterrompidas();
  const std::string store = paths::Resolve(locais.dirResultados);
  // Must follow the backup step, because settling an interrupted restore can replace the whole
  // store.
  RecuperaPastasDeTeste(store, relatorio);
  const std::string instalacao = paths::Resolve(locais.dirInstalacao);
  relatorio.Append(services::atualizacao::RecuperaInstalacaoInterrompida(
      paths::ResolveIn(instalacao, services::atualizacao::kPastaTemporariaAtualizacao)));
  // The two excluded folders were handled above.
  RemoveTemporariosDaArvore(instalacao, {store, backup.PastaArquivos()}, relatorio);
  return relatorio;
}

}  // namespace fumetra::recuperacao
