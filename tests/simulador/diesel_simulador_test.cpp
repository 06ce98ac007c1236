// An official diesel test of the sample regulation passed with the simulator, driving the
// station's own windows as README.md tells an operator to: the simulated instrument chosen on its
// screen, the vehicle screens answered, the messages confirmed, and the simulator's sliders moved
// by dragging their handles whenever the banner asks.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string>
#include <utility>
#include <vector>

#include "alca_slider.h"
#include "checklist/frm_pre_insp.h"
#include "config/conf_geral.h"
#include "dialogs/exibicao_estacao.h"
#include "fs/file_io.h"
#include "layout/layout.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "paths/path_resolver.h"
#include "principal/calibracao_opa.h"
#include "progress/frm_msg_oficial.h"
#include "qt_app.h"
#include "reconhecimento/equip_geral.h"
#include "report/frm_relatorio.h"
#include "responde_tela.h"
#include "runtime/event_loop_pump.h"
#include "simulador/frm_debug.h"
#include "support/fast_installation.h"
#include "support/prazos.h"
#include "teste/frm_k7_principal.h"

namespace fumetra::testing {
namespace {

using services::simulador::TIndiceSlider;

class DieselComSimulador : public ::testing::Test {
 protected:
  void SetUp() override {
    GaranteAplicacaoQt();
    ui::InstalaBombaEventos();
    ui::InstalaExibicaoEstacao();
    instalacao_ = InstalacaoDeTeste();
    // The holds and measurements a tenth as long; the time limits an operator must meet (leaving
    // idle, reaching the cut-off speed) stay as they are.
    ShortenTimes(instalacao_, 10);
    config::TConfGeral& conf = config::TConfGeral::GI();
    conf.ReadConf();
    ui::SetRetanguloTrabalho(QRect(0, 66, 1280, 668));
    auto& equip = services::reconhecimento::EquipGeral();
    equip.DebugAtivo = true;
    equip.EsqueceEquipamentoSimulado();
  }
  void TearDown() override {
    auto& equip = services::reconhecimento::EquipGeral();
    equip.DebugAtivo = false;
    equip.Ganchos.OnDebugEquip = nullptr;
  }

  static ui::TfrmDebug* Simulador() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* s = qobject_cast<ui::TfrmDebug*>(w); s && s->isVisible()) return s;
    }
    return nullptr;
  }

  // Drags a slider's handle until its label shows a value within [minimo, maximo] of the slider's
  // own scale (positions), as an operator watching the label would. The mouse reaches the window
  // as the platform delivers it, where a modal screen that waits would block it.
  static void Arrasta(QSlider& slider, int minimo, int maximo) {
    const int alvo = (minimo + maximo) / 2;
    const QRect alca = AlcaDoSlider(slider);
    QWindow* janela = slider.window()->windowHandle();
    const auto naJanela = [&](QPoint p) { return slider.mapTo(slider.window(), p); };
    QPoint ponto = alca.center();
    QTest::mousePress(janela, Qt::LeftButton, {}, naJanela(ponto));
    const bool vertical = slider.orientation() == Qt::Vertical;
    int baixo = 0, alto = vertical ? slider.height() - 1 : slider.width() - 1;
    for (int i = 0; i < 16 && (slider.value() < minimo || slider.value() > maximo); ++i) {
      const int meio = (baixo + alto) / 2;
      ponto = vertical ? QPoint(ponto.x(), meio) : QPoint(meio, ponto.y());
      QTest::mouseMove(janela, naJanela(ponto));
      // Position 0 at the top (vertical) or at the left (horizontal): further means more.
      if (slider.value() < alvo) {
        baixo = meio + 1;
      } else {
        alto = meio - 1;
      }
    }
    QTest::mouseRelease(janela, Qt::LeftButton, {}, naJanela(ponto));
  }

  std::string instalacao_;
};

TEST_F(DieselComSimulador, AnOfficialDieselTestPassesFollowingTheReadme) {
  std::vector<std::string> vistos;  // banners and messages, in order, for a failure's report
  ui::TfrmK7Principal janela(nullptr, ui::TServicosTeste::DaEstacao());
  services::reconhecimento::EquipGeral().Ganchos.OnDebugEquip = [&janela] { return ui::EquipamentoSimulado(&janela); };
  janela.setGeometry(0, 66, 1280, 734);

  std::vector<Acoes> passos = {
      {{"adb_modo_debug_1_2", ""}},
      {{"adb_tipo_teste_1_1", ""}},
      {{"adb_categoria_1_1", ""}},
      {{"adb_rotacao_digitada_1_1", ""}},
      {{"adbOpcoes_01_01_01", ""}},
      {{"edtAno", "2015"}},
      {{"adb_escapamentos_1_1", ""}},
      {{"adb_caracteristicas_1_2", ""}, {"adb_caracteristicas_2_1", ""}, {"adb_caracteristicas_3_2", ""}},
      {{"adb_alimentacao_1_1", ""}},
      {{"edtMLMin", "700"}, {"edtMLMax", "900"}},
      {{"adb_limites_diesel_rot_1_2", ""}},
      {{"edtRotCorte", "4500"}},
      {{"edtOpacMax", "2,5"}},
      {{"adb_cilindradas_veiculo_1_2", ""}},
      {{"edtPlaca", "DSL1234"}},
      {{"adb_fumaca_preta_1_2", ""}},
  };
  bool ajustado = false;
  std::string ultimoBanner;
  int relatorios = 0;
  QTimer operador;
  operador.setInterval(10);
  QObject::connect(&operador, &QTimer::timeout, [&] {
    ui::TfrmDebug* simulador = Simulador();
    if (simulador && !ajustado) {
      ajustado = true;
      Arrasta(simulador->Slider(TIndiceSlider::Temp), 88, 92);
      Arrasta(simulador->Slider(TIndiceSlider::Rpm), 78, 82);
      Arrasta(simulador->Slider(TIndiceSlider::Opac), 40, 60);
    }
    if (ui::TfrmOpcoes* tela = TelaAResponder(ui::frmOpcoes()); tela && RespondeTela(*tela, passos)) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->objectName() == "frmCustomMsg") {
      if (auto* texto = modal->findChild<QLabel*>("lblMsg")) vistos.push_back("msg: " + texto->text().toStdString());
      if (auto* ok = modal->findChild<QAbstractButton*>("btnOK")) QTest::mouseClick(ok, Qt::LeftButton);
      return;
    }
    if (auto* checklist = dynamic_cast<ui::TfrmPreInsp*>(modal); checklist && checklist->isVisible()) {
      if (auto* proximo = checklist->findChild<QWidget*>("adbProximo")) QTest::mouseClick(proximo, Qt::LeftButton);
      return;
    }
    if (auto* rel = dynamic_cast<ui::relatorio::TfrmRelatorio*>(modal); rel && rel->isVisible()) {
      ++relatorios;
      if (auto* fechar = rel->findChild<QWidget*>("adbFechar")) QTest::mouseClick(fechar, Qt::LeftButton);
      return;
    }
    ui::TfrmMsgOficial* banner = janela.frmMsgOficial();
    if (!simulador || !banner || !banner->isVisible()) return;
    const std::string texto = banner->lblMsg().text().toStdString();
    if (texto == ultimoBanner) return;
    ultimoBanner = texto;
    vistos.push_back("banner: " + texto);
    QSlider& rpm = simulador->Slider(TIndiceSlider::Rpm);
    const QString minusculo = QString::fromStdString(texto).toLower();
    if (minusculo.contains("acelere")) Arrasta(rpm, 440, 460);
    if (minusculo.contains("marcha lenta")) Arrasta(rpm, 78, 82);
  });
  operador.start();
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [] {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->done(-1);
  });
  vigia.start(kPrazoGenerosoMs);
  janela.exec();

  std::string relato;
  for (const std::string& v : vistos) relato += v + "\n";
  EXPECT_EQ(relatorios, 1) << relato;
  const std::string indice =
      fs::ReadWholeFile(paths::ResolveIn(instalacao_, "\\data\\Resultados\\indice.xml")).value_or("");
  EXPECT_NE(indice.find("DSL1234"), std::string::npos) << relato;
  EXPECT_NE(indice.find("Aprovado"), std::string::npos) << relato << indice;
}

}  // namespace
}  // namespace fumetra::testing
