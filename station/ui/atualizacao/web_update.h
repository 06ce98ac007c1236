#pragma once
// The station's update component over HTTP (QNetworkAccessManager): it fetches the control file,
// reads the version date it announces and downloads the files it lists. Downloads go to a
// temporary folder of the installation (bin/update_tmp), each checked against the size and SHA-256
// digest that the control file gives for it, and flushed to disk. Only when every file arrived
// whole and checked are they installed, all of them or none (services/atualizacao/
// instalacao_atualizacao.h), so a broken or tampered download, or a failure part way through the
// installation, leaves the installation as it was. Each call waits for its answer in a
// local event loop, so the windows stay responsive, and gives up after a time limit.
//
// Results of the operations: 0 success, any other value a failure (its text in UltimoErro()).
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "atualizacao/arquivo_controle.h"

namespace fumetra::ui {

class TWebUpdate : public QObject {
  Q_OBJECT
 public:
  struct Eventos {
    std::function<void(const QString& arquivo, qint64 tamanho, qint64 posicao)> OnFileProgress;
    std::function<void(const QString& arquivo)> OnFileDownloaded;
    std::function<void()> OnSuccess;
    // Not raised by the original component: a download that failed, so its progress can end.
    std::function<void(const QString& motivo)> OnFailure;
  };

  // dirInstalacao: stored or native installation folder (targets and the temporary folder).
  explicit TWebUpdate(std::string dirInstalacao, QObject* parent = nullptr);

  void SetURL(const QString& url) { url_ = QUrl(url); }
  const QUrl& URL() const { return url_; }
  void SetTempoLimiteMs(int ms) { tempoLimiteMs_ = ms; }

  // False only when the system reports that no network is reachable (a loopback server always is).
  bool Connected() const;
  int StartConnection();
  int GetControlFile();
  int StopConnection();
  // Reads the fetched control file; NewVersionDate() is 0 when it was refused.
  void DoVersionCheck();
  numbers::DateTime NewVersionDate() const { return novaData_; }
  const std::vector<services::atualizacao::TArquivoAtualizacao>& FileList() const { return arquivos_; }
  // Downloads every listed file, then puts them in place; raises OnSuccess or OnFailure.
  int DoUpdate();

  Eventos& eventos() { return eventos_; }
  const QString& UltimoErro() const { return erro_; }
  // What the last DoUpdate could not clean up (the temporary folder), for the operator and the log.
  const std::vector<std::string>& Avisos() const { return avisos_; }

 private:
  // GET, each piece handed to `recebe` (false ends the download with that error); progress reported
  // under the file name. Empty text on success.
  using Receptor = std::function<QString(const QByteArray& pedaco)>;
  QString Baixa(const QUrl& url, const QString& nome, const Receptor& recebe);
  // Downloads one listed file into the temporary folder, checked and flushed. Empty text on success.
  QString BaixaArquivo(const services::atualizacao::TArquivoAtualizacao& arquivo, const QString& caminho);
  int Falha(const QString& motivo);
  QString PastaTemporaria() const;

  std::string dirInstalacao_;
  QNetworkAccessManager* rede_;
  QUrl url_;
  int tempoLimiteMs_ = 30000;
  bool conectado_ = false;
  QByteArray controle_;
  numbers::DateTime novaData_ = 0;
  std::vector<services::atualizacao::TArquivoAtualizacao> arquivos_;
  Eventos eventos_;
  QString erro_;
  std::vector<std::string> avisos_;
};

}  // namespace fumetra::ui
