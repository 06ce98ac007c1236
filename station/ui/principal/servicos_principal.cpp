/*
 * Fills the set of functions through which the main window reaches the rest of the station:
 * recovery, import, recognition, messages, backup, simulator and the other windows. Most of them
 * build what they need when called and destroy it on return, so they see the configuration as it
 * is at that moment. Two capture the main window by reference, so the set must not outlive it.
 */
#include "principal/servicos_principal.h"

#include <memory>

#include "atualizacao/verifica_atualizacao.h"
#include "atualizacao/web_update.h"
#include "backup/results_backup.h"
#include "busca/frm_busca_relatorios.h"
#include "config/conf_geral.h"
#include "configuracao/backup_do_operador.h"
#include "configuracao/frm_configuracoes.h"
#include "configuracao/textos_configuracao.h"
#include "dialogs/custom_except.h"
#include "dialogs/mostra_mensagem.h"
#include "equipamento/frm_equipamento.h"
#include "equipamento/frm_equipamento_opa.h"
#include "layout/layout.h"
#include "messages/language_form.h"
#include "messages/message_box_flags.h"
#include "migracao/frm_migracao.h"
#include "paths/installation.h"
#include "principal/calibracao_opa.h"
#include "principal/frm_principal.h"
#include "reconhecimento/equip_geral.h"
#include "recuperacao_partida.h"
#include "simulador/sessao_simulador.h"
#include "teste/frm_k7_principal.h"

namespace fumetra::ui {

TServicosPrincipal ServicosDaEstacao(TfrmPrincipal& principal) {
  TServicosPrincipal s;
  // These two paths are fixed when the set is made, unlike the functions below, which look things
  // up when called.
  s.dirInstalacao = paths::GetDirInstalacao();
  s.arquivoLog = paths::GetDirExe() + "/Log/log.ini";

  s.RecuperaNaPartida = [] {
    // Reads the folders from the configuration, so it may run only after the configuration has
    // been read, as FormCreate does.
    const config::TConfGeral& conf = config::TConfGeral::GI();
    const config::TBackup backup = conf.Backup();
    return recuperacao::RecuperaNaPartida({conf.DirInstalacao(), backup.DirResultados(), backup.DirBackup()});
  };
  s.MigraVersao = [] {
    TfrmMigracao migracao;
    migracao.MigraVersao();
  };
  s.CriaJanelasPermanentes = [&principal] { principal.CriaJanelasPermanentes(); };
  s.BuscaEquipamento = [] { return services::reconhecimento::EquipGeral().BuscaEquipamento(); };
  s.VerificaAtualizacao = [&principal] {
    // The web object is declared first because the updater works with it; destruction in reverse
    // order keeps it alive long enough.
    TWebUpdate web(config::TConfGeral::GI().DirInstalacao());
    TAtualizacao atualizacao(&principal.pnlBarra(), web);
    atualizacao.VerificaAtualizacao();
  };
  s.SalvaBackup = [] {
    const config::TBackup configuracao = config::TConfGeral::GI().Backup();
    backup::ResultsBackup backups(configuracao.DirResultados(), configuracao.DirBackup());
    // Uses the settings window's own texts, so it does not depend on a language form. The callback
    // below borrows this local translator, which lives until the backup returns.
    const services::TTradutor textos(services::configuracao::TextosConfiguracao());
    return SalvaBackupDoOperador(backups, "TfrmPrincipal.SalvaBackup", &textos, [&textos](const std::string& texto) {
      // The carriage return puts the detail on a line of its own below the message.
      MostraMensagem("msgFalhaBackup", "\r" + texto, kMsgErro, &textos, services::kMbOk);
    });
  };
  s.Mensagem = [](std::string_view chave, int tipo, uint32_t flags) {
    // There may be no language form yet; the message then goes out with a null translator. The
    // return value is the button pressed, which closeEvent compares with OK.
    const services::TfrmIdioma* idioma = services::TfrmIdioma::Atual();
    return MostraMensagem(chave, "", tipo, idioma ? &idioma->silTradutor() : nullptr, flags);
  };
  s.AvisaRecuperacao = [](const std::vector<std::string>& falhas) {
    std::string lista;
    // Each failure starts its own line: two failures a and b give "\ra\rb".
    for (const std::string& falha : falhas) lista += "\r" + falha;
    const services::TfrmIdioma* idioma = services::TfrmIdioma::Atual();
    MostraMensagem("msgRecuperacaoIncompleta", lista, kMsgErro, idioma ? &idioma->silTradutor() : nullptr,
                   services::kMbOk);
  };
  s.ExcecaoDuranteTeste = [](const std::string& mensagem) {
    // The test window is looked up when the exception arrives; if there is none, the message is
    // shown directly.
    if (TfrmK7Principal* teste = frmK7Principal()) {
      teste->ExcecaoAplicacao(mensagem);
    } else {
      MostraExcecao(mensagem);
    }
  };
  s.AbreTeste = [](QWidget* dono, const QRect& limites) { AbreTeste(dono, limites); };
  // Null while no test window exists. The return type is written out because the function yields
  // the derived pointer.
  s.JanelaTeste = []() -> QWidget* { return frmK7Principal(); };
  s.AbreBuscaResultado = [](QWidget* dono) {
    busca::TfrmBuscaRelatorios busca(dono);
    // Fits the search window to the work rectangle that the main window last set in its layout.
    AjustaAoRetanguloTrabalho(busca);
    busca.exec();
  };
  s.AbreConfiguracoes = [](QWidget* dono, TPaginaConfiguracao pagina) {
    // Opened from the button, the window starts on its general page, as when no language is set.
    ExecutaConfiguracao(dono, pagina == TPaginaConfiguracao::Norma ? TfrmConfiguracoes::TPaginaConfig::Norma
                                                                  : TfrmConfiguracoes::TPaginaConfig::Geral);
  };
  // Both functions below share one session, so the second ends what the first began. It lives as
  // long as any copy of either function.
  auto simulador = std::make_shared<TSessaoSimulador>();
  s.IniciaSimulador = [simulador](QWidget* dono) { simulador->Inicia(dono); };
  s.FinalizaSimulador = [simulador] { simulador->Finaliza(); };
  s.AbreFuncoesEquip = [](QWidget* dono, domain::TEquipamento equipamento, const QRect& limites) {
    // The instrument decides which functions window opens; for any other value nothing opens. The
    // limits are screen coordinates, and the call returns when the window closes.
    if (equipamento == domain::TEquipamento::eqK7) {
      TfrmEquipamento funcoes(dono);
      funcoes.setGeometry(limites);
      funcoes.exec();
    } else if (equipamento == domain::TEquipamento::eqOpacimetro) {
      TfrmEquipamentoOpa funcoes(dono);
      // The calibration screen gets the main window as owner, which outlives this modal call.
      funcoes.SetOnCalibracao([dono] { return ValorCalibracaoOpa(dono); });
      // Opened from here, closing it ends the connection to the opacimeter.
      funcoes.SetPodeFinalizar(true);
      funcoes.setGeometry(limites);
      funcoes.exec();
    }
  };
  return s;
}

}  // namespace fumetra::ui
