// The test window end to end, headless: an official Cendoro car test of the real plug-in against
// the bench model of the gas-analyser emulator on a scripted line, the option screens, the
// checklists and the report answered by object name, and the result found in the store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "checklist/frm_pre_insp.h"
#include "config/conf_geral.h"
#include "fake_bench_line.h"
#include "fake_biblioteca.h"
#include "fs/file_io.h"
#include "ini/ini_file.h"
#include "equipamento/frm_equipamento.h"
#include "k7/equipamento_k7.h"
#include "layout/contraste.h"
#include "layout/estilo_estacao.h"
#include "layout/layout.h"
#include "log/log.h"
#include "numbers/date_time.h"
#include "operador_modal.h"
#include "opacimetro/opacimetro.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "panels/frm_conf_params.h"
#include "panels/frm_param.h"
#include "panels/gauge_rpm.h"
#include "panels/lista_params.h"
#include "layout/aplica_cores.h"
#include "panels/slider_temperatura.h"
#include "paths/path_resolver.h"
#include "progress/frm_msg_oficial.h"
#include "reconhecimento/equip_geral.h"
#include "qt_app.h"
#include "report/frm_relatorio.h"
#include "responde_tela.h"
#include "runtime/event_loop_pump.h"
#include "runtime/runtime.h"
#include "support/fast_installation.h"
#include "support/prazos.h"
#include "support/temp_tree.h"
#include "teste/frm_k7_principal.h"
#include "widgets/smooth_button.h"

namespace fumetra::testing {
namespace {

using domain::TEquipamento;
using domain::TResultado;
using ui::TfrmK7Principal;

// Surrounds a test window with an installation copy, an analyser on a scripted line, an opacimeter
// on two fake libraries, and records of what the window reported. The instruments are declared
// after the line, the log and the folder, so they are destroyed before what they use.
class JanelaTeste : public ::testing::Test {
 protected:
  // The Qt application comes first, because widgets and timers need it. The configuration is read
  // after the installation copy has been prepared, and the instruments are built last, on the log
  // and line they are given.
  void SetUp() override {
    GaranteAplicacaoQt();
    ui::InstalaBombaEventos();
    instalacao = InstalacaoDeTeste();
    ShortenTimes(instalacao, 50);
    auto& conf = config::TConfGeral::GI();
    conf.ReadConf();
    ui::SetRetanguloTrabalho(QRect(0, 0, 1024, 700));
    // Empties the vehicle answers, so that no kind of test or vehicle left by an earlier test is
    // picked up.
    WriteText(paths::Resolve(conf.IniSelVeic()), "");
    log.SetArquivoLog(dir / "Log/log.ini");
    // The analyser opens its connection through the line's factory, which lets a test look at what
    // was sent to it.
    k7 = std::make_unique<services::k7::TEquipamentoK7>(services::k7::K7Ambiente{line.Factory(), nullptr, &log});
    services::opacimetro::OpaAmbiente ambiente;
    ambiente.nevoa2 = std::make_unique<FakeBiblioteca>("N2", diario, false);
    ambiente.nevoa1 = std::make_unique<FakeBiblioteca>("N1", diario, false);
    ambiente.log = &log;
    opa = std::make_unique<services::opacimetro::TOpacimetro>(0, std::move(ambiente));
  }

  // Builds the services the window calls instead of the station's own. The lambdas hold this
  // fixture, so the window must not outlive it.
  ui::TServicosTeste Servicos() {
    ui::TServicosTeste s;
    s.buscaEquipamento = [] { return TResultado::tErrNone; };
    // tErrNone is dropped, so an entry in resultados stands for some other outcome.
    s.mensagemResultado = [this](TResultado r) {
      if (r != TResultado::tErrNone) resultados.push_back(static_cast<int>(r));
    };
    // Records the text and answers 1 at once; a real message box would block the test until
    // somebody closed it.
    s.mostraMsgTipo = [this](const std::string& texto, domain::T_TipoMsg) -> uint32_t {
      mensagens.push_back(texto);
      return 1;
    };
    s.mostraExcecao = [this](uint32_t codigo) { excecoes.push_back(codigo); };
    s.debugAtivo = [] { return false; };
    // The instruments are handed out by reference and stay owned by the fixture, which is why the
    // release hook has nothing to do.
    s.instrumentos.k7 = [this]() -> services::k7::TEquipamentoK7& { return *k7; };
    s.instrumentos.liberaK7 = [] {};
    s.instrumentos.opacimetro = [this]() -> services::opacimetro::TOpacimetro& { return *opa; };
    s.instrumentos.equipamento = [] { return TEquipamento::eqK7; };
    return s;
  }

  // An official car test of the sample regulation: the leak test passed today (not repeated) and a
  // clean engine at idle on the bench.
  void PreparaCarroOficial() {
    // The date is taken from the runtime's clock rather than written as a constant, so the leak
    // test counts as done today on whatever day the test runs.
    ASSERT_TRUE(config::TConfGeral::Arquivo(config::TConfGeral::GI().IniConfOpcoes())
                    .WriteString("Estanqueidade", "Ultima", numbers::FormatDate(runtime::Current().Now())));
    // A reference into the bench, so values changed later, such as the engine speed in Opera,
    // reach the test that is already running.
    auto& b = line.Bench().Settings();
    b.hc = 15, b.co = 10, b.co2 = 148, b.o2 = 20, b.rpm = 800, b.temp = 90;
  }
  // Its screens, answered in order, for a car with the given plate.
  static std::vector<Acoes> PassosCarroOficial(const std::string& placa) {
    // Each inner list answers one screen. Buttons go with an empty text, edit fields with the text
    // to enter.
    return {
        {{"adb_tipo_teste_1_1", ""}},
        {{"adb_categoria_1_1", ""}},
        {{"adbOpcoes_01_01_01", ""}},
        {{"edtAno", "2015"}},
        {{"adb_escapamentos_1_1", ""}},
        {{"edtMLMin", "700"}, {"edtMLMax", "950"}},
        {{"adb_cilindradas_veiculo_1_2", ""}},
        {{"adb_alimentacao_1_2", ""}},
        {{"edtPlaca", placa}, {"edtProprietario", "Ana"}},
        {{"adb_tipo_refrigeracao_1_1", ""}},
    };
  }

  // Answers, while the window runs, every option screen with the next step whose first control it
  // holds, the checklists with Next, the report with Close, and the banners' speeds on the bench.
  void Opera(TfrmK7Principal& janela, std::vector<Acoes> passos) {
    // The window's exec blocks the test, so the operator lives in a timer that also ticks inside
    // the nested event loops of modal dialogs. Call this before exec.
    operador.setInterval(10);
    // The steps are moved into the lambda, which is mutable so that the list can change from one
    // tick to the next.
    QObject::connect(&operador, &QTimer::timeout, [this, &janela, passos = std::move(passos)]() mutable {
      if (ui::TfrmOpcoes* tela = TelaAResponder(ui::frmOpcoes())) {
        // The place is noted before the answer, because answering may close the screen.
        AnotaLugar(janela, *tela);
        // When no step fits the screen, the tick goes on to look for a checklist, a report or a
        // banner.
        if (RespondeTela(*tela, passos)) {
          ++telas;
          return;
        }
      }
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* checklist = dynamic_cast<ui::TfrmPreInsp*>(modal); checklist && checklist->isVisible()) {
        if (auto* proximo = checklist->findChild<QWidget*>("adbProximo")) QTest::mouseClick(proximo, Qt::LeftButton);
        // Counts the ticks that found a checklist, so one checklist with several pages adds more
        // than one.
        ++checklists;
        return;
      }
      if (auto* rel = dynamic_cast<ui::relatorio::TfrmRelatorio*>(modal); rel && rel->isVisible()) {
        // Counted before the click that closes the report. A count of 1 therefore also says that
        // the first click was enough.
        ++relatorios;
        if (auto* fechar = rel->findChild<QWidget*>("adbFechar")) QTest::mouseClick(fechar, Qt::LeftButton);
        return;
      }
      // The banner is looked up through the window and not as the active modal widget. It is
      // reached on ticks where no screen, checklist or report has been dealt with.
      if (ui::TfrmMsgOficial* banner = janela.frmMsgOficial()) {
        const std::string texto = banner->lblMsg().text().toStdString();
        // The callback is taken out of the member before it is called, so events processed inside
        // it cannot run it again, and an empty member afterwards shows that a banner did appear.
        if (aoPrimeiroBanner && !texto.empty() && banner->isVisible()) std::exchange(aoPrimeiroBanner, nullptr)(janela);
        // The bench follows the instruction as a driver would: 2500 when told to accelerate, 800
        // when told to idle. Idle is tested last, so a text holding both phrases ends at 800.
        if (texto.find("Acelere") != std::string::npos) line.Bench().Settings().rpm = 2500;
        if (texto.find("marcha lenta") != std::string::npos) line.Bench().Settings().rpm = 800;
      }
    });
    operador.start();
  }

  // An option screen the plug-in opens lies in the work rectangle, clear of the control bar; the
  // rectangle the recognition hooks hand to the plug-in's forms is that same work rectangle.
  void AnotaLugar(TfrmK7Principal& janela, const QWidget& tela) {
    // A screen's geometry is in global coordinates, so the bar is mapped to them before the two
    // are compared.
    const QWidget& barra = *janela.findChild<QWidget*>("pnlControle");
    const QRect barraNaTela(barra.mapToGlobal(QPoint(0, 0)), barra.size());
    // A misplaced screen is collected instead of failing here, which lets the test run to its end
    // and report the rectangles together.
    if (!ui::RetanguloTrabalho().contains(tela.geometry()) || tela.geometry().intersects(barraNaTela)) {
      telasForaDoLugar.push_back(tela.geometry());
    }
    services::TRetangulo r;
    // The hook may be unset, so it is checked before the call.
    if (auto& gancho = services::reconhecimento::EquipGeral().Ganchos.OnGetRect) gancho(r);
    retanguloDosFormularios = QRect(r.left, r.top, r.width, r.height);
  }

  std::string instalacao;
  TempDir dir;
  services::TLog log;
  FakeBenchLine line;
  std::unique_ptr<services::k7::TEquipamentoK7> k7;
  std::shared_ptr<Diario> diario = std::make_shared<Diario>();
  std::unique_ptr<services::opacimetro::TOpacimetro> opa;
  QTimer operador;
  std::vector<int> resultados;
  std::vector<std::string> mensagens;
  std::vector<uint32_t> excecoes;
  int telas = 0, checklists = 0, relatorios = 0;
  std::vector<QRect> telasForaDoLugar;
  QRect retanguloDosFormularios;
  // Set by a test before Opera; empty when there is nothing to do at the first banner.
  std::function<void(TfrmK7Principal&)> aoPrimeiroBanner;
};

TEST_F(JanelaTeste, AnOfficialCarTestRunsFromTheWindowAndItsResultIsStored) {
  // The leak test date and the bench values have to be in place before the window runs, as the
  // test starts by itself inside exec.
  PreparaCarroOficial();
  TfrmK7Principal janela(nullptr, Servicos());
  janela.setGeometry(0, 0, 1024, 768);
  Opera(janela, PassosCarroOficial("JAN0001"));
  janela.exec();

  EXPECT_EQ(janela.UltimoResultado(), TResultado::tErrNone);
  EXPECT_FALSE(janela.EmTeste());
  // By the time exec returns the plug-in must be unloaded, not merely idle.
  EXPECT_FALSE(janela.Plugin().Loaded());
  EXPECT_EQ(janela.TipoTeste(), domain::TTipoTeste::Oficial);
  // PassosCarroOficial lists ten screens; nine answered are enough here.
  EXPECT_GE(telas, 9);
  EXPECT_EQ(relatorios, 1);
  EXPECT_TRUE(excecoes.empty());
  // A missing index reads as an empty text, so the searches below fail cleanly instead of stopping
  // on an absent value.
  const std::string indice =
      fs::ReadWholeFile(paths::ResolveIn(instalacao, "\\data\\Resultados\\indice.xml")).value_or("");
  EXPECT_NE(indice.find("JAN0001"), std::string::npos);
  EXPECT_NE(indice.find("Aprovado"), std::string::npos);
  EXPECT_EQ(line.Bench().Outputs(), 0);  // pump off after the purge that follows the report
}

// The test window below the main window's title strip, as the main window opens it.
const QRect kLimitesTeste(0, 66, 1280, 734);

// Escape and close would normally end a dialog. During a test neither may do so, and the test must
// still store its result and then close the window by itself.
TEST_F(JanelaTeste, EscapeAndCloseDuringTheTestLeaveTheWindowAndItsBannerAndTheTestGoesOnToItsEnd) {
  PreparaCarroOficial();
  TfrmK7Principal janela(nullptr, Servicos());
  janela.setGeometry(kLimitesTeste);
  // Filled in by the callback during the test and checked after exec, once the window has run its
  // course.
  bool janelaFicou = false, bannerFicou = false;
  std::vector<std::string> paineisCortados;
  aoPrimeiroBanner = [&](TfrmK7Principal& j) {
    // Both ways of leaving are tried, then pending events are processed, so a delayed hide would
    // show before the two flags are read.
    QTest::keyClick(&j, Qt::Key_Escape);
    j.close();
    QApplication::processEvents();
    janelaFicou = j.isVisible();
    bannerFicou = j.frmMsgOficial() && j.frmMsgOficial()->isVisible();
    // Every panel of the grid shows whole above the banner.
    const QWidget& area = *j.findChild<QWidget*>("pnlParams");
    // The banner is compared with panels mapped to pnlFundo, so that both rectangles are in the
    // same coordinates.
    const QRect banner = j.frmMsgOficial()->geometry();
    for (const auto* painel : area.findChildren<ui::TfrmParam*>(Qt::FindDirectChildrenOnly)) {
      if (!painel->isVisibleTo(&area)) continue;
      const QRect noFundo(area.mapTo(j.findChild<QWidget*>("pnlFundo"), painel->pos()), painel->size());
      // A panel counts as cut in two cases: it sticks out of its own area, or it lies partly under
      // the banner.
      if (!area.rect().contains(painel->geometry()) || noFundo.intersects(banner)) {
        paineisCortados.push_back(painel->objectName().toStdString());
      }
    }
  };
  Opera(janela, PassosCarroOficial("ESC0001"));
  janela.exec();

  // Without this check the flags below would fail with no hint that the callback had not run.
  EXPECT_EQ(aoPrimeiroBanner, nullptr) << "no banner was shown";
  EXPECT_TRUE(janelaFicou);
  EXPECT_TRUE(bannerFicou);
  // The message is built on failure alone, when the list has at least one entry, so front is
  // valid.
  EXPECT_TRUE(paineisCortados.empty()) << paineisCortados.front();
  EXPECT_EQ(janela.UltimoResultado(), TResultado::tErrNone);
  EXPECT_FALSE(janela.isVisible());
  const std::string indice =
      fs::ReadWholeFile(paths::ResolveIn(instalacao, "\\data\\Resultados\\indice.xml")).value_or("");
  EXPECT_NE(indice.find("ESC0001"), std::string::npos);
  // The plug-in's screens and forms open in the work rectangle, clear of the control bar.
  EXPECT_GE(telas, 9);
  EXPECT_TRUE(telasForaDoLugar.empty());
  // Same top as the window and 66 pixels less height: the control bar lies along the bottom and is
  // left out of the work rectangle.
  EXPECT_EQ(retanguloDosFormularios, QRect(0, 66, 1280, 734 - 66));
}

TEST_F(JanelaTeste, AFailedLeakTestClosesTheWindowWithoutATestAndIsNotRemembered) {
  auto& conf = config::TConfGeral::GI();
  const auto opcoes = config::TConfGeral::Arquivo(conf.IniConfOpcoes());
  // A date long past makes the leak test due, so it runs before the official test can start.
  ASSERT_TRUE(opcoes.WriteString("Estanqueidade", "Ultima", "01/01/2000"));
  line.Bench().Settings().lowFlowWhenSealed = false;  // the probe never seals: the test fails
  TfrmK7Principal janela(nullptr, Servicos());
  janela.setGeometry(0, 0, 1024, 768);
  // A watchdog: if the window does not close by itself, done(-1) ends exec and the expectations
  // can still report what happened.
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, &janela, [&janela] { janela.done(-1); });
  vigia.start(kPrazoGenerosoMs);
  janela.exec();
  EXPECT_FALSE(janela.EmTeste());
  EXPECT_FALSE(janela.Plugin().Loaded());
  EXPECT_EQ(janela.TipoTeste(), domain::TTipoTeste::Continuo);  // the plug-in never asked for panels
  // Must hold before back is read in the next check.
  ASSERT_FALSE(resultados.empty());
  EXPECT_NE(resultados.back(), static_cast<int>(TResultado::tEstanqAprovado));
  // The old date stays, so the leak test is still due the next time.
  EXPECT_EQ(opcoes.ReadString("Estanqueidade", "Ultima", ""), "01/01/2000");
}

// The configuration names a library that is not there; the window has to say so once and give up
// before it talks to the analyser.
TEST_F(JanelaTeste, AMissingPlugInIsReportedAndTheWindowClosesWithoutATest) {
  const std::string geral = paths::ResolveIn(instalacao, "\\data\\Normas\\Cendoro\\Geral\\Geral.ini");
  // Kept whole, so the configuration can be put back byte for byte for the tests that follow.
  const std::string original = fs::ReadWholeFile(geral).value_or("");
  ASSERT_TRUE(ini::IniFile(geral).WriteString("Geral", "Dll", "Ausente.dll"));
  TfrmK7Principal janela(nullptr, Servicos());
  janela.setGeometry(0, 0, 1024, 768);
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, &janela, [&janela] { janela.done(-1); });
  vigia.start(kPrazoGenerosoMs);
  janela.exec();
  // Put back before the checks, because a failing ASSERT_EQ would leave the test at once.
  WriteText(geral, original);
  EXPECT_FALSE(janela.Plugin().Loaded());
  EXPECT_FALSE(janela.EmTeste());
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_FALSE(mensagens[0].empty());
  EXPECT_TRUE(line.Sent().empty());  // the instrument was not touched
}

}  // namespace
}  // namespace fumetra::testing

namespace fumetra::testing {
namespace {

using domain::TCategoriaParam;

// Tests the controls of a window that is not run with exec: the plug-in is loaded directly, and
// the tests call the window's handlers themselves in the plug-in's place.
class ControlesJanela : public JanelaTeste {
 protected:
  void SetUp() override {
    JanelaTeste::SetUp();
    janela = std::make_unique<TfrmK7Principal>(nullptr, Servicos());
    janela->setGeometry(0, 0, 1024, 768);
    ASSERT_TRUE(janela->CarregaDll(paths::ResolveIn(instalacao, "\\library\\Cendoro.dll")));
  }
  // The kind of test of the vehicle answers (0 continuous, 1 official, 2 simple), which the
  // panels' callback reads.
  void TipoNoSelVeic(int tipo) {
    // Written before OnDllCarregaParams is called, with the same kind of test as its argument, so
    // file and argument agree.
    ASSERT_TRUE(ini::IniFile(paths::Resolve(config::TConfGeral::GI().IniSelVeic()))
                    .WriteString("Teste", "Tipo", std::to_string(tipo)));
  }
  QWidget& Filho(const char* nome) {
    auto* w = janela->findChild<QWidget*>(nome);
    // A function returning a reference cannot use ASSERT; the exception fails the test and carries
    // the missing name.
    if (!w) throw std::runtime_error(nome);
    return *w;
  }
  // Belongs to the derived fixture, so it is destroyed before the instruments and records its
  // services refer to.
  std::unique_ptr<TfrmK7Principal> janela;
};

TEST_F(ControlesJanela, ThePauseKeyPausesAndResumesThePlugInAndPlayIsEnabledExactlyWhilePaused) {
  QWidget* play = janela->findChild<QWidget*>("btnPlay");
  QWidget* pausa = janela->findChild<QWidget*>("btnPausa");
  ASSERT_TRUE(play && pausa);
  // The pause state is read from the plug-in itself, while the buttons are read from the window,
  // so the test shows that the two agree after each key press.
  const auto& e = janela->Plugin().Exports();
  QTest::keyClick(janela.get(), Qt::Key_Pause);
  EXPECT_TRUE(e.GetPausa());
  EXPECT_TRUE(play->isEnabled());
  EXPECT_FALSE(pausa->isEnabled());
  QTest::keyClick(janela.get(), Qt::Key_Pause);
  EXPECT_FALSE(e.GetPausa());
  EXPECT_FALSE(play->isEnabled());
  EXPECT_TRUE(pausa->isEnabled());
}

TEST_F(ControlesJanela, InstrumentFunctionsOpenOverAPausedTestThatStaysPausedAfterwards) {
  TipoNoSelVeic(0);
  janela->Handlers().OnDllCarregaParams(domain::TTipoTeste::Continuo);
  // The button is checked for visibility first, because a click on a hidden one would prove
  // nothing.
  QWidget* botao = janela->findChild<QWidget*>("btnFuncoesEquip");
  ASSERT_TRUE(botao);
  ASSERT_TRUE(botao->isVisibleTo(janela.get()));
  bool pausadoDurante = false;
  // Created before the click, which does not return until the modal dialog is closed. The first
  // function finds the dialog, the second acts on it.
  OperadorModal<QDialog> operador(
      []() -> QDialog* {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return modal && dynamic_cast<ui::TfrmEquipamento*>(modal) ? modal : nullptr;
      },
      [&](QDialog& funcoes) {
        // Read while the dialog is open, the one moment that shows the test was paused underneath
        // it.
        pausadoDurante = janela->Plugin().Exports().GetPausa();
        funcoes.done(0);
      });
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_TRUE(operador.Agiu());
  EXPECT_TRUE(pausadoDurante);
  // Closing the functions does not resume the test; that is left to the operator, for whom the
  // control bar must be enabled again.
  EXPECT_TRUE(janela->Plugin().Exports().GetPausa());
  EXPECT_TRUE(janela->findChild<QWidget*>("pnlControle")->isEnabled());
}

// The scale counts in thousands, with one division per thousand and some room around the band:
// 2500 to 3000 gives 1 to 4 in 3 divisions. It stays within 0 to 7, and even the empty band at
// 7000 gets a scale from 5 to 7.
TEST_F(ControlesJanela, TheEngineSpeedRangeSetsTheGaugeScaleAndItsGreenBand) {
  const struct {
    double inf, sup;
    double minimo, maximo;
    int divisoes;
  } casos[] = {{0, 7000, 0, 7, 7}, {2500, 3000, 1, 4, 3}, {6000, 6500, 5, 7, 2}, {7000, 7000, 5, 7, 2}};
  for (const auto& c : casos) {
    EXPECT_TRUE(janela->Handlers().OnDllSetFaixaParam("vRpm", TCategoriaParam::Analogico, c.inf, c.sup));
    EXPECT_EQ(janela->agRpm().Minimo(), c.minimo) << c.inf;
    EXPECT_EQ(janela->agRpm().Maximo(), c.maximo) << c.inf;
    EXPECT_EQ(janela->agRpm().Divisoes(), c.divisoes) << c.inf;
    // The band itself is not rounded: 2500 becomes 2.5 although the scale starts at 1.
    EXPECT_DOUBLE_EQ(janela->agRpm().InicioFaixa(), c.inf / 1000) << c.inf;
    EXPECT_DOUBLE_EQ(janela->agRpm().FimFaixa(), c.sup / 1000) << c.inf;
  }
}

TEST_F(ControlesJanela, TheTemperatureSliderFillsGreenAtItsThresholdRedBelowAndSilverWithCaptureOff) {
  const auto& h = janela->Handlers();
  ui::TSliderTemperatura& slider = janela->trTemp();
  h.OnDllSetFaixaParam("vTemp", TCategoriaParam::Analogico, 60.5, 0);  // halves to even: 60
  EXPECT_EQ(slider.property("tag").toInt(), 60);
  const std::vector<std::string> nomes = {"vTemp"};
  // Sends a reading through the handler that takes calculated values and returns the fill colour
  // it leaves on the slider.
  const auto temperatura = [&](double t) {
    const std::vector<double> valores = {t};
    h.OnDllAtualizaCalculados(nomes, valores);
    return slider.CorProgresso();
  };
  // The values are 0x00BBGGRR: 32768 is 0x008000, green; 255 is 0x0000FF, red; 12632256 is
  // 0xC0C0C0, silver.
  const QColor verde = ui::CorQt(32768), vermelho = ui::CorQt(255), prata = ui::CorQt(12632256);
  // The threshold itself already counts as warm enough: 60 is green and 59 red.
  EXPECT_EQ(temperatura(60), verde);
  EXPECT_EQ(temperatura(59), vermelho);
  EXPECT_EQ(slider.value(), 59);
  QWidget& rotulo = Filho("fpnPosTemp");
  EXPECT_EQ(rotulo.styleSheet(), QString("color: %1;").arg(vermelho.name()));
  // The label shows its whole text just above the thumb.
  EXPECT_GE(rotulo.width(), rotulo.sizeHint().width());
  // The thumb's position is relative to the slider, so the slider's own top is added before
  // comparing it with the label.
  EXPECT_LE(rotulo.geometry().bottom(), slider.y() + slider.YPolegar());
  // The colour follows the reading of 150, while the position stops at the slider's end, 120.
  EXPECT_EQ(temperatura(150), verde);
  EXPECT_EQ(slider.value(), 120);  // held within the slider

  // Capture off: no fill, silver degrees; on again: the fill and white degrees come back.
  EXPECT_TRUE(slider.ProgressoVisivel());
  EXPECT_EQ(slider.CorFonte(), QColor(Qt::white));
  QTest::mouseClick(&Filho("btnTempEnabled"), Qt::LeftButton);
  EXPECT_FALSE(janela->Plugin().Exports().GetTempEnabled());
  EXPECT_FALSE(slider.ProgressoVisivel());
  EXPECT_EQ(slider.CorFonte(), prata);
  // A reading of 90 would be green, but with capture off it must not bring the colour back.
  EXPECT_EQ(temperatura(90), prata);
  QTest::mouseClick(&Filho("btnTempEnabled"), Qt::LeftButton);
  EXPECT_TRUE(slider.ProgressoVisivel());
  EXPECT_EQ(slider.CorFonte(), QColor(Qt::white));

  // The degrees and the label beside the thumb grow with the gauge area.
  h.OnDllMostraPaineis(true, true);
  // The size comes from the layout that showing the panels sets off, so it is checked after that
  // call.
  EXPECT_GT(slider.height(), 600);
  // Whole division: a height of 660, for example, gives 10 points.
  EXPECT_EQ(slider.font().pointSize(), slider.height() / 66);
  EXPECT_EQ(Filho("fpnPosTemp").font().pointSize(), slider.height() / 66);
}

// The capture switches under the gauge: a finger's size, an edge that stands out from the black
// gauge area, and a state the operator reads without trying them: on at the start of a test
// (pressed in, lamp lit, the enabled colour), off after a touch (standing out, lamp unlit, the
// disabled colour).
TEST_F(ControlesJanela, TheCaptureSwitchesStandOutFromTheGaugeAndShowWhetherTheyAreOn) {
  TipoNoSelVeic(0);
  janela->Handlers().OnDllCarregaParams(domain::TTipoTeste::Continuo);
  janela->Handlers().OnDllMostraPaineis(true, true);
  const auto& cores = ui::TLayout::GI().BotoesAtivacao();
  // Converts the two Qt colours to the type the contrast function takes.
  const auto contraste = [](const QColor& a, const QColor& b) {
    return services::Contraste({uint8_t(a.red()), uint8_t(a.green()), uint8_t(a.blue())},
                               {uint8_t(b.red()), uint8_t(b.green()), uint8_t(b.blue())});
  };
  // Each switch is paired with a reader of its own plug-in flag, so the loop can check that the
  // touch reached the right one.
  const struct {
    const char* nome;
    std::function<bool()> captando;
  } chaves[] = {{"btnRpmEnabled", [this] { return janela->Plugin().Exports().GetRpmEnabled() != 0; }},
                {"btnTempEnabled", [this] { return janela->Plugin().Exports().GetTempEnabled() != 0; }}};
  for (const auto& chave : chaves) {
    // A cast to a reference throws if the widget is of another type, which fails the test.
    auto& botao = dynamic_cast<ui::TSmoothButton&>(Filho(chave.nome));
    EXPECT_GE(botao.width(), ui::kAlturaToque) << chave.nome;
    EXPECT_GE(botao.height(), ui::kAlturaToque) << chave.nome;
    ASSERT_TRUE(botao.Alternancia()) << chave.nome;
    // Two sample points in the picture: the lamp near the top right corner, and the edge one pixel
    // in from the left at half height.
    const QPoint lampada(botao.width() - 11, 11), borda(1, botao.height() / 2);

    EXPECT_TRUE(botao.Ligado()) << chave.nome;
    EXPECT_EQ(botao.Color(), ui::CorQt(cores.ColorEnabled)) << chave.nome;
    // The state is judged on the painted picture as well as on the properties, so a switch that
    // changes state without being redrawn differently is caught.
    const QImage ligado = botao.grab().toImage();
    EXPECT_GE(contraste(ligado.pixelColor(borda), Qt::black), services::kContrasteBorda) << chave.nome;
    // A lit lamp has the colour of the caption; after the touch, the same pixel must differ from
    // it.
    EXPECT_EQ(ligado.pixelColor(lampada), botao.FontColor()) << chave.nome;

    QTest::mouseClick(&botao, Qt::LeftButton);
    EXPECT_FALSE(chave.captando()) << chave.nome;
    EXPECT_FALSE(botao.Ligado()) << chave.nome;
    EXPECT_EQ(botao.Color(), ui::CorQt(cores.ColorDisabled)) << chave.nome;
    const QImage desligado = botao.grab().toImage();
    EXPECT_GE(contraste(desligado.pixelColor(borda), Qt::black), services::kContrasteBorda) << chave.nome;
    EXPECT_NE(desligado.pixelColor(lampada), botao.FontColor()) << chave.nome << ": lamp unlit";

    // The second touch brings back both the plug-in's flag and the pressed look, so the switch can
    // be used repeatedly.
    QTest::mouseClick(&botao, Qt::LeftButton);
    EXPECT_TRUE(chave.captando()) << chave.nome;
    EXPECT_TRUE(botao.Ligado()) << chave.nome;
  }
}

// The plug-in may clear a message before it has shown one; that must neither fail nor create a
// banner.
TEST_F(ControlesJanela, ClearingAMissingBannerAndEndingAContinuousReadingDoNothing) {
  const auto& h = janela->Handlers();
  h.OnDllClearMsg();
  EXPECT_EQ(janela->frmMsgOficial(), nullptr);
  // In a continuous reading this call leaves the plug-in loaded.
  h.OnDllFinalizaLeitura();
  EXPECT_TRUE(janela->Plugin().Loaded());
  EXPECT_TRUE(h.OnDllMsgOficial("Acelere", 251, 5000));
  ASSERT_NE(janela->frmMsgOficial(), nullptr);
  // Clearing empties the text but keeps the banner object, so its label can still be read.
  h.OnDllClearMsg();
  EXPECT_TRUE(janela->frmMsgOficial()->lblMsg().text().isEmpty());
}

// The visible buttons depend on the kind of test, and their positions on the width, so each kind
// is tried in a landscape and a portrait size.
TEST_F(ControlesJanela, TheBarShowsTheButtonsOfEachKindOfTestAndTheyAllFitTheBar) {
  const struct {
    int tipo;
    bool parametros, funcoes, pausaPlayRelatorio, interrompe;
  } casos[] = {
      {0, true, true, true, false},   // continuous
      {2, false, true, true, false},  // simple
      {1, false, false, false, true}, // official
  };
  for (const QSize tela : {QSize(1280, 734), QSize(800, 1214)}) {
    janela->resize(tela);
    for (const auto& c : casos) {
      TipoNoSelVeic(c.tipo);
      // The number written to the file is also the value of the enumeration, so one table column
      // serves both.
      janela->Handlers().OnDllCarregaParams(static_cast<domain::TTipoTeste>(c.tipo));
      // Asks for visibility relative to the window, since the window itself is not shown and
      // isVisible would be false for its children.
      const auto visivel = [&](const char* nome) { return Filho(nome).isVisibleTo(janela.get()); };
      EXPECT_EQ(visivel("btnParametros"), c.parametros) << c.tipo;
      EXPECT_EQ(visivel("btnFuncoesEquip"), c.funcoes) << c.tipo;
      EXPECT_EQ(visivel("btnPausa"), c.pausaPlayRelatorio) << c.tipo;
      EXPECT_EQ(visivel("btnPlay"), c.pausaPlayRelatorio) << c.tipo;
      EXPECT_EQ(visivel("btnGeraRel"), c.pausaPlayRelatorio) << c.tipo;
      EXPECT_EQ(visivel("btnInterrompeOficial"), c.interrompe) << c.tipo;
      const QWidget& barra = Filho("pnlControle");
      // Hidden buttons keep whatever geometry they had, so just those shown in the bar are
      // measured.
      for (const auto* botao : barra.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (botao->isVisibleTo(janela.get())) {
          EXPECT_TRUE(barra.rect().contains(botao->geometry()))
              << botao->objectName().toStdString() << " " << tela.width() << " " << c.tipo;
        }
      }
    }
  }
}

// An official gas test shows nine panels in three rows; a banner takes a quarter of the area and
// the bottom row (dilution, dilution factor, lambda) must still show whole above it, in both
// orientations and after the window lays itself out again.
TEST_F(ControlesJanela, ThePanelGridUnderABannerShowsEveryPanelWhole) {
  // The official kind must be in the file before the panels are loaded in the loop.
  TipoNoSelVeic(1);
  const auto& h = janela->Handlers();
  for (const QSize tela : {QSize(1280, 734), QSize(800, 1214)}) {
    janela->resize(tela);
    h.OnDllCarregaParams(domain::TTipoTeste::Oficial);
    h.OnDllMostraPaineis(true, true);
    // If the number of panels differed, the checks on the grid below would no longer describe the
    // three full rows.
    ASSERT_EQ(janela->Params()->VisibleCount(), 9);
    // The label names the moment in the failure message. The banner must exist before the first
    // call, because its geometry is read without a check.
    const auto inteiros = [&](const char* quando) {
      const QWidget& area = Filho("pnlParams");
      const QRect banner = janela->frmMsgOficial()->geometry();
      for (int i = 0; i < janela->Params()->Count(); ++i) {
        const ui::TParam* painel = janela->Params()->Lista(i);
        // An entry may be null or hidden; neither takes part in the grid.
        if (!painel || !painel->isVisibleTo(&area)) continue;
        const QRect noFundo(area.mapTo(&Filho("pnlFundo"), painel->pos()), painel->size());
        EXPECT_TRUE(area.rect().contains(painel->geometry()))
            << painel->objectName().toStdString() << " " << quando << " " << tela.width();
        EXPECT_FALSE(noFundo.intersects(banner))
            << painel->objectName().toStdString() << " " << quando << " " << tela.width();
      }
    };
    h.OnDllMsgOficial("Acelere", 251, 5000);
    inteiros("banner");
    // Laying the window out again with the banner up must leave its space free, not give the grid
    // the full area back.
    h.OnDllMostraPaineis(true, true);
    inteiros("relayout");
    // After clearing, the panels still have to stay off the rectangle the banner object holds.
    h.OnDllClearMsg();
    inteiros("cleared");
  }
}

TEST_F(ControlesJanela, TheParameterDialogIsOneAndKeepsItsTicksAcrossOpenings) {
  TipoNoSelVeic(0);
  janela->Handlers().OnDllCarregaParams(domain::TTipoTeste::Continuo);
  // The test unticks row 1 and compares it with its neighbours, so a shorter list would make it
  // meaningless.
  ASSERT_GT(janela->Params()->Count(), 2);
  const std::string arquivo = paths::Resolve(janela->Params()->Arquivo());
  const auto ticks = [](QWidget& dialogo) {
    std::vector<bool> t;
    auto& lista = *dialogo.findChild<QListWidget*>("ckbParams");
    for (int i = 0; i < lista.count(); ++i) t.push_back(lista.item(i)->checkState() == Qt::Checked);
    return t;
  };
  // Opens the dialog through its button, runs the action and confirms. The operator exists before
  // the click, and the click returns once the dialog is closed, so the results can be read
  // straight after a call.
  const auto abre = [&](std::function<void(QWidget&)> acao) {
    OperadorModal<QWidget> operador(
        []() -> QWidget* {
          QWidget* modal = QApplication::activeModalWidget();
          return modal && modal->objectName() == "frmConfParams" ? modal : nullptr;
        },
        [&](QWidget& dialogo) {
          acao(dialogo);
          QTest::mouseClick(dialogo.findChild<QWidget*>("adbConfirma"), Qt::LeftButton);
        });
    QTest::mouseClick(&Filho("btnParametros"), Qt::LeftButton);
    EXPECT_TRUE(operador.Agiu());
  };
  std::vector<bool> primeira, segunda;
  // Rows count from 0 and ini sections from 1, so row 1 is Param2 in the file.
  abre([&](QWidget& dialogo) {
    dialogo.findChild<QListWidget*>("ckbParams")->item(1)->setCheckState(Qt::Unchecked);
    primeira = ticks(dialogo);
  });
  ui::TfrmConfParams* dialogo = janela->frmConfParams();
  ASSERT_NE(dialogo, nullptr);
  EXPECT_FALSE(janela->Params()->Visibled(1));
  // Opening again shows every panel first, but the rows keep the operator's choice.
  abre([&](QWidget&) {});
  // The same object is used again, which is how the operator's ticks survive between openings.
  EXPECT_EQ(janela->frmConfParams(), dialogo);
  // The ticks are read after closing, as the window keeps the dialog alive while it is hidden.
  segunda = ticks(*dialogo);
  EXPECT_EQ(segunda, primeira);
  EXPECT_FALSE(segunda[1]);
  EXPECT_FALSE(janela->Params()->Visibled(1));
  // The second confirmation must write the kept choice, not the full view shown while the dialog
  // was opening.
  EXPECT_EQ(ini::IniFile(arquivo).ReadString("Param2", "Visible", ""), "0");
  EXPECT_EQ(ini::IniFile(arquivo).ReadString("Param1", "Visible", ""), "1");
}

}  // namespace
}  // namespace fumetra::testing
