/*
 * Fetches the control file, reads it into a version date and a file list, then downloads and
 * installs what the list names. The steps build on each other through members: StartConnection
 * accepts the address, GetControlFile keeps the raw bytes, DoVersionCheck turns them into the list
 * and DoUpdate works through it. Both kinds of download go through Baixa, which holds its caller
 * in a local event loop and hands each piece to a receiver that can stop it with an error text.
 */
#include "atualizacao/web_update.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "atualizacao/instalacao_atualizacao.h"
#include "fs/buffered_file.h"
#include "fs/file_io.h"
#include "fs/folder_ops.h"
#include "paths/path_resolver.h"

namespace fumetra::ui {
namespace {

namespace atualizacao = services::atualizacao;

QString Q(const std::string& texto) { return QString::fromStdString(texto); }

bool EhLoopback(const QUrl& url) {
  const QString host = url.host();
  // A host name gives a null QHostAddress, which is not loopback; no name lookup is made.
  return host == "localhost" || QHostAddress(host).isLoopback();
}

// A new file in the installation's bin folder is a program; elsewhere a data file. A file that
// is replaced keeps its mode.
mode_t ModoDoDestino(const std::string& destino, const std::string& destinoGuardado) {
  struct stat st {};
  // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
  if (::stat(destino.c_str(), &st) == 0) return st.st_mode & 07777;
  // Compares the part before the first slash or backslash, in any case: "BIN\x" gives 0755,
  // "dados/bin/x" gives 0644.
  const bool programa = QString::fromStdString(destinoGuardado).section(QRegularExpression("[\\\\/]"), 0, 0)
                            .compare("bin", Qt::CaseInsensitive) == 0;
  return programa ? 0755 : 0644;
}

}  // namespace

TWebUpdate::TWebUpdate(std::string dirInstalacao, QObject* parent)
    : QObject(parent), dirInstalacao_(std::move(dirInstalacao)), rede_(new QNetworkAccessManager(this)) {}

bool TWebUpdate::Connected() const {
  if (EhLoopback(url_)) return true;
  // Loaded at first need. Without a backend the instance stays null and the answer is true, which
  // leaves it to the download to fail.
  if (!QNetworkInformation::instance()) QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
  const QNetworkInformation* rede = QNetworkInformation::instance();
  return !rede || rede->reachability() != QNetworkInformation::Reachability::Disconnected;
}

int TWebUpdate::StartConnection() {
  if (!url_.isValid() || (url_.scheme() != "http" && url_.scheme() != "https")) {
    return Falha("Endereço de atualização inválido: " + url_.toString());
  }
  // Nothing has been sent yet; the flag only lets GetControlFile proceed.
  conectado_ = true;
  return 0;
}

int TWebUpdate::StopConnection() {
  conectado_ = false;
  return 0;
}

QString TWebUpdate::Baixa(const QUrl& url, const QString& nome, const Receptor& recebe) {
  QNetworkRequest pedido(url);
  pedido.setTransferTimeout(tempoLimiteMs_);
  pedido.setHeader(QNetworkRequest::UserAgentHeader, "TWebUpdate");
  QNetworkReply* resposta = rede_->get(pedido);
  QString erro;
  // These handlers capture locals by reference, so Baixa must not return while the reply can still
  // emit.
  QObject::connect(resposta, &QNetworkReply::readyRead, resposta, [&] {
    if (!erro.isEmpty()) return;
    erro = recebe(resposta->readAll());
    // Aborting finishes the reply and so ends the wait. The text is set first, so it prevails over
    // the abort's own error.
    if (!erro.isEmpty()) resposta->abort();
  });
  QObject::connect(resposta, &QNetworkReply::downloadProgress, resposta, [&](qint64 recebido, qint64 total) {
    if (eventos_.OnFileProgress) eventos_.OnFileProgress(nome, total < 0 ? 0 : total, recebido);
  });
  QEventLoop espera;
  QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
  // A reply that finished already would not emit again, and the loop would wait for nothing.
  if (!resposta->isFinished()) espera.exec();
  const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (erro.isEmpty() && resposta->error() != QNetworkReply::NoError) erro = resposta->errorString();
  if (erro.isEmpty() && status != 200) erro = QString("HTTP %1 em %2").arg(status).arg(url.toString());
  // Hands over what is left unread, possibly an empty piece. The body of an error answer may have
  // reached the receiver earlier, so callers use the data only when the returned text is empty.
  if (erro.isEmpty()) erro = recebe(resposta->readAll());
  resposta->deleteLater();
  return erro;
}

int TWebUpdate::GetControlFile() {
  if (!conectado_) return Falha("Sem conexão");
  QByteArray recebido;
  const QString erro = Baixa(url_, url_.fileName(), [&](const QByteArray& pedaco) {
    recebido += pedaco;
    return QString();
  });
  if (!erro.isEmpty()) return Falha(erro);
  // Replaced only after a whole download; a failed one leaves the earlier bytes.
  controle_ = recebido;
  if (eventos_.OnFileDownloaded) eventos_.OnFileDownloaded(url_.fileName());
  return 0;
}

QString TWebUpdate::BaixaArquivo(const atualizacao::TArquivoAtualizacao& arquivo, const QString& caminho) {
  // Relative addresses count from the control file: with it at /a/c.ini, "b.bin" becomes /a/b.bin
  // and "/d/b.bin" stays at /d/b.bin.
  const QUrl url = url_.resolved(QUrl(Q(arquivo.url)));
  const QString nome = Q(atualizacao::NomeSemPasta(arquivo.url));
  fs::BufferedFile destino;
  // Mode 0600 is for the temporary copy; the final mode goes to InstalaArquivos with the path.
  if (!destino.Create(caminho.toStdString(), 0600)) return "Não foi possível gravar " + nome;
  QCryptographicHash sha256(QCryptographicHash::Sha256);
  uint64_t tamanho = 0;
  QString erro = Baixa(url, nome, [&](const QByteArray& pedaco) {
    // Counted before hashing and writing, so the piece that takes a 100-byte file to 101 reaches
    // neither.
    tamanho += static_cast<uint64_t>(pedaco.size());
    // A server that sends more than the control file announced is not read to its end.
    if (tamanho > arquivo.tamanho) return nome + ": maior que o tamanho publicado";
    sha256.addData(pedaco);
    return destino.Write({pedaco.constData(), static_cast<size_t>(pedaco.size())}) ? QString()
                                                                                 : "Não foi possível gravar " + nome;
  });
  // The receiver stops only an excess; a file that ended short or has another digest is caught
  // here.
  if (erro.isEmpty()) erro = Q(atualizacao::ConfereArquivo(arquivo, tamanho, sha256.result().toHex().toStdString()));
  if (erro.isEmpty() && !(destino.Flush(true) && destino.Close())) erro = "Não foi possível gravar " + nome;
  return erro;
}

void TWebUpdate::DoVersionCheck() {
  const atualizacao::TLeituraControle leitura = atualizacao::LeArquivoControle(controle_.toStdString());
  // A refused control file clears both date and list, so nothing of an earlier check remains to be
  // installed.
  novaData_ = leitura.controle ? leitura.controle->dataVersao : 0;
  arquivos_ = leitura.controle ? leitura.controle->arquivos : std::vector<atualizacao::TArquivoAtualizacao>{};
  if (!leitura.controle) erro_ = Q(leitura.erro);
}

QString TWebUpdate::PastaTemporaria() const {
  return Q(paths::ResolveIn(paths::Resolve(dirInstalacao_), atualizacao::kPastaTemporariaAtualizacao));
}

int TWebUpdate::Falha(const QString& motivo) {
  erro_ = motivo;
  return 1;
}

int TWebUpdate::DoUpdate() {
  const QString temporaria = PastaTemporaria();
  avisos_.clear();
  // What an earlier download left (an installation it began was put back at start-up).
  if (!fs::RemoveTree(temporaria.toStdString())) {
    return Falha("Não foi possível remover " + temporaria + ": " + QString::fromLocal8Bit(std::strerror(errno)));
  }
  bool manterTemporaria = false;
  // Cleans up before raising the event, so the handler finds the warning in Avisos(). UltimoErro()
  // is set only after the handler returns, so the handler must take the reason from its argument.
  auto falhou = [&](const QString& motivo) {
    if (!manterTemporaria && !fs::RemoveTree(temporaria.toStdString())) {
      avisos_.push_back("A pasta temporária da atualização, " + temporaria.toStdString() +
                        ", não pôde ser removida: " + std::strerror(errno));
    }
    if (eventos_.OnFailure) eventos_.OnFailure(motivo);
    return Falha(motivo);
  };
  if (!fs::CreateDirectories(temporaria.toStdString())) return falhou("Não foi possível criar " + temporaria);

  std::vector<atualizacao::TArquivoInstalado> baixados;
  for (size_t n = 0; n < arquivos_.size(); ++n) {
    const QString nome = Q(atualizacao::NomeSemPasta(arquivos_[n].url));
    // The position keeps equal names from different folders apart: 1_a.dat and 2_a.dat.
    const QString caminho = temporaria + "/" + QString::number(n + 1) + "_" + nome;
    const QString erro = BaixaArquivo(arquivos_[n], caminho);
    if (!erro.isEmpty()) return falhou(erro);
    const std::string destino = paths::ResolveIn(paths::Resolve(dirInstalacao_), arquivos_[n].destino);
    // The mode is read now, while the file to be replaced is still in place.
    baixados.push_back({caminho.toStdString(), destino, ModoDoDestino(destino, arquivos_[n].destino)});
    if (eventos_.OnFileDownloaded) eventos_.OnFileDownloaded(nome);
  }
  // Every file arrived and is the one published: they are installed together or not at all.
  atualizacao::TResultadoInstalacao instalacao = atualizacao::InstalaArquivos(temporaria.toStdString(), baixados);
  if (!instalacao.erro.empty()) {
    // A pending installation keeps its folder, which falhou would otherwise remove, for the
    // start-up that puts it back.
    manterTemporaria = instalacao.pendente;
    return falhou(Q(instalacao.erro));
  }
  // Stored before the event, since the success handler reads them.
  avisos_ = std::move(instalacao.avisos);
  if (eventos_.OnSuccess) eventos_.OnSuccess();
  return 0;
}

}  // namespace fumetra::ui
