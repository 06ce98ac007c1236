/*
 * Takes an update check from the server address through the operator's answer to the download and
 * the restart. VerificaAtualizacao calls the web component in a fixed order; while DoUpdate runs
 * inside it, the component calls back into the handlers set by the constructor, which feed the
 * panel and tell the outcome. The operator therefore reads of success before the date is stored.
 * The first progress notice of a listed file creates the panel, and either outcome removes it.
 */
#include "atualizacao/verifica_atualizacao.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "atualizacao/arquivo_controle.h"
#include "config/conf_geral.h"
#include "dialogs/mostra_mensagem.h"
#include "log/log.h"
#include "messages/message_box_flags.h"
#include "paths/path_resolver.h"
#include "runtime/runtime.h"

namespace fumetra::ui {
namespace {

namespace atualizacao = services::atualizacao;

QString Programa(const std::string& dirInstalacao, std::string_view nome) {
  return QString::fromStdString(paths::ResolveIn(paths::Resolve(dirInstalacao), "bin\\" + std::string(nome)));
}

// Fills in only the actions left empty, so a caller can replace one and keep the others.
TAtualizacao::Acoes AcoesDaEstacao(TAtualizacao::Acoes acoes) {
  if (!acoes.Confirma) {
    acoes.Confirma = [](const std::string& texto) {
      return MostraMensagem(texto, "", kMsgConfirmacao, nullptr, services::kMbYesNo) ==
             static_cast<uint32_t>(services::TBotaoMsg::Yes);
    };
  }
  if (!acoes.Informa) {
    acoes.Informa = [](const std::string& texto) { MostraMensagem(texto, "", kMsgInfo, nullptr, services::kMbOk); };
  }
  if (!acoes.IniciaPrograma) {
    acoes.IniciaPrograma = [](const QString& programa, const QString& pasta) {
      // Detached, so the started program goes on after this one quits; the result tells only
      // whether it started.
      return QProcess::startDetached(programa, {}, pasta);
    };
  }
  if (!acoes.Encerra) {
    // OnSuccess gets here from within DoUpdate. The delay lets that call return and
    // VerificaAtualizacao store the date before the event loop ends.
    acoes.Encerra = [] { QTimer::singleShot(100, qApp, &QCoreApplication::quit); };
  }
  return acoes;
}

}  // namespace

TAtualizacao::TAtualizacao(QWidget* barra, TWebUpdate& webUpdate, Acoes acoes)
    : barra_(barra), web_(webUpdate), acoes_(AcoesDaEstacao(std::move(acoes))) {
  // The handlers hold this, so the object must live as long as the component can raise events.
  TWebUpdate::Eventos& eventos = web_.eventos();
  eventos.OnFileProgress = [this](const QString& a, qint64 t, qint64 p) { OnFileProgress(a, t, p); };
  eventos.OnFileDownloaded = [this](const QString& a) { OnFileDownloaded(a); };
  eventos.OnSuccess = [this] { OnSuccess(); };
  eventos.OnFailure = [this](const QString& motivo) { OnFailure(motivo); };
}

std::string TAtualizacao::TextoAtualizacoesDisponiveis(const std::string& idioma) {
  if (idioma == "English") return "There are new updates available.\r\nWant to upgrade now?";
  if (idioma == "Español") return "Hay nuevas actualizaciones disponibles.\r\nQuiere actualizarla ahora?";
  // Portuguese answers for any other text, an empty setting included.
  return "Há novas atualizações disponíveis.\r\nDeseja atualizar agora?";
}

int TAtualizacao::VerificaAtualizacao() {
  config::TConfGeral& conf = config::TConfGeral::GI();
  int resultado = 0;
  bool conectou = false;
  try {
    web_.SetURL(QString::fromStdString(atualizacao::UrlArquivoControle(
        atualizacao::ServidorAtualizacao(conf.IniConfOpcoes()), conf.OEM().dir_empresa)));
    if (!web_.Connected()) return 0;
    // Set before the connection is tried, so StopConnection also runs after a failed start or an
    // exception.
    conectou = true;
    if (web_.StartConnection() == 0 && web_.GetControlFile() == 0) {
      web_.DoVersionCheck();
      const numbers::DateTime gravada = atualizacao::DataUltimaAtualizacao(conf.IniConfOpcoes());
      // The operator is asked only when the date test passes. A refusal stores nothing, so the
      // version can be offered again at the next check.
      if (atualizacao::HaNovaVersao(web_.NewVersionDate(), gravada) &&
          acoes_.Confirma(TextoAtualizacoesDisponiveis(conf.Regional().Idioma))) {
        // The date is stored only when the update came in whole, so a failed one is offered again.
        if (web_.DoUpdate() == 0) {
          // What is stored is the current time, not the version's date: the next check compares
          // the announced date with the moment of this update.
          atualizacao::GravaDataAtualizacao(conf.IniConfOpcoes(), runtime::Current().Now());
          resultado = 1;
        }
      }
    }
  } catch (const std::exception& erro) {
    services::TLog::GetInstance().AdicionaLog({"except"}, {std::string("VerificaAtualizacao: ") + erro.what()});
    resultado = 0;
  }
  if (conectou) web_.StopConnection();
  return resultado;
}

void TAtualizacao::OnFileProgress(const QString& arquivo, qint64 tamanho, qint64 posicao) {
  // The control file raises the same events. Passing it over keeps the panel from opening during a
  // mere check and keeps it out of the count.
  if (atualizacao::EhArquivoControle(arquivo.toStdString())) return;
  if (!frmUpdate_) {
    frmUpdate_ = new TfrmUpdate(barra_);
    if (barra_) frmUpdate_->setGeometry(barra_->rect());
    frmUpdate_->raise();
    // DoVersionCheck filled the list before DoUpdate began, so the count is final here.
    frmUpdate_->SetQtdFiles(static_cast<int>(web_.FileList().size()));
  }
  const QString nome = QString::fromStdString(atualizacao::NomeSemPasta(arquivo.toStdString()));
  // A size of 0 stands for an unknown length and leaves the bar at 0 rather than dividing by zero.
  // Otherwise 512 of 2048 bytes show 25.
  frmUpdate_->DownloadOf(nome, tamanho > 0 ? static_cast<int>(posicao * 100 / tamanho) : 0);
  // Repaints the panel, but also delivers other pending events, so their handlers can run in the
  // middle of a download.
  QApplication::processEvents();
}

void TAtualizacao::OnFileDownloaded(const QString& arquivo) {
  if (atualizacao::EhArquivoControle(arquivo.toStdString())) return;
  if (frmUpdate_) frmUpdate_->IncGeral();
}

void TAtualizacao::FechaProgresso() {
  if (frmUpdate_) {
    frmUpdate_->close();
    // The QPointer turns null with the delete: a second call does nothing, and the next download
    // builds a new panel.
    delete frmUpdate_.data();
  }
}

// What the update could not clean up is logged, and read by the operator below the box's text.
std::string TAtualizacao::AvisosDaAtualizacao() const {
  std::string texto;
  for (const std::string& aviso : web_.Avisos()) {
    services::TLog::GetInstance().AdicionaLog({"Atualizacao"}, {aviso});
    texto += "\r\n" + aviso;
  }
  return texto;
}

void TAtualizacao::OnSuccess() {
  FechaProgresso();
  const std::string dir = config::TConfGeral::GI().DirInstalacao();
  const std::string avisos = AvisosDaAtualizacao();
  // The files are already in place. The program's presence in bin, not the file list, decides
  // whether a restart follows.
  if (QFileInfo::exists(Programa(dir, "Fumetra_new"))) {
    acoes_.Informa("Atualização realizada com sucesso!\r\nReiniciando aplicação..." + avisos);
    const QString pastaBin = QFileInfo(Programa(dir, "update")).absolutePath() + "/";
    // Without its update program the new program could not take over: the station keeps running.
    if (!acoes_.IniciaPrograma(Programa(dir, "update"), pastaBin)) {
      services::TLog::GetInstance().AdicionaLog({"except"}, {"OnSuccess: bin/update não pôde ser iniciado"});
      acoes_.Informa("Não foi possível iniciar o programa de atualização (bin/update).");
      // Only the restart is given up: DoUpdate still returns 0, so the date is stored and the
      // check returns 1.
      return;
    }
    acoes_.Encerra();
  } else {
    acoes_.Informa("Atualização realizada com sucesso!" + avisos);
  }
}

// The panel would otherwise cover the button bar until the program ends.
void TAtualizacao::OnFailure(const QString& motivo) {
  FechaProgresso();
  services::TLog::GetInstance().AdicionaLog({"except"}, {"Atualização: " + motivo.toStdString()});
  acoes_.Informa("Não foi possível concluir a atualização: " + motivo.toStdString() + AvisosDaAtualizacao());
}

}  // namespace fumetra::ui
