// The test window end to end, headless: an official Cendoro car test of the real plug-in against
// the bench model of the gas-analyser emulator on a scripted line, the option screens, the
// checklists and the report answered by object name, and the result found in the store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <memory>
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
#include "layout/layout.h"
#include "log/log.h"
#include "numbers/date_time.h"
#include "operador_modal.h"
#include "opacimetro/opacimetro.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "panels/gauge_rpm.h"
#include "paths/path_resolver.h"
#include "progress/frm_msg_oficial.h"
#include "qt_app.h"
#include "report/frm_relatorio.h"
#include "runtime/event_loop_pump.h"
#include "runtime/runtime.h"
#include "support/fast_installation.h"
#include "support/temp_tree.h"
#include "teste/frm_k7_principal.h"

namespace fumetra::testing {
namespace {

using domain::TEquipamento;
using domain::TResultado;
using ui::TfrmK7Principal;

// What the operator does on one screen: buttons to press and texts to type, by object name.
using Acoes = std::vector<std::pair<std::string, std::string>>;

class JanelaTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    GaranteAplicacaoQt();
    ui::InstalaBombaEventos();
    instalacao = InstalacaoDeTeste();
    ShortenTimes(instalacao, 50);
    auto& conf = config::TConfGeral::GI();
    conf.ReadConf();
    ui::SetRetanguloTrabalho(QRect(0, 0, 1024, 700));
    WriteText(paths::Resolve(conf.IniSelVeic()), "");
    log.SetArquivoLog(dir / "Log/log.ini");
    k7 = std::make_unique<services::k7::TEquipamentoK7>(services::k7::K7Ambiente{line.Factory(), nullptr, &log});
    services::opacimetro::OpaAmbiente ambiente;
    ambiente.nevoa2 = std::make_unique<FakeBiblioteca>("N2", diario, false);
    ambiente.nevoa1 = std::make_unique<FakeBiblioteca>("N1", diario, false);
    ambiente.log = &log;
    opa = std::make_unique<services::opacimetro::TOpacimetro>(0, std::move(ambiente));
  }

  ui::TServicosTeste Servicos() {
    ui::TServicosTeste s;
    s.buscaEquipamento = [] { return TResultado::tErrNone; };
    s.mensagemResultado = [this](TResultado r) {
      if (r != TResultado::tErrNone) resultados.push_back(static_cast<int>(r));
    };
    s.mostraMsgTipo = [this](const std::string& texto, domain::T_TipoMsg) -> uint32_t {
      mensagens.push_back(texto);
      return 1;
    };
    s.mostraExcecao = [this](uint32_t codigo) { excecoes.push_back(codigo); };
    s.debugAtivo = [] { return false; };
    s.instrumentos.k7 = [this]() -> services::k7::TEquipamentoK7& { return *k7; };
    s.instrumentos.liberaK7 = [] {};
    s.instrumentos.opacimetro = [this]() -> services::opacimetro::TOpacimetro& { return *opa; };
    s.instrumentos.equipamento = [] { return TEquipamento::eqK7; };
    return s;
  }

  // Answers, while the window runs, every option screen with the next step whose first control it
  // holds, the checklists with Next, the report with Close, and the banners' speeds on the bench.
  void Opera(TfrmK7Principal& janela, std::vector<Acoes> passos) {
    operador.setInterval(10);
    QObject::connect(&operador, &QTimer::timeout, [this, &janela, passos = std::move(passos)]() mutable {
      if (ui::TfrmOpcoes* tela = ui::frmOpcoes();
          tela && tela->isVisible() && tela->Tag() == 1 && !tela->property("respondida").toBool()) {
        for (auto p = passos.begin(); p != passos.end(); ++p) {
          if (!tela->findChild<QWidget*>(QString::fromStdString(p->front().first))) continue;
          tela->setProperty("respondida", true);
          const Acoes acoes = *p;
          passos.erase(p);
          for (const auto& [nome, texto] : acoes) {
            QWidget* alvo = tela->findChild<QWidget*>(QString::fromStdString(nome));
            if (texto.empty()) {
              QTest::mouseClick(alvo, Qt::LeftButton);
            } else {
              QTest::keyClicks(alvo, QString::fromStdString(texto));
            }
          }
          if (tela->isVisible()) QTest::keyClick(tela, Qt::Key_Return);
          ++telas;
          return;
        }
      }
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* checklist = dynamic_cast<ui::TfrmPreInsp*>(modal); checklist && checklist->isVisible()) {
        if (auto* proximo = checklist->findChild<QWidget*>("adbProximo")) QTest::mouseClick(proximo, Qt::LeftButton);
        ++checklists;
        return;
      }
      if (auto* rel = dynamic_cast<ui::relatorio::TfrmRelatorio*>(modal); rel && rel->isVisible()) {
        ++relatorios;
        if (auto* fechar = rel->findChild<QWidget*>("adbFechar")) QTest::mouseClick(fechar, Qt::LeftButton);
        return;
      }
      if (ui::TfrmMsgOficial* banner = janela.frmMsgOficial()) {
        const std::string texto = banner->lblMsg().text().toStdString();
        if (texto.find("Acelere") != std::string::npos) line.Bench().Settings().rpm = 2500;
        if (texto.find("marcha lenta") != std::string::npos) line.Bench().Settings().rpm = 800;
      }
    });
    operador.start();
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
};

TEST_F(JanelaTeste, AnOfficialCarTestRunsFromTheWindowAndItsResultIsStored) {
  auto& conf = config::TConfGeral::GI();
  // A leak test passed today is not repeated.
  ASSERT_TRUE(config::TConfGeral::Arquivo(conf.IniConfOpcoes())
                  .WriteString("Estanqueidade", "Ultima", numbers::FormatDate(runtime::Current().Now())));
  auto& b = line.Bench().Settings();
  b.hc = 15, b.co = 10, b.co2 = 148, b.o2 = 20, b.rpm = 800, b.temp = 90;

  TfrmK7Principal janela(nullptr, Servicos());
  janela.setGeometry(0, 0, 1024, 768);
  Opera(janela, {
                    {{"adb_tipo_teste_1_1", ""}},
                    {{"adb_categoria_1_1", ""}},
                    {{"adbOpcoes_01_01_01", ""}},
                    {{"edtAno", "2015"}},
                    {{"adb_escapamentos_1_1", ""}},
                    {{"edtMLMin", "700"}, {"edtMLMax", "950"}},
                    {{"edtPlaca", "JAN0001"}, {"edtProprietario", "Ana"}},
                    {{"adb_tipo_refrigeracao_1_1", ""}},
                });
  janela.exec();

  EXPECT_EQ(janela.UltimoResultado(), TResultado::tErrNone);
  EXPECT_FALSE(janela.EmTeste());
  EXPECT_FALSE(janela.Plugin().Loaded());
  EXPECT_EQ(janela.TipoTeste(), domain::TTipoTeste::Oficial);
  EXPECT_GE(telas, 7);
  EXPECT_EQ(relatorios, 1);
  EXPECT_TRUE(excecoes.empty());
  const std::string indice =
      fs::ReadWholeFile(paths::ResolveIn(instalacao, "\\data\\Resultados\\indice.xml")).value_or("");
  EXPECT_NE(indice.find("JAN0001"), std::string::npos);
  EXPECT_NE(indice.find("Aprovado"), std::string::npos);
  EXPECT_EQ(line.Bench().Outputs(), 0);  // pump off after the purge that follows the report
}

TEST_F(JanelaTeste, AFailedLeakTestClosesTheWindowWithoutATestAndIsNotRemembered) {
  auto& conf = config::TConfGeral::GI();
  const auto opcoes = config::TConfGeral::Arquivo(conf.IniConfOpcoes());
  ASSERT_TRUE(opcoes.WriteString("Estanqueidade", "Ultima", "01/01/2000"));
  line.Bench().Settings().lowFlowWhenSealed = false;  // the probe never seals: the test fails
  TfrmK7Principal janela(nullptr, Servicos());
  janela.setGeometry(0, 0, 1024, 768);
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, &janela, [&janela] { janela.done(-1); });
  vigia.start(20000);
  janela.exec();
  EXPECT_FALSE(janela.EmTeste());
  EXPECT_FALSE(janela.Plugin().Loaded());
  EXPECT_EQ(janela.TipoTeste(), domain::TTipoTeste::Continuo);  // the plug-in never asked for panels
  ASSERT_FALSE(resultados.empty());
  EXPECT_NE(resultados.back(), static_cast<int>(TResultado::tEstanqAprovado));
  EXPECT_EQ(opcoes.ReadString("Estanqueidade", "Ultima", ""), "01/01/2000");
}

TEST_F(JanelaTeste, AMissingPlugInIsReportedAndTheWindowClosesWithoutATest) {
  const std::string geral = paths::ResolveIn(instalacao, "\\data\\Normas\\Cendoro\\Geral\\Geral.ini");
  const std::string original = fs::ReadWholeFile(geral).value_or("");
  ASSERT_TRUE(ini::IniFile(geral).WriteString("Geral", "Dll", "Ausente.dll"));
  TfrmK7Principal janela(nullptr, Servicos());
  janela.setGeometry(0, 0, 1024, 768);
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, &janela, [&janela] { janela.done(-1); });
  vigia.start(20000);
  janela.exec();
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

class ControlesJanela : public JanelaTeste {
 protected:
  void SetUp() override {
    JanelaTeste::SetUp();
    janela = std::make_unique<TfrmK7Principal>(nullptr, Servicos());
    janela->setGeometry(0, 0, 1024, 768);
    ASSERT_TRUE(janela->CarregaDll(paths::ResolveIn(instalacao, "\\library\\Cendoro.dll")));
  }
  std::unique_ptr<TfrmK7Principal> janela;
};

TEST_F(ControlesJanela, ThePauseKeyPausesAndResumesThePlugInAndPlayIsEnabledExactlyWhilePaused) {
  QWidget* play = janela->findChild<QWidget*>("btnPlay");
  QWidget* pausa = janela->findChild<QWidget*>("btnPausa");
  ASSERT_TRUE(play && pausa);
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
  QWidget* botao = janela->findChild<QWidget*>("btnFuncoesEquip");
  ASSERT_TRUE(botao);
  bool pausadoDurante = false;
  OperadorModal<QDialog> operador(
      []() -> QDialog* {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return modal && dynamic_cast<ui::TfrmEquipamento*>(modal) ? modal : nullptr;
      },
      [&](QDialog& funcoes) {
        pausadoDurante = janela->Plugin().Exports().GetPausa();
        funcoes.done(0);
      });
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_TRUE(operador.Agiu());
  EXPECT_TRUE(pausadoDurante);
  EXPECT_TRUE(janela->Plugin().Exports().GetPausa());
  EXPECT_TRUE(janela->findChild<QWidget*>("pnlControle")->isEnabled());
}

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
    EXPECT_DOUBLE_EQ(janela->agRpm().InicioFaixa(), c.inf / 1000) << c.inf;
    EXPECT_DOUBLE_EQ(janela->agRpm().FimFaixa(), c.sup / 1000) << c.inf;
  }
}

TEST_F(ControlesJanela, TheTemperatureTurnsGreenAtItsThresholdAndSilverWithCaptureOff) {
  const auto& h = janela->Handlers();
  h.OnDllSetFaixaParam("vTemp", TCategoriaParam::Analogico, 60.5, 0);  // halves to even: 60
  EXPECT_EQ(janela->trTemp().property("tag").toInt(), 60);
  const std::vector<std::string> nomes = {"vTemp"};
  const auto temperatura = [&](double t) {
    const std::vector<double> valores = {t};
    h.OnDllAtualizaCalculados(nomes, valores);
    return janela->trTemp().property("corTemp").toInt();
  };
  EXPECT_EQ(temperatura(60), 32768);
  EXPECT_EQ(temperatura(59), 255);
  EXPECT_EQ(janela->trTemp().value(), 59);
  EXPECT_EQ(temperatura(150), 32768);
  EXPECT_EQ(janela->trTemp().value(), 120);  // held within the slider
  janela->Plugin().Exports().SetTempEnabled(0);
  EXPECT_EQ(temperatura(90), 12632256);
}

TEST_F(ControlesJanela, ClearingAMissingBannerAndEndingAContinuousReadingDoNothing) {
  const auto& h = janela->Handlers();
  h.OnDllClearMsg();
  EXPECT_EQ(janela->frmMsgOficial(), nullptr);
  h.OnDllFinalizaLeitura();
  EXPECT_TRUE(janela->Plugin().Loaded());
  EXPECT_TRUE(h.OnDllMsgOficial("Acelere", 251, 5000));
  ASSERT_NE(janela->frmMsgOficial(), nullptr);
  h.OnDllClearMsg();
  EXPECT_TRUE(janela->frmMsgOficial()->lblMsg().text().isEmpty());
}

}  // namespace
}  // namespace fumetra::testing
