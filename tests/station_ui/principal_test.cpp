// The main window headless: the start-up order with recording fakes in place of recognition,
// import, update check and the windows of other parts; the language and regulation checks; the
// backup offer on exit; the clock; the two layouts.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/conf_geral.h"
#include "configuracao/frm_configuracoes.h"
#include "equipamento/frm_equipamento.h"
#include "equipamento/frm_tempo_purga.h"
#include "k7/equipamento_k7.h"
#include "fs/file_io.h"
#include "idioma/traducoes_qt.h"
#include "layout/layout.h"
#include "messages/message_box_flags.h"
#include "messages/translator.h"
#include "paths/path_resolver.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "fotografia.h"
#include "operador_modal.h"
#include "keyboard/frm_teclado.h"
#include "principal/calibracao_opa.h"
#include "progress/frm_buscando_equip.h"
#include "progress/frm_msg_aguarde.h"
#include "principal/frm_principal.h"
#include "progress/frm_on_count.h"
#include "opacimetro/opacimetro.h"
#include "runtime/event_loop_pump.h"
#include "qt_app.h"
#include "reconhecimento/equip_geral.h"
#include "simulador/frm_debug.h"
#include "support/fake_runtime.h"
#include "support/prazos.h"
#include "support/temp_tree.h"
#include "widgets/smooth_button.h"
#include "widgets/smooth_panel.h"

namespace {

using fumetra::domain::TEquipamento;
using fumetra::domain::TResultado;
using fumetra::ui::TfrmPrincipal;
using fumetra::ui::TPaginaConfiguracao;
using fumetra::ui::TServicosPrincipal;
namespace services = fumetra::services;

// Path of the installation copy the tests work on. The rest of the file reaches its files through
// Nativo, which takes the backslash paths the station itself uses and resolves them under this
// root.
std::string Raiz() { return fumetra::testing::InstalacaoDeTeste(); }
std::string Nativo(const std::string& relativo) { return fumetra::paths::ResolveIn(Raiz(), relativo); }

// Restores a file of the installation copy when the test ends.
class ArquivoRestaurado {
 public:
  // Reads the whole file into memory at once, so the object must be created before the test
  // changes the file. A file that gives no text is remembered as an empty optional.
  explicit ArquivoRestaurado(std::string caminho)
      : caminho_(std::move(caminho)), texto_(fumetra::fs::ReadWholeFile(caminho_)) {}
  // Puts the disk back first and the configuration in memory second. Rereading before the file is
  // back would leave the test's values in the singleton for the next test.
  ~ArquivoRestaurado() {
    if (texto_) {
      // Binary mode writes the saved bytes without translating line ends, and trunc drops whatever
      // the test appended beyond the old length.
      std::ofstream(caminho_, std::ios::binary | std::ios::trunc) << *texto_;
    } else {
      // There was no text to save at construction, so whatever the test wrote there goes.
      // std::filesystem::remove just returns false if the test wrote nothing.
      std::filesystem::remove(caminho_);
    }
    // TConfGeral is one object shared by the whole process, so the restored file alone would not
    // undo what a test left in it.
    fumetra::config::TConfGeral::GI().ReadConf();
  }

 private:
  // Must stay declared before texto_: members are initialised in this order, and texto_ is read
  // through caminho_ after the constructor argument has been moved from.
  std::string caminho_;
  std::optional<std::string> texto_;
};

// Fixture for the main window. Cria builds it with services that append their name to diario, and
// Inicia shows it and waits for the start-up to finish, so a test can compare the journal with the
// exact order expected. The public-looking flags below steer the fakes and have to be set before
// the call that reads them, usually before Inicia.
class JanelaPrincipal : public ::testing::Test {
 protected:
  // The Qt application has to exist before any widget is made. The options file is saved before
  // the test touches it, and the instrument is then set to a fixed one so that a test does not
  // depend on the one before it.
  void SetUp() override {
    fumetra::testing::GaranteAplicacaoQt();
    Raiz();
    opcoes_ = std::make_unique<ArquivoRestaurado>(Nativo("data\\conf\\res_opcoes.ini"));
    fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqK7);
  }
  // The window goes first, because its services point into this fixture. The language is set back
  // since one test switches it to Spanish, and the two removed files would otherwise make a later
  // test offer a backup or start in simulator mode.
  void TearDown() override {
    janela_.reset();
    opcoes_.reset();
    services::Dispatcher().SetIdioma("Português");
    std::filesystem::remove(Nativo("data\\Resultados\\indice.xml"));
    std::filesystem::remove(Nativo("bin\\debug.txt"));
  }

  // A window whose services write into the journal instead of acting.
  TfrmPrincipal& Cria() {
    // The new window is fully built before the assignment destroys the previous one, so during
    // construction janela_ still holds the old window or null. The fakes may use janela_ because
    // they run after Cria has returned.
    janela_ = std::make_unique<TfrmPrincipal>([this](TfrmPrincipal&) {
      TServicosPrincipal s;
      s.dirInstalacao = Raiz();
      s.arquivoLog = Nativo("bin\\Log\\log.ini");
      // Notes whether a data folder already existed at the moment of the recovery, which shows
      // afterwards that recovery came before folder creation. It adds nothing to the journal, so
      // the expected lists do not name it.
      s.RecuperaNaPartida = [this] {
        pastasNaRecuperacao = std::filesystem::exists(Nativo("opa\\data\\cont_simples"));
        return achadosDaRecuperacao;
      };
      // Joins all failures into one journal entry, so a second call would show up as a second
      // entry. With the single failure "y" the entry is "AvisaRecuperacao y".
      s.AvisaRecuperacao = [this](const std::vector<std::string>& falhas) {
        std::string texto = "AvisaRecuperacao";
        for (const std::string& falha : falhas) texto += " " + falha;
        diario.push_back(texto);
      };
      // The entry is written before the throw, so a failed import still shows its place in the
      // order.
      s.MigraVersao = [this] {
        diario.push_back("MigraVersao");
        if (falhaImportacao) throw std::runtime_error("import failed");
      };
      // The real windows are made only on request; most tests need just the journal entry. janela_
      // is already set here, as the start-up runs after Cria.
      s.CriaJanelasPermanentes = [this] {
        diario.push_back("CriaJanelasPermanentes");
        if (janelasReais) janela_->CriaJanelasPermanentes();
      };
      s.BuscaEquipamento = [this] {
        diario.push_back("BuscaEquipamento");
        return TResultado::tErrNone;
      };
      s.VerificaAtualizacao = [this] { diario.push_back("VerificaAtualizacao"); };
      s.SalvaBackup = [this] {
        diario.push_back("SalvaBackup");
        return backupGravado;
      };
      // Journals the message key alone, not the buttons or flags, and gives the same answer to
      // every message until the test changes resposta.
      s.Mensagem = [this](std::string_view chave, int, uint32_t) {
        diario.push_back("Mensagem " + std::string(chave));
        return static_cast<uint32_t>(resposta);
      };
      s.AbreConfiguracoes = [this](QWidget*, TPaginaConfiguracao pagina) {
        diario.push_back(pagina == TPaginaConfiguracao::Geral   ? "Configuracoes Geral"
                         : pagina == TPaginaConfiguracao::Norma ? "Configuracoes Norma"
                                                                : "Configuracoes");
        // Plays the operator who picks a regulation while the configuration is open. It changes
        // the setting in memory, which is enough for the check that follows the configuration.
        if (configuracaoEscolheNorma) {
          fumetra::config::TConfGeral::GI().Regional().NormaAtual.DiretorioRelativo = "\\data\\Normas\\Cendoro";
        }
      };
      // Null stands for no test window open. The widget is made at the first request and stays
      // owned by the fixture, so the main window gets a plain pointer.
      s.JanelaTeste = [this]() -> QWidget* {
        if (!testeAberto) return nullptr;
        if (!janelaTeste) janelaTeste = std::make_unique<QWidget>();
        return janelaTeste.get();
      };
      s.ExcecaoDuranteTeste = [this](const std::string& mensagem) { diario.push_back("Teste " + mensagem); };
      s.AbreFuncoesEquip = [this](QWidget*, TEquipamento, const QRect&) { diario.push_back("AbreFuncoesEquip"); };
      s.IniciaSimulador = [this](QWidget*) { diario.push_back("IniciaSimulador"); };
      s.FinalizaSimulador = [this] { diario.push_back("FinalizaSimulador"); };
      // The state of the bar is sampled inside the call, because by the time the click returns the
      // bar is enabled again.
      s.AbreTeste = [this](QWidget*, const QRect& limites) {
        diario.push_back("AbreTeste");
        limitesTeste = limites;
        barraDuranteTeste = janela_->pnlBarra().isEnabled();
      };
      return s;
    });
    return *janela_;
  }

  // Shows the window at a size and lets the start-up sequence run.
  TfrmPrincipal& Inicia(int largura = 1280, int altura = 800) {
    TfrmPrincipal& janela = Cria();
    // The size is set before the window is shown, so the first layout and the start-up already
    // work with it.
    janela.resize(largura, altura);
    janela.show();
    // Tag turns from 0 to 1 when the start-up is through. Running past the deadline is not
    // reported here; it shows in the test's own checks of the Tag or the journal.
    QElapsedTimer relogio;
    relogio.start();
    while (janela.Tag() == 0 && relogio.elapsed() < fumetra::testing::kPrazoGenerosoMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
    // One more round delivers events still queued when the Tag changed, such as pending layout and
    // paint work.
    QApplication::processEvents();
    return janela;
  }

  // The station's own count-down, please-wait and search windows, on the real event loop.
  TfrmPrincipal& IniciaComJanelasReais(TEquipamento equipamento) {
    // Must be set before Inicia, since the start-up is what calls CriaJanelasPermanentes.
    janelasReais = true;
    fumetra::ui::InstalaBombaEventos();
    TfrmPrincipal& janela = Inicia();
    // Replaces the eqK7 that SetUp chose. It comes after the start-up, so the window starts the
    // same way for both instruments.
    fumetra::config::TConfGeral::GI().SetEquipamento(equipamento);
    return janela;
  }

  // Writes straight to the options file, so it is called before Inicia. A failed ASSERT_TRUE
  // leaves just this helper; the test is marked as failed but continues.
  void EscreveOpcao(const char* secao, const char* chave, const char* valor) {
    ASSERT_TRUE(fumetra::config::TConfGeral::Arquivo(Nativo("data\\conf\\res_opcoes.ini")).WriteString(secao, chave, valor));
  }

  std::vector<std::string> diario;
  fumetra::fs::CleanupReport achadosDaRecuperacao;
  // Starts as true so that a recovery that was never called fails the test too, instead of passing
  // by default. barraDuranteTeste starts as true for the same reason.
  bool pastasNaRecuperacao = true;
  bool falhaImportacao = false;
  bool backupGravado = true;
  bool configuracaoEscolheNorma = false;
  bool testeAberto = false;
  bool janelasReais = false;
  std::unique_ptr<QWidget> janelaTeste;
  QRect limitesTeste;
  bool barraDuranteTeste = true;
  // OK by default, so that messages shown during the start-up are simply accepted.
  services::TBotaoMsg resposta = services::TBotaoMsg::OK;

 private:
  // Declared before janela_, so that the window is also destroyed first when the members go in
  // reverse order.
  std::unique_ptr<ArquivoRestaurado> opcoes_;
  std::unique_ptr<TfrmPrincipal> janela_;
};

TEST_F(JanelaPrincipal, TheRecoveryRunsBeforeTheDataFoldersAreMadeAndItsFindingsAreLogged) {
  // Without this the folder could be left over from an earlier test, and its absence during the
  // recovery would prove nothing.
  std::filesystem::remove_all(Nativo("opa\\data\\cont_simples"));
  // One finding of each kind: both must reach the log, but just the failed one is announced to the
  // operator.
  achadosDaRecuperacao.Done("Arquivo temporário removido: x");
  achadosDaRecuperacao.Failed("Pasta de teste não pôde ser removida: y");
  TfrmPrincipal& janela = Inicia();
  EXPECT_FALSE(pastasNaRecuperacao);
  EXPECT_TRUE(std::filesystem::is_directory(Nativo("opa\\data\\cont_simples")));
  const std::string log = fumetra::testing::ReadText(Nativo("bin\\Log\\log.ini"));
  for (const std::string& achado : achadosDaRecuperacao.lines) EXPECT_NE(log.find(achado), std::string::npos) << achado;
  // What could not be put right is said to the operator once, before the start-up asks anything.
  EXPECT_EQ(diario, (std::vector<std::string>{"MigraVersao", "CriaJanelasPermanentes",
                                              "AvisaRecuperacao Pasta de teste não pôde ser removida: y",
                                              "BuscaEquipamento", "Mensagem msgMsgInicial", "VerificaAtualizacao"}));
  // Emptied so that the resize below is judged alone: a start-up tied to the resize event must not
  // run a second time.
  diario.clear();
  janela.resize(1024, 768);
  QApplication::processEvents();
  EXPECT_TRUE(diario.empty());
}

TEST_F(JanelaPrincipal, StartUpRunsInOrderOnceAndLaterResizesOnlyLayOut) {
  TfrmPrincipal& janela = Inicia();
  EXPECT_EQ(janela.Tag(), 1);
  EXPECT_EQ(diario, (std::vector<std::string>{"MigraVersao", "CriaJanelasPermanentes", "BuscaEquipamento",
                                              "Mensagem msgMsgInicial", "VerificaAtualizacao"}));
  EXPECT_TRUE(std::filesystem::exists(Nativo("bin\\Log\\log.ini")));
  EXPECT_TRUE(std::filesystem::is_directory(Nativo("opa\\data\\cont_simples")));
  EXPECT_EQ(janela.lblEquipamento().text(), QStringLiteral("Equipamento\nnão configurado"));
  // The caption stays at "not configured" until this call, as the fake search reports success
  // without announcing an instrument. Afterwards it names the configured one, the gas analyser.
  janela.OnSetEquip(true);
  EXPECT_EQ(janela.lblEquipamento().text(), QStringLiteral("Analisador de Gases"));
  EXPECT_TRUE(janela.lblVersaoNorma().text().contains(QStringLiteral("Norma: ")));

  diario.clear();
  janela.resize(1024, 768);
  janela.resize(800, 1280);
  QApplication::processEvents();
  EXPECT_TRUE(diario.empty());
}

TEST_F(JanelaPrincipal, FailedImportIsLoggedAndTheStartUpGoesOn) {
  falhaImportacao = true;
  TfrmPrincipal& janela = Inicia();
  EXPECT_EQ(janela.Tag(), 1);
  EXPECT_EQ(diario, (std::vector<std::string>{"MigraVersao", "CriaJanelasPermanentes", "BuscaEquipamento",
                                              "Mensagem msgMsgInicial", "VerificaAtualizacao"}));
  // value_or turns a missing log into an empty text, so the check fails with a message instead of
  // reading an empty optional.
  const std::string log = fumetra::fs::ReadWholeFile(Nativo("bin\\Log\\log.ini")).value_or("");
  EXPECT_NE(log.find("TfrmPrincipal.Except=import failed"), std::string::npos) << log;
}

// Both settings are empty, so the configuration opens twice, first on the general page for the
// language and then on the regulation page. The fake chooses nothing, so the regulation is still
// missing afterwards and message 1401 follows.
TEST_F(JanelaPrincipal, MissingLanguageAndRegulationOpenTheConfigurationThen1401) {
  EscreveOpcao("regional", "idioma", "");
  EscreveOpcao("norma", "diretorio_relativo", "");
  Inicia();
  EXPECT_EQ(diario, (std::vector<std::string>{"MigraVersao", "CriaJanelasPermanentes", "BuscaEquipamento",
                                              "Configuracoes Geral", "Configuracoes Norma", "Mensagem 1401",
                                              "Mensagem msgMsgInicial", "VerificaAtualizacao"}));
}

// The language is still set, so the general page does not open. The fake fills in the regulation
// during the call, which shows that the setting is checked again after the configuration closes.
TEST_F(JanelaPrincipal, ARegulationChosenInTheConfigurationNeedsNo1401) {
  EscreveOpcao("norma", "diretorio_relativo", "");
  configuracaoEscolheNorma = true;
  Inicia();
  EXPECT_EQ(diario, (std::vector<std::string>{"MigraVersao", "CriaJanelasPermanentes", "BuscaEquipamento",
                                              "Configuracoes Norma", "Mensagem msgMsgInicial",
                                              "VerificaAtualizacao"}));
}

// Each row goes one step further along the exit: no question without an index, no backup after
// Cancel, no success message when the backup fails. The window has to close in all of them, even
// after a failed backup.
TEST_F(JanelaPrincipal, ExitOffersTheBackupOnlyWhenTheResultsIndexExists) {
  struct Caso {
    const char* nome;
    bool indice;
    services::TBotaoMsg resposta;
    bool gravado;
    std::vector<std::string> esperado;
  };
  const std::vector<Caso> casos = {
      {"no index", false, services::TBotaoMsg::OK, true, {}},
      {"cancelled", true, services::TBotaoMsg::Cancel, true, {"Mensagem msgBackup"}},
      {"backup failed", true, services::TBotaoMsg::OK, false, {"Mensagem msgBackup", "SalvaBackup"}},
      {"backup written", true, services::TBotaoMsg::OK, true,
       {"Mensagem msgBackup", "SalvaBackup", "Mensagem msgBackupOk"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const std::string indice = Nativo("data\\Resultados\\indice.xml");
    if (caso.indice) {
      // The content is a bare placeholder element; what this test varies is whether the file
      // exists.
      std::ofstream(indice) << "<DATAPACKET/>";
    } else {
      std::filesystem::remove(indice);
    }
    resposta = caso.resposta;
    backupGravado = caso.gravado;
    TfrmPrincipal& janela = Inicia();
    // Inicia has just filled the journal with the start-up, so it is emptied to leave the exit's
    // own steps.
    diario.clear();
    janela.btnSair().click();
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(diario, caso.esperado);
  }
}

TEST_F(JanelaPrincipal, StartTestOpensTheTestWindowBelowTheTitleStripWithTheBarDisabled) {
  TfrmPrincipal& janela = Inicia();
  diario.clear();
  janela.btnIniciaTeste().click();
  EXPECT_EQ(diario, std::vector<std::string>{"AbreTeste"});
  // The main window hands its own vBoundsRect to the test window. The rectangle is in screen
  // coordinates: its top is the window's top plus the 66 pixels of the title strip.
  EXPECT_EQ(limitesTeste, janela.vBoundsRect());
  EXPECT_EQ(limitesTeste.top(), janela.geometry().top() + 66);
  EXPECT_FALSE(barraDuranteTeste);
  EXPECT_TRUE(janela.pnlBarra().isEnabled());
}

TEST_F(JanelaPrincipal, ExceptionsAreLoggedAndReachTheTestWindowOnlyWhileItExists) {
  TfrmPrincipal& janela = Inicia();
  diario.clear();
  // testeAberto is still false, so JanelaTeste returns null and this exception goes to the log
  // alone. The second one finds a window and goes to both places.
  janela.ApplicationEvents1Exception("first");
  testeAberto = true;
  janela.ApplicationEvents1Exception("second");
  EXPECT_EQ(diario, std::vector<std::string>{"Teste second"});
  const std::string log = fumetra::fs::ReadWholeFile(Nativo("bin\\Log\\log.ini")).value_or("");
  EXPECT_NE(log.find("TfrmPrincipal.Except=first"), std::string::npos);
  EXPECT_NE(log.find("TfrmPrincipal.Except=second"), std::string::npos);
}

TEST_F(JanelaPrincipal, ALanguageChosenInTheConfigurationReachesTheTitleStripOpenWindowsMsgsIniAndQt) {
  ArquivoRestaurado msgs(Nativo("data\\conf\\msgs.ini"));
  ArquivoRestaurado empresa(Nativo("data\\conf\\empresa.ini"));
  // Appends a message that exists in this file alone, in three languages. Opening for append keeps
  // the installation's own messages in place.
  std::ofstream(Nativo("data\\conf\\msgs.ini"), std::ios::app)
      << "\r\n[msgSoNoMsgsIni]\r\nDescricaoPT=Aguarde o fim\r\nDescricaoEN=Wait for the end\r\n"
         "DescricaoES=Espere el final\r\n";
  const fumetra::ui::TTraducoesQt traducoesQt;
  janelasReais = true;
  TfrmPrincipal& janela = Inicia();
  // Shown once in Portuguese before the change, so that the later check proves a switch of
  // language and not just a Spanish text.
  janela.frmMsgAguarde()->OnMsgAguarde("msgSoNoMsgsIni");
  const auto* texto = janela.frmMsgAguarde()->findChild<QWidget*>(QStringLiteral("edtCount"));
  ASSERT_NE(texto, nullptr);
  EXPECT_EQ(texto->property("text").toString(), QStringLiteral("Aguarde o fim"));
  janela.OnSetEquip(true);

  // Must be in place before ExecutaConfiguracao, which does not return until its modal window is
  // closed. Agiu then tells whether the operator really found a window to answer.
  fumetra::testing::OperadorModal<QWidget> operador(
      [] { return QApplication::activeModalWidget(); },
      [](QWidget& configuracao) {
        configuracao.findChild<QComboBox*>(QStringLiteral("silCombo"))->setCurrentText(QStringLiteral("Español"));
        configuracao.findChild<QPushButton*>(QStringLiteral("adbOk"))->click();
      });
  fumetra::ui::ExecutaConfiguracao(&janela);
  ASSERT_TRUE(operador.Agiu());

  // Compared with the caption from the layout instead of a fixed text, because the title belongs
  // to the installation's data.
  EXPECT_EQ(janela.lblTitulo().text().toStdString(), fumetra::ui::TLayout::GI().Titulo().Caption("ES"));
  EXPECT_EQ(janela.btnIniciaTeste().text(), QStringLiteral("&Iniciar Prueba"));
  EXPECT_EQ(janela.lblEquipamento().text(), QStringLiteral("Analizador de Gases"));
  EXPECT_TRUE(janela.lblVersaoNorma().text().startsWith(QStringLiteral("Versión del Software")));
  EXPECT_EQ(janela.frmBuscandoEquip()->pnlControle().Caption(), QStringLiteral("Identificando Equipo"));
  // A text only msgs.ini has comes in the language now configured, without a restart.
  janela.frmMsgAguarde()->OnMsgAguarde("msgSoNoMsgsIni");
  EXPECT_EQ(texto->property("text").toString(), QStringLiteral("Espere el final"));
  // Qt's own texts follow as well.
  QDialogButtonBox botoes(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  // The ampersand marks the shortcut key and its place can vary, so it is taken out before
  // comparing.
  EXPECT_EQ(botoes.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Guardar"));
}

TEST_F(JanelaPrincipal, RecognitionProgressShowsAndClosesTheSearchWindowCreatedAtFirstShow) {
  janelasReais = true;
  TfrmPrincipal& janela = Inicia();
  ASSERT_NE(janela.frmBuscandoEquip(), nullptr);
  ASSERT_NE(janela.frmOnCount(), nullptr);
  ASSERT_NE(janela.frmMsgAguarde(), nullptr);
  EXPECT_NE(fumetra::ui::FrmTeclado(), nullptr);

  fumetra::testing::FakeRuntime relogio;  // the full bar's pause passes in virtual time
  // The second argument is the value the bar shows: 10 opens the window, and the call with 100
  // fills the bar and closes it again.
  janela.OnProgresso(0, 10);
  EXPECT_TRUE(janela.frmBuscandoEquip()->isVisible());
  EXPECT_EQ(janela.frmBuscandoEquip()->pgbBusca().value(), 10);
  janela.OnProgresso(2, 100);
  EXPECT_FALSE(janela.frmBuscandoEquip()->isVisible());
}

TEST_F(JanelaPrincipal, ClockShowsTheTimeOfTheRuntime) {
  // Cria without Inicia: the clock timer already runs from construction, so neither showing the
  // window nor the start-up is needed.
  TfrmPrincipal& janela = Cria();
  EXPECT_TRUE(janela.tmrHora().isActive());
  EXPECT_EQ(janela.tmrHora().interval(), 1000);
  // The date is a count of days, so the .5 is noon. Adding 3725 seconds, which is 1 h 2 min 5 s,
  // gives the time in the note.
  fumetra::testing::FakeRuntime relogio(1000, 46000.5 + 1.0 / 86400 * 3725);  // 13:02:05
  // Called directly, so the test need not wait a second for the timer.
  janela.tmrHoraTimer();
  EXPECT_EQ(janela.lblTimer().text(), QStringLiteral("13:02:05"));
  EXPECT_TRUE(janela.tmrHora().isActive());
}

TEST_F(JanelaPrincipal, PortraitHasTwoRowsOfButtonsAndLandscapeOne) {
  TfrmPrincipal& janela = Inicia(1280, 800);
  EXPECT_EQ(janela.pnlBarra().height(), 66);
  EXPECT_EQ(janela.btnBuscaResultado().y(), janela.btnIniciaTeste().y());
  // In Qt right() is x + width - 1, the last pixel inside the button. Adding 1 gives the first
  // free pixel and 4 more is the gap, the same gap kept at the right edge below.
  EXPECT_EQ(janela.btnBuscaResultado().x(), janela.btnFuncoesEquip().geometry().right() + 1 + 4);
  EXPECT_EQ(janela.btnSair().geometry().right(), janela.pnlBarra().width() - 1 - 4);
  const QRect trabalho = fumetra::ui::RetanguloTrabalho();
  EXPECT_EQ(trabalho.top(), janela.geometry().top() + 66);
  // 800 less the title strip and one row of buttons leaves 668. The test window's area below is
  // 734 high, as it gives up the title strip but covers the bar.
  EXPECT_EQ(trabalho.height(), 800 - 66 - 66);
  EXPECT_EQ(janela.vBoundsRect().height(), 800 - 66);
  // The sample installation's central logo, whole in the middle of the work area.
  const QPixmap logo = janela.imgLogoCentral().pixmap();
  ASSERT_FALSE(logo.isNull());
  EXPECT_EQ(logo.size(), QSize(512, 512));
  EXPECT_TRUE(trabalho.contains(janela.imgLogoCentral().geometry())) << janela.imgLogoCentral().y();
  fumetra::testing::Fotografa(janela, "principal_paisagem");

  janela.resize(768, 1024);
  QApplication::processEvents();
  // Two rows make the bar 128 high, with the second row starting at y 66 inside it. The work area
  // shrinks to 1024 - 66 - 128 = 830.
  EXPECT_EQ(janela.pnlBarra().height(), 128);
  EXPECT_EQ(janela.btnBuscaResultado().y(), 66);
  EXPECT_EQ(janela.btnBuscaResultado().x(), janela.btnIniciaTeste().x());
  EXPECT_EQ(janela.btnConfiguracoes().x(), janela.btnFuncoesEquip().x());
  EXPECT_EQ(janela.btnSair().y(), 66);
  EXPECT_EQ(fumetra::ui::RetanguloTrabalho().height(), 1024 - 66 - 128);
  // The 60 pixel logo with 3 above and 3 below fills the 66 pixel title strip exactly.
  EXPECT_EQ(janela.imgLogo().geometry(), QRect(3, 3, 160, 60));
  EXPECT_TRUE(fumetra::ui::RetanguloTrabalho().contains(janela.imgLogoCentral().geometry()));
  fumetra::testing::Fotografa(janela, "principal_retrato");
}

TEST_F(JanelaPrincipal, InstrumentCaptionAsksAgainOnlyInSimulatorMode) {
  TfrmPrincipal& fora = Inicia();
  diario.clear();
  fora.pnlEquipamentoClick();
  EXPECT_TRUE(diario.empty());

  // An empty file is enough, since its presence is what puts the next start-up in simulator mode.
  std::ofstream(Nativo("bin\\debug.txt")) << "";
  // Builds a second window and destroys the first, so fora must not be used from here on.
  TfrmPrincipal& simulador = Inicia();
  ASSERT_TRUE(services::reconhecimento::EquipGeral().DebugAtivo);
  diario.clear();
  simulador.pnlEquipamentoClick();
  EXPECT_EQ(diario, std::vector<std::string>{"BuscaEquipamento"});
  // This flag lives in a process-wide object. TearDown removes the file but does not reset the
  // flag, so it is done here.
  services::reconhecimento::EquipGeral().DebugAtivo = false;
}

// The search for the instrument comes before the functions in both modes. In simulator mode the
// simulator has to be open before that search and is closed after the functions return.
TEST_F(JanelaPrincipal, InSimulatorModeTheInstrumentFunctionsRunWithTheSimulatorOpen) {
  TfrmPrincipal& janela = Inicia();
  auto& equip = services::reconhecimento::EquipGeral();
  const struct {
    bool simulador;
    std::vector<std::string> passos;
  } casos[] = {
      {false, {"BuscaEquipamento", "AbreFuncoesEquip"}},
      {true, {"IniciaSimulador", "BuscaEquipamento", "AbreFuncoesEquip", "FinalizaSimulador"}},
  };
  for (const auto& c : casos) {
    equip.DebugAtivo = c.simulador;
    diario.clear();
    janela.btnFuncoesEquipClick();
    EXPECT_EQ(diario, c.passos) << c.simulador;
  }
  equip.DebugAtivo = false;
}

// The count-down as the operator sees it: the texts shown, in order, while it is on the screen.
class ContagemVista {
 public:
  // Called from a timer many times a second, so the same text is seen repeatedly; it is kept once
  // until it changes. An empty box counts as a text, so it is recorded and fails the later check.
  void Observa(fumetra::ui::TfrmOnCount& contagem) {
    if (!contagem.isVisible()) return;
    const QString texto = contagem.edtCount().text();
    if (textos.isEmpty() || textos.back() != texto) textos.push_back(texto);
  }
  // Seconds of an "hh:mm:ss" text; -1 for anything else (an empty box).
  static int Segundos(const QString& texto) {
    // "00:01:05" gives 65. An empty text splits into a single part and so gives -1.
    const QStringList partes = texto.split(QLatin1Char(':'));
    if (partes.size() != 3) return -1;
    return partes[0].toInt() * 3600 + partes[1].toInt() * 60 + partes[2].toInt();
  }
  // Counting down from about `total` seconds, never an empty box.
  void ConfereContagem(int total) const {
    // Three different texts are the least that show a count-down really moving. A failed ASSERT
    // returns from this method alone, which also avoids calling front() on an empty list.
    ASSERT_GE(textos.size(), 3) << textos.join(QLatin1Char(' ')).toStdString();
    // The first sample may come a little late, so with a total of 30 it may read 28 to 30.
    EXPECT_GE(Segundos(textos.front()), total - 2) << textos.join(QLatin1Char(' ')).toStdString();
    EXPECT_LE(Segundos(textos.front()), total);
    for (qsizetype i = 1; i < textos.size(); ++i) {
      EXPECT_GE(Segundos(textos[i]), 0) << "\"" << textos[i].toStdString() << "\"";
      // Each new text must be lower than the one before, so a count-down that restarts or goes
      // back is caught.
      EXPECT_LT(Segundos(textos[i]), Segundos(textos[i - 1]));
    }
  }
  QStringList textos;
};

// Clicks a control of a window that shows without a modal loop of its own.
void Clica(QWidget& janela, QWidget& controle) {
  // The click goes to the native window, so the control's centre is first converted to that
  // window's coordinates. The window must have been shown, or it has no handle yet.
  QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, controle.mapTo(&janela, controle.rect().center()));
}

// In simulator mode the opacimeter's zero is the station's own wait: the screen lives on (the
// clock in the title strip ticks), the count-down counts from the zero's whole time, also in a
// second test (the box was emptied when the first one closed), and its Cancel ends the zero.
TEST_F(JanelaPrincipal, TheSimulatedOpacimetersAutoZeroCountsDownEachTimeAndCanBeCancelled) {
  TfrmPrincipal& janela = IniciaComJanelasReais(TEquipamento::eqOpacimetro);
  ASSERT_NE(janela.frmOnCount(), nullptr);
  auto& opa = fumetra::services::opacimetro::TOpacimetro::GI();
  opa.SetDebug(true);
  // Whole seconds, as the count-down displays them.
  constexpr int kTotal = fumetra::services::opacimetro::TOpacimetro::kAutoZeroSimuladoMs / 1000;

  for (const char* teste : {"first test", "second test"}) {
    SCOPED_TRACE(teste);
    QStringList horas;
    ContagemVista vista;
    bool cancelarVisivel = false;
    QTimer observador;
    QObject::connect(&observador, &QTimer::timeout, [&] {
      // A message in front is answered first and ends this round, so nothing is sampled while it
      // covers the count-down.
      if (auto* mensagem = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          mensagem && mensagem->objectName() == "frmCustomMsg") {
        if (auto* ok = mensagem->findChild<QPushButton*>("btnOK")) ok->click();  // "remove the probe"
        return;
      }
      // Collects the different clock texts. They change only if the event loop keeps running
      // during the wait, which is what the three required below prove.
      if (horas.isEmpty() || horas.back() != janela.lblTimer().text()) horas.push_back(janela.lblTimer().text());
      fumetra::ui::TfrmOnCount& contagem = *janela.frmOnCount();
      vista.Observa(contagem);
      // Waits for three clock texts and three count-down texts before cancelling, so both have
      // been seen to move. Once the window is hidden the condition is false and no further click
      // follows.
      if (horas.size() >= 3 && vista.textos.size() >= 3 && contagem.isVisible()) {
        cancelarVisivel = contagem.btnCancel().isVisible();
        Clica(contagem, contagem.btnCancel());
      }
    });
    observador.start(50);
    QElapsedTimer cronometro;
    cronometro.start();
    // Blocks until the zero ends; the observer's timer fires inside this call. The result must be
    // the interrupted one, and sooner than the whole simulated time.
    EXPECT_EQ(opa.AutoZero(), TResultado::tResLoopInterr);
    EXPECT_LT(cronometro.elapsed(), fumetra::services::opacimetro::TOpacimetro::kAutoZeroSimuladoMs);
    EXPECT_GE(horas.size(), 3);
    EXPECT_TRUE(cancelarVisivel);
    EXPECT_FALSE(janela.frmOnCount()->isVisible());
    vista.ConfereContagem(kTotal);
  }
  opa.SetDebug(false);
}

// A test's readings facade frees the gas analyser's driver when the test ends. A purge started
// afterwards from the instrument functions counts down on the driver made anew, in front of the
// functions window (the overlay "Aguarde..." is all the functions window shows meanwhile), and its
// Cancel ends the purge on that driver.
TEST_F(JanelaPrincipal, AfterATestTheFunctionsPurgeCountsDownInFrontAndCancelEndsIt) {
  TfrmPrincipal& janela = IniciaComJanelasReais(TEquipamento::eqK7);
  ASSERT_NE(janela.frmOnCount(), nullptr);
  // In milliseconds: 30 s, the total that ConfereContagem(30) checks at the end.
  fumetra::config::TConfGeral::GI().SetTimePurga(30000);
  services::k7::TEquipamentoK7::LiberaGI();    // the end of a test
  fumetra::ui::TfrmDebug simulador(nullptr);  // answers the new driver's frames
  fumetra::ui::TfrmEquipamento funcoes(&janela);
  fumetra::ui::TfrmOnCount& contagem = *janela.frmOnCount();

  ContagemVista vista;
  // naFrente is joined with each sample, so a single one with the wrong parent or a hidden Cancel
  // makes it false for good. cancelou limits the test to one click while the purge winds down.
  bool naFrente = true, cancelou = false;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // The purge first asks for its time in a modal window; OK accepts what it shows.
    if (auto* tempo = qobject_cast<fumetra::ui::TfrmTempoPurga*>(modal)) {
      tempo->findChild<QPushButton*>("adbOK")->click();
      return;
    }
    if (modal && modal->objectName() == "frmCustomMsg") {
      if (auto* ok = modal->findChild<QPushButton*>("btnOK")) ok->click();  // the purge's result
      return;
    }
    if (contagem.isVisible()) {
      vista.Observa(contagem);
      // The transient parent is what keeps a window above another, so the count-down must belong
      // to the functions window and not to the main window.
      naFrente = naFrente && contagem.windowHandle()->transientParent() == funcoes.windowHandle() &&
                 contagem.btnCancel().isVisible();
      if (vista.textos.size() >= 3 && !cancelou) {
        cancelou = true;
        Clica(contagem, contagem.btnCancel());
      }
    }
  });
  operador.start(50);
  // The purge runs inside its button's click; the window closes once it returned.
  QTimer::singleShot(0, &funcoes, [&] {
    funcoes.findChild<QPushButton*>("sbtPurga")->click();
    funcoes.done(2);
  });
  QElapsedTimer cronometro;
  cronometro.start();
  funcoes.exec();
  EXPECT_TRUE(cancelou);
  EXPECT_TRUE(naFrente);
  EXPECT_LT(cronometro.elapsed(), 30000);
  EXPECT_FALSE(contagem.isVisible());
  // Asks the driver made anew after LiberaGI, so it shows that Cancel reached the instance that
  // ran the purge.
  EXPECT_FALSE(services::k7::TEquipamentoK7::GI().Loop());
  vista.ConfereContagem(30);
}

// The station's screens of library.xml, answered by the operator headless.
class TelasDaEstacao : public ::testing::Test {
 protected:
  // Saves the stored answers and then removes the file, so each screen opens without a value from
  // an earlier run. TearDown puts the file back, or removes the test's one if there was none.
  void SetUp() override {
    fumetra::testing::GaranteAplicacaoQt();
    respostas_ = std::make_unique<ArquivoRestaurado>(Nativo("data\\personal\\res_frm.ini"));
    std::filesystem::remove(Nativo("data\\personal\\res_frm.ini"));
  }
  void TearDown() override { respostas_.reset(); }

  // Clicks the named control of the screen once it has been built.
  static std::unique_ptr<fumetra::testing::OperadorModal<fumetra::ui::TfrmOpcoes>> Clica(
      const char* nome, const char* texto = nullptr) {
    // Inside this fixture the name hides the free function Clica above. The caller has to hold the
    // returned operator for as long as the blocking screen is open.
    return std::make_unique<fumetra::testing::OperadorModal<fumetra::ui::TfrmOpcoes>>(
        []() -> fumetra::ui::TfrmOpcoes* {
          fumetra::ui::TfrmOpcoes* tela = fumetra::ui::frmOpcoes();
          // Null means not ready yet. Visible alone is not enough, as the controls exist only when
          // the Tag is 1.
          return tela && tela->isVisible() && tela->Tag() == 1 ? tela : nullptr;
        },
        [nome, texto](fumetra::ui::TfrmOpcoes& tela) {
          // The text is typed before the click, because the click may close the screen.
          if (texto) QTest::keyClicks(tela.findChild<QLineEdit*>(QStringLiteral("edtValorFiltro")), texto);
          auto* botao = tela.findChild<QPushButton*>(QString::fromUtf8(nome));
          ASSERT_TRUE(botao) << nome;
          QTest::mouseClick(botao, Qt::LeftButton);
        });
  }

 private:
  std::unique_ptr<ArquivoRestaurado> respostas_;
};

TEST_F(TelasDaEstacao, SimulatedInstrumentIsTheChosenOneAndNoneWhenCancelledFirst) {
  {
    // The inner block destroys this operator before the second screen opens, so the Cancel click
    // cannot reach that one.
    auto operador = Clica("adbCancelar");
    EXPECT_EQ(fumetra::ui::EquipamentoSimulado(nullptr), TEquipamento::eqNil);
    EXPECT_TRUE(operador->Agiu());
  }
  auto operador = Clica("adb_modo_debug_1_2");
  EXPECT_EQ(fumetra::ui::EquipamentoSimulado(nullptr), TEquipamento::eqOpacimetro);
  EXPECT_TRUE(operador->Agiu());
}

TEST_F(TelasDaEstacao, CalibrationValueTypedWithAPointAndZeroWhenCancelled) {
  {
    auto operador = Clica("adbProximo", "45.3");
    EXPECT_DOUBLE_EQ(fumetra::ui::ValorCalibracaoOpa(nullptr), 45.3);
    EXPECT_TRUE(operador->Agiu());
  }
  // 12 is typed and then cancelled, so the 0.0 shows that the typed value is dropped and not
  // returned.
  auto operador = Clica("adbCancelar", "12");
  EXPECT_EQ(fumetra::ui::ValorCalibracaoOpa(nullptr), 0.0);
}

TEST(CalibracaoOpa, StoredTextReadWithPointOrComma) {
  EXPECT_DOUBLE_EQ(fumetra::ui::ConverteValorCalibracao("0"), 0.0);
  EXPECT_DOUBLE_EQ(fumetra::ui::ConverteValorCalibracao("45.3"), 45.3);
  EXPECT_DOUBLE_EQ(fumetra::ui::ConverteValorCalibracao("45,3"), 45.3);
  // The whole text must be a number: "4.5.1" is rejected instead of being read as 4.5, and an
  // empty text is an error, not zero.
  for (const char* invalido : {"", "abc", "4.5.1"}) {
    EXPECT_THROW(fumetra::ui::ConverteValorCalibracao(invalido), std::invalid_argument) << invalido;
  }
}

}  // namespace
