// The update check against a tiny HTTP server on the loopback inside the test: the control file of
// the OEM, the operator's answer, the download with its progress panel, the restart through
// bin/update, and the faults that must leave the stored date alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <filesystem>
#include <map>

#include "atualizacao/arquivo_controle.h"
#include "atualizacao/verifica_atualizacao.h"
#include "config/conf_geral.h"
#include "ini/ini_file.h"
#include "numbers/date_time.h"
#include "qt_app.h"
#include "runtime/runtime.h"
#include "support/prazos.h"
#include "support/temp_tree.h"

namespace fumetra::ui {
namespace {

namespace stdfs = std::filesystem;
namespace atualizacao = services::atualizacao;

// Answers GET requests from a table of paths; records the paths asked. At most 50 requests.
class ServidorHttp {
 public:
  // No port is given, so the system picks a free one and Endereco is right only after this. The
  // server lives on the test's own thread and answers while the code under test runs the event
  // loop.
  ServidorHttp() {
    EXPECT_TRUE(servidor_.listen(QHostAddress::LocalHost));
    QObject::connect(&servidor_, &QTcpServer::newConnection, [this] {
      // One signal may stand for several connections, so all that are pending are taken.
      while (QTcpSocket* s = servidor_.nextPendingConnection()) {
        // The socket is also the context of the connection, so the handler goes away with it.
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Responde(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  std::string Endereco() const { return "http://127.0.0.1:" + std::to_string(servidor_.serverPort()); }
  void Publica(const std::string& caminho, const QByteArray& corpo) { arquivos_[caminho] = corpo; }
  const std::vector<std::string>& Pedidos() const { return pedidos_; }

 private:
  void Responde(QTcpSocket* s) {
    // A request may come in pieces. They are gathered per socket until the blank line that ends
    // the headers.
    pendente_[s] += s->readAll();
    // Past the fiftieth request nothing is answered, so a client that keeps asking runs into its
    // own time limit and not into an endless test.
    if (!pendente_[s].contains("\r\n\r\n") || pedidos_.size() >= 50) return;
    const QByteArray linha = pendente_[s].left(pendente_[s].indexOf("\r\n"));
    // linha is already a copy. The entry is dropped here because a later socket could get the same
    // address and would inherit old bytes.
    pendente_.erase(s);
    // The path is the second word of "GET /path HTTP/1.1"; value() gives an empty one if the line
    // is malformed.
    const std::string caminho = linha.split(' ').value(1).toStdString();
    pedidos_.push_back(caminho);
    const auto it = arquivos_.find(caminho);
    const QByteArray corpo = it == arquivos_.end() ? QByteArray("nada") : it->second;
    const QByteArray status = it == arquivos_.end() ? "404 Not Found" : "200 OK";
    s->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(corpo.size()) +
             "\r\nConnection: close\r\n\r\n" + corpo);
    // Qt closes the connection only once the waiting bytes are written, so the body is not cut
    // short.
    s->disconnectFromHost();
  }

  QTcpServer servidor_;
  std::map<std::string, QByteArray> arquivos_;
  std::map<QTcpSocket*, QByteArray> pendente_;
  std::vector<std::string> pedidos_;
};

// Runs a whole update check against the local server, with the station's dialogs, program start
// and shutdown replaced by recorders that the tests inspect afterwards.
class AtualizacaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application comes first: the server needs its event loop and the button bar is a widget.
    testing::GaranteAplicacaoQt();
    servidorHttp_ = std::make_unique<ServidorHttp>();
    barraBotoes_ = std::make_unique<QWidget>();
    inst_ = testing::InstalacaoDeTeste();
    opcoes_ = inst_ + "/data/conf/res_opcoes.ini";
    ini::IniFile ini(opcoes_);
    // The server, the stored date and the OEM are written before ReadConf, so the configuration it
    // loads is the one this test set.
    ini.WriteString("update", "servidor", servidor().Endereco());
    ini.WriteString("update", "date", "10/11/2026");
    ini.WriteString("oem", "dir_empresa", "OficinaXYZ");
    config::TConfGeral::GI().ReadConf();
    // A file left by an earlier test would spoil the checks on what was installed. Removing one
    // that is absent is no error.
    for (const char* f : {"bin/Fumetra_new", "bin/update_dados.txt", "data/conf/novo.txt"}) stdfs::remove(inst_ + "/" + f);
    barra().resize(800, 66);
  }

  // By default the control file lists no files, which is enough for checks that turn on the date
  // alone.
  void PublicaControle(const std::string& data, const std::string& arquivos = "[files]\ncount=0\n") {
    servidor().Publica(kControle, QByteArray::fromStdString("[update]\ndate=" + data + "\n" + arquivos));
  }

  // The section of a listed file with the size and digest of the given content.
  static std::string Arquivo(int n, const std::string& url, const std::string& destino, const QByteArray& conteudo) {
    // Size and digest come from the content passed in, not from what the server hands out, so a
    // test can publish one file and serve another.
    return "[file" + std::to_string(n) + "]\nurl=" + url + "\ntarget=" + destino + "\nsize=" +
           std::to_string(conteudo.size()) + "\nsha256=" +
           QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex().toStdString() + "\n";
  }

  // Stands in for the user and the system: the question gets a fixed answer, texts are kept in
  // order, and no program is started or ended.
  TAtualizacao::Acoes Acoes(bool resposta) {
    TAtualizacao::Acoes a;
    a.Confirma = [this, resposta](const std::string& texto) {
      perguntas_.push_back(texto);
      return resposta;
    };
    a.Informa = [this](const std::string& texto) {
      avisos_.push_back(texto);
      // Notes whether the panel still exists at the moment of the message. This works through
      // painel_, which is set only while Verifica runs.
      painelNoAviso_ = painel_ && painel_->frmUpdate() != nullptr;
    };
    a.IniciaPrograma = [this](const QString& programa, const QString& pasta) {
      iniciado_ = programa.toStdString() + " @ " + pasta.toStdString();
      // Reports a successful start, so the check carries on to its shutdown step.
      return true;
    };
    a.Encerra = [this] { encerrado_ = true; };
    return a;
  }

  // One complete check with fresh objects, like one start of the station. Calling it twice shows
  // what carries over through the ini file and the installation.
  int Verifica(bool resposta) {
    TWebUpdate web(inst_);
    web.SetTempoLimiteMs(testing::kPrazoGenerosoMs);
    TAtualizacao atualizacao(&barra(), web, Acoes(resposta));
    // Set before the check because the recorders look through it, and cleared at the end because
    // it points to a local object.
    painel_ = &atualizacao;
    // The handler found here is kept and called first, so progress still reaches it. Wrapping it
    // has to wait until TAtualizacao is built, or a handler set there would replace this one.
    web.eventos().OnFileProgress = [&, original = web.eventos().OnFileProgress](const QString& a, qint64 t, qint64 p) {
      original(a, t, p);
      // The panel is seen only during a download, so its place in the bar is recorded here for a
      // later check.
      if (atualizacao.frmUpdate()) painelVisto_ = atualizacao.frmUpdate()->parentWidget() == &barra();
    };
    const int r = atualizacao.VerificaAtualizacao();
    // Read while atualizacao still exists; afterwards there would be no panel to ask about.
    painelNoFim_ = atualizacao.frmUpdate() != nullptr;
    painel_ = nullptr;
    return r;
  }

  // Reads the file itself, so it shows what the next start would find and not a value held in
  // memory.
  std::string DataGravada() const { return ini::IniFile(opcoes_).ReadString("update", "date", ""); }

  // The OEM is stored as OficinaXYZ but the name asked for is in lower case, which matters because
  // the table of paths is case-sensitive.
  static constexpr const char* kControle = "/atualizacao/fumetra/update_fumetra_oficinaxyz.inf";
  // Made once the application exists.
  std::unique_ptr<ServidorHttp> servidorHttp_;
  std::unique_ptr<QWidget> barraBotoes_;
  ServidorHttp& servidor() { return *servidorHttp_; }
  QWidget& barra() { return *barraBotoes_; }
  std::string inst_, opcoes_;
  std::vector<std::string> perguntas_, avisos_;
  std::string iniciado_;
  bool encerrado_ = false, painelVisto_ = false, painelNoFim_ = false, painelNoAviso_ = false;
  TAtualizacao* painel_ = nullptr;
};

TEST_F(AtualizacaoTest, SameDateAsksNothingAndTheOemIsLookedUpInLowerCase) {
  PublicaControle("10/11/2026");
  EXPECT_EQ(Verifica(true), 0);
  EXPECT_TRUE(perguntas_.empty());
  // The control file is the only request: equal dates end the check before any download.
  ASSERT_EQ(servidor().Pedidos().size(), 1u);
  EXPECT_EQ(servidor().Pedidos()[0], kControle);
  EXPECT_EQ(DataGravada(), "10/11/2026");
}

TEST_F(AtualizacaoTest, NoLeavesTheDateSoTheQuestionComesAgain) {
  // Targets are written with backslashes and lie under the installation, so this one becomes
  // data/conf/novo.txt there.
  PublicaControle("20/11/2026", "[files]\ncount=1\n" + Arquivo(1, "dados.txt", "data\\conf\\novo.txt", "novo"));
  servidor().Publica("/atualizacao/fumetra/dados.txt", "novo");
  EXPECT_EQ(Verifica(false), 0);
  ASSERT_EQ(perguntas_.size(), 1u);
  EXPECT_EQ(perguntas_[0], "Há novas atualizações disponíveis.\r\nDeseja atualizar agora?");
  EXPECT_EQ(DataGravada(), "10/11/2026");
  EXPECT_FALSE(stdfs::exists(inst_ + "/data/conf/novo.txt"));
  // The stored date is unchanged, so the same control file raises the question a second time.
  EXPECT_EQ(Verifica(false), 0);
  EXPECT_EQ(perguntas_.size(), 2u);
}

TEST_F(AtualizacaoTest, AnUpdateWithoutANewProgramInstallsItsFilesAndTheStationGoesOn) {
  PublicaControle("20/11/2026", "[files]\ncount=1\n" + Arquivo(1, "dados.txt", "data\\conf\\novo.txt", "conteúdo novo"));
  servidor().Publica("/atualizacao/fumetra/dados.txt", "conteúdo novo");
  // The day of the update: the one before or after it, should the check run over midnight.
  const std::string antes = numbers::FormatDate(runtime::Current().Now());
  EXPECT_EQ(Verifica(true), 1);
  const std::string depois = numbers::FormatDate(runtime::Current().Now());
  // The listed size is counted in bytes, and the accented letter takes two of them in UTF-8.
  EXPECT_EQ(testing::ReadText(inst_ + "/data/conf/novo.txt"), "conteúdo novo");
  const std::string gravada = DataGravada();
  // What is stored is the day of the update by the station's clock, not the date in the control
  // file.
  EXPECT_TRUE(gravada == antes || gravada == depois) << gravada;
  EXPECT_TRUE(painelVisto_) << "the progress panel sits in the button bar";
  EXPECT_FALSE(painelNoFim_);
  EXPECT_EQ(avisos_, std::vector<std::string>{"Atualização realizada com sucesso!"});
  EXPECT_TRUE(iniciado_.empty());
  EXPECT_FALSE(encerrado_);
  // The working folder of the download is gone after a success, as it must be after a refusal.
  EXPECT_FALSE(stdfs::exists(inst_ + "/bin/update_tmp"));
}

TEST_F(AtualizacaoTest, ANewMainProgramRestartsThroughTheUpdateProgram) {
  // The two addresses cover both forms: a relative one is taken from the folder of the control
  // file, a full one is used as it stands.
  PublicaControle("20/11/2026", "[files]\ncount=2\n" +
                                    Arquivo(1, "bin/Fumetra_new", "bin\\Fumetra_new", QByteArray(200000, 'x')) +
                                    Arquivo(2, servidor().Endereco() + "/outro/dados.txt", "bin\\update_dados.txt", "d"));
  servidor().Publica("/atualizacao/fumetra/bin/Fumetra_new", QByteArray(200000, 'x'));
  servidor().Publica("/outro/dados.txt", "d");
  EXPECT_EQ(Verifica(true), 1);
  const QString novo = QString::fromStdString(inst_ + "/bin/Fumetra_new");
  ASSERT_TRUE(QFileInfo::exists(novo));
  EXPECT_EQ(QFileInfo(novo).size(), 200000);
  // A download carries no permissions, so the new program has to be made executable before it can
  // be started.
  EXPECT_TRUE(QFileInfo(novo).isExecutable());
  ASSERT_EQ(avisos_.size(), 1u);
  EXPECT_EQ(avisos_[0], "Atualização realizada com sucesso!\r\nReiniciando aplicação...");
  EXPECT_FALSE(painelNoAviso_) << "the panel is closed before the box";
  const std::string bin = QFileInfo(QString::fromStdString(inst_ + "/bin")).absoluteFilePath().toStdString();
  // Both the program and its working folder are absolute, so the start does not depend on the
  // current folder.
  EXPECT_EQ(iniciado_, bin + "/update @ " + bin + "/");
  EXPECT_TRUE(encerrado_);
}

TEST_F(AtualizacaoTest, FaultsStoreNothingAndShowNoQuestion) {
  // A listed file the server does not have: nothing is installed, the date stays, the panel goes.
  PublicaControle("20/11/2026", "[files]\ncount=2\n" + Arquivo(1, "dados.txt", "data\\conf\\novo.txt", "novo") +
                                    Arquivo(2, "falta.bin", "bin\\falta.bin", "x"));
  servidor().Publica("/atualizacao/fumetra/dados.txt", "novo");
  // The first file downloads well and the second gets a 404. Files are put in place only when all
  // have come, so the first must not appear either.
  EXPECT_EQ(Verifica(true), 0);
  EXPECT_FALSE(stdfs::exists(inst_ + "/data/conf/novo.txt"));
  EXPECT_EQ(DataGravada(), "10/11/2026");
  EXPECT_FALSE(painelNoFim_);
  ASSERT_EQ(avisos_.size(), 1u);
  EXPECT_NE(avisos_[0].find("Não foi possível concluir a atualização"), std::string::npos);

  // A target outside the installation refuses the control file; a missing control file and a
  // server that is not there ask nothing.
  perguntas_.clear();
  // The two steps up lead out of the installation, and one such target is enough to refuse the
  // control file before any question.
  PublicaControle("21/11/2026", "[files]\ncount=1\n" + Arquivo(1, "x", "..\\..\\x", "x"));
  EXPECT_EQ(Verifica(true), 0);
  // The server answers this with status 200 and an empty body, so there is no date to compare.
  servidor().Publica(kControle, "");
  EXPECT_EQ(Verifica(true), 0);
  // Nothing is expected to listen on port 1, so the connection is refused instead of waiting for
  // the time limit.
  ini::IniFile(opcoes_).WriteString("update", "servidor", "http://127.0.0.1:1");
  EXPECT_EQ(Verifica(true), 0);
  // The list was emptied after the first fault, which did ask its question, so this speaks for the
  // three later ones.
  EXPECT_TRUE(perguntas_.empty());
  EXPECT_EQ(DataGravada(), "10/11/2026");
}

TEST_F(AtualizacaoTest, AFileThatIsNotTheOnePublishedRefusesTheWholeUpdate) {
  // The program is published with its digest; the server hands out another file of the same size
  // (tampered), one of another size, or an endless one. Nothing is installed, not even the good
  // file listed before it, and the question comes again at the next start.
  const QByteArray programa(50000, 'p');
  QByteArray adulterado = programa;
  // One byte changes and the size stays, so only the digest can tell the two apart.
  adulterado[1234] = 'q';
  struct Caso {
    const char* nome;
    QByteArray servido;
    const char* motivo;
  } casos[] = {
      {"tampered", adulterado, "SHA-256"},
      {"shorter", programa.left(49999), "tamanho"},
      {"longer", programa + "x", "maior que o tamanho publicado"},
  };
  // Each case must stop at its own check. With 50000 bytes published, 49999 fail on the size and
  // 50001 are already too many, and the message has to name that reason.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Emptied for each case, so the single message counted below belongs to it.
    avisos_.clear();
    PublicaControle("20/11/2026", "[files]\ncount=2\n" + Arquivo(1, "dados.txt", "data\\conf\\novo.txt", "novo") +
                                      Arquivo(2, "bin/Fumetra_new", "bin\\Fumetra_new", programa));
    servidor().Publica("/atualizacao/fumetra/dados.txt", "novo");
    servidor().Publica("/atualizacao/fumetra/bin/Fumetra_new", c.servido);
    EXPECT_EQ(Verifica(true), 0);
    // The first file matches its digest, yet it stays out because the second one fails.
    EXPECT_FALSE(stdfs::exists(inst_ + "/data/conf/novo.txt"));
    EXPECT_FALSE(stdfs::exists(inst_ + "/bin/Fumetra_new"));
    EXPECT_FALSE(stdfs::exists(inst_ + "/bin/update_tmp"));
    EXPECT_EQ(DataGravada(), "10/11/2026");
    EXPECT_TRUE(iniciado_.empty());
    ASSERT_EQ(avisos_.size(), 1u);
    EXPECT_NE(avisos_[0].find(c.motivo), std::string::npos) << avisos_[0];
  }

  // The same update with the file as published installs.
  avisos_.clear();
  // The control file of the last case is still published, so the served content is the only thing
  // that changes and the refusals above came from it alone.
  servidor().Publica("/atualizacao/fumetra/bin/Fumetra_new", programa);
  EXPECT_EQ(Verifica(true), 1);
  EXPECT_EQ(testing::ReadText(inst_ + "/bin/Fumetra_new"), programa.toStdString());
  EXPECT_EQ(testing::ReadText(inst_ + "/data/conf/novo.txt"), "novo");
  EXPECT_EQ(avisos_, std::vector<std::string>{"Atualização realizada com sucesso!\r\nReiniciando aplicação..."});

  // A control file that lists a file without its digest offers nothing.
  perguntas_.clear();
  // Without a size and digest the download could not be checked, so the update is turned down
  // before the user is asked.
  PublicaControle("21/11/2026", "[files]\ncount=1\n[file1]\nurl=dados.txt\ntarget=data\\conf\\novo.txt\n");
  EXPECT_EQ(Verifica(true), 0);
  EXPECT_TRUE(perguntas_.empty());
}

}  // namespace
}  // namespace fumetra::ui
