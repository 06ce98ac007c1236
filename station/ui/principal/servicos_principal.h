#pragma once
// What the main window does outside itself: the import of the previous generation's results, the
// windows that live until exit, equipment recognition, the update check, the results backup, the
// catalogue messages, and the windows that other parts of the station open from its buttons. The
// station's set is ServicosDaEstacao(); tests give their own, so the start-up can be watched step
// by step without instruments, network or modal windows. An entry left empty does nothing.
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/enumerations.h"
#include "fs/cleanup_report.h"

namespace fumetra::ui {

// The pages of the configuration window the start-up may open it on.
enum class TPaginaConfiguracao { Inicial, Geral, Norma };

struct TServicosPrincipal {
  // The installation folder (the executable's folder cut before bin).
  std::string dirInstalacao;
  // Where the log is written (the executable's folder followed by Log/log.ini).
  std::string arquivoLog;

  // What interrupted writes left, put right before anything writes: one text per finding for the
  // log, and what could not be put right (it may throw; the caller logs it).
  std::function<fs::CleanupReport()> RecuperaNaPartida;
  // Tells the operator what the start-up recovery could not put right.
  std::function<void(const std::vector<std::string>& falhas)> AvisaRecuperacao;
  // The one-time import of the previous generation's results (it may throw; the caller logs it).
  std::function<void()> MigraVersao;
  // Creates the count-down, please-wait, equipment-search and keyboard windows once.
  std::function<void()> CriaJanelasPermanentes;
  // Recognition with its progress window and result message.
  std::function<domain::TResultado()> BuscaEquipamento;
  std::function<void()> VerificaAtualizacao;
  // True when the archive was written; a failure is reported by the entry itself.
  std::function<bool()> SalvaBackup;
  // A catalogue message by key (kMsgErro, kMsgInfo, kMsgConfirmacao) with its buttons; the pressed
  // button.
  std::function<uint32_t(std::string_view chave, int tipo, uint32_t flags)> Mensagem;

  // The test window, modal, over the given bounds (it covers the button bar).
  std::function<void(QWidget* dono, const QRect& limites)> AbreTeste;
  // The test window while it exists, else null.
  std::function<QWidget*()> JanelaTeste;
  // The test window's own handling of an exception that reached the application.
  std::function<void(const std::string& mensagem)> ExcecaoDuranteTeste;
  // The instrument functions of the configured instrument, modal, fitted to the given bounds.
  std::function<void(QWidget* dono, domain::TEquipamento equipamento, const QRect& limites)> AbreFuncoesEquip;
  // Simulator mode: the simulator window that answers for the instruments while the instrument
  // functions are recognised and run, and its end.
  std::function<void(QWidget* dono)> IniciaSimulador;
  std::function<void()> FinalizaSimulador;
  // The configuration window, modal, fitted to the work rectangle, on the given page.
  std::function<void(QWidget* dono, TPaginaConfiguracao pagina)> AbreConfiguracoes;
  // The result search, modal, fitted to the work rectangle.
  std::function<void(QWidget* dono)> AbreBuscaResultado;
};

class TfrmPrincipal;

// The station's own: the real import, windows, recognition, update check, backup and dialogs.
TServicosPrincipal ServicosDaEstacao(TfrmPrincipal& principal);

}  // namespace fumetra::ui
