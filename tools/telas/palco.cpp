/*
 * Prepares a private installation and plays scenes on it one at a time. The constructor keeps the
 * original text of the configuration files; Executa puts them back, reloads the configuration,
 * builds a fresh main window, waits for its start-up and hands it to the scene. Scenes share the
 * configuration singleton and the message dispatcher, so each run sets both again before the
 * window is created.
 */
#include "palco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <filesystem>
#include <memory>

#include "config/conf_geral.h"
#include "fs/file_io.h"
#include "idioma/traducoes_qt.h"
#include "layout/estilo_estacao.h"
#include "messages/catalogue.h"
#include "messages/translator.h"
#include "principal/frm_principal.h"
#include "principal/servicos_principal.h"
#include "support/temp_tree.h"

namespace fumetra::telas {
namespace {

constexpr int kLimiteInicioMs = 10000;

// The files a scene may change, restored before the next one.
const char* const kArquivosConfiguracao[] = {"data/conf/res_opcoes.ini", "data/conf/empresa.ini",
                                             "data/personal/SelVeic.ini", "data/personal/res_frm.ini"};

// Start-up gets answers without hardware or a user: recognition reports success whenever an
// instrument is configured, and messages return 1 at once, so none can block the run.
ui::TServicosPrincipal ServicosDePalco(const std::string& instalacao, ui::TfrmPrincipal& principal) {
  ui::TServicosPrincipal s;
  s.dirInstalacao = instalacao;
  s.CriaJanelasPermanentes = [&principal] { principal.CriaJanelasPermanentes(); };
  s.BuscaEquipamento = [&principal] {
    principal.OnSetEquip(config::TConfGeral::GI().Equipamento() != domain::TEquipamento::eqNil);
    return domain::TResultado::tErrNone;
  };
  s.Mensagem = [](std::string_view, int, uint32_t) { return 1u; };
  return s;
}

}  // namespace

std::string CopiaInstalacao(const std::string& pasta) {
  constexpr std::uintmax_t kGrande = 1 << 20;
  const std::filesystem::path origem = testing::StageDir();
  const std::filesystem::path raiz = std::filesystem::path(pasta) / "stage";
  for (auto it = std::filesystem::recursive_directory_iterator(origem); it != std::filesystem::recursive_directory_iterator();
       ++it) {
    const std::filesystem::path destino = raiz / std::filesystem::relative(it->path(), origem);
    if (it->is_directory()) {
      // The walk gives a directory before its contents, so the target folder exists when its files
      // follow.
      std::filesystem::create_directories(destino);
    } else if (it->is_regular_file() && it->file_size() >= kGrande) {
      // Files of 1048576 bytes or more are linked, so writing through one would change the stage
      // itself.
      std::filesystem::create_symlink(it->path(), destino);
    } else {
      std::filesystem::copy_file(it->path(), destino);
    }
  }
  return raiz.string();
}

const std::vector<std::string>& IdiomasEstacao() {
  static const std::vector<std::string> idiomas(services::kIdiomas.begin(), services::kIdiomas.end());
  return idiomas;
}

TPalco::TPalco(std::string instalacao) : instalacao_(std::move(instalacao)) {
  ui::AplicaEstiloEstacao(*qApp);
  traducoesQt_ = std::make_unique<ui::TTraducoesQt>();
  // Saved before any scene runs. A file that can't be read gets no entry, which makes
  // RestauraConfiguracao delete it later.
  for (const char* arquivo : kArquivosConfiguracao) {
    if (auto texto = fs::ReadWholeFile(instalacao_ + "/" + arquivo)) originais_[arquivo] = *texto;
  }
  config::TConfGeral::GI().SetDirInstalacao(instalacao_);
  config::TConfGeral::GI().ReadConf();
}

TPalco::~TPalco() = default;

void TPalco::RestauraConfiguracao() {
  for (const char* arquivo : kArquivosConfiguracao) {
    const std::string caminho = instalacao_ + "/" + arquivo;
    const auto original = originais_.find(arquivo);
    if (original != originais_.end()) {
      fs::WriteFileAtomic(caminho, original->second);
    } else {
      // With an error code, removing a file that no scene created doesn't throw.
      std::error_code erro;
      std::filesystem::remove(caminho, erro);
    }
  }
}

bool TPalco::Executa(const TCena& cena, const std::string& idioma, const TInspetor& inspetor) {
  RestauraConfiguracao();
  config::TConfGeral& conf = config::TConfGeral::GI();
  // The singleton still holds the previous scene's values, so the restored files are read before
  // language and instrument are chosen.
  conf.SetDirInstalacao(instalacao_);
  conf.ReadConf();
  conf.SetIdioma(idioma);
  conf.SetEquipamento(domain::TEquipamento::eqK7);
  conf.ReadConf();
  services::Dispatcher().SetIdioma(idioma);

  TContextoCena contexto;
  contexto.instalacao = instalacao_;
  contexto.idioma = idioma;
  const QScreen* tela = QGuiApplication::primaryScreen();
  contexto.tela = tela ? tela->geometry() : QRect(0, 0, 1280, 800);
  int vistas = 0;
  contexto.inspeciona = [&](const TTelaMontada& montada) {
    // Counted before the inspector runs, so a view it skips, as with --vista, still counts as
    // shown.
    ++vistas;
    inspetor(montada);
  };

  {
    auto principal = std::make_unique<ui::TfrmPrincipal>(
        [this](ui::TfrmPrincipal& p) { return ServicosDePalco(instalacao_, p); });
    principal->setGeometry(contexto.tela);
    principal->show();
    QElapsedTimer relogio;
    relogio.start();
    // A Tag other than 0 ends the wait; after 10 seconds the scene runs regardless.
    while (principal->Tag() == 0 && relogio.elapsed() < kLimiteInicioMs) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QApplication::processEvents();
    contexto.principal = principal.get();
    cena.executa(contexto);
  }
  // The main window is already destroyed here, so leftover events run before the next scene
  // restores the files.
  QApplication::processEvents();
  return vistas > 0;
}

}  // namespace fumetra::telas
