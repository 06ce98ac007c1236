/*
 * Builds measurement panels from small ini files or the sample regulation and checks what they
 * show, how they answer the mouse and how they are laid out. A TListaParams reads the file,
 * creates one panel per [ParamN] section and docks the visible ones in the fixture's area, keeping
 * the others without a parent. Values enter through SetValue, which feeds the display, the colour
 * and the graph together. Tests that need no list create a TfrmParam directly, and the gauge is
 * tested alone at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ini/ini_file.h"
#include "layout/aplica_cores.h"
#include "panels/display_digital.h"
#include "panels/gauge_rpm.h"
#include "panels/grafico_param.h"
#include "panels/lista_params.h"
#include "panels/regras_painel.h"
#include "fotografia.h"
#include "qt_app.h"
#include "support/prazos.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::ui;
using fumetra::domain::TTipoTeste;
using fumetra::testing::Fotografa;
using fumetra::testing::kPrazoGenerosoMs;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// The service constants hold Windows colours as unsigned numbers, while CorQt is given the signed
// form, hence the cast. Expected colours take the same conversion as the screens.
QColor Cor(uint32_t corWindows) { return CorQt(static_cast<int32_t>(corWindows)); }

class Paineis : public fumetra::testing::TesteComJanelas {
 protected:
  void SetUp() override {
    // The object name matters: a panel offers its graph inside the parameter area, and the touch
    // test shows that one under pnlAnalogico does not.
    area.setObjectName("pnlParams");
    area.resize(900, 600);
  }
  std::string Amostra() const {
    return fumetra::testing::InstalacaoDeTeste() + "\\data\\Normas\\Cendoro\\Geral\\ParamsK7.ini";
  }
  // Lists the docked panels in child order, which is how the relayout test checks their sequence.
  // Undocked panels have no parent and do not appear, and the cast skips children that are not
  // panels, such as a layout.
  std::vector<QString> Acoplados() const {
    std::vector<QString> nomes;
    for (QObject* filho : area.children()) {
      if (auto* painel = qobject_cast<TParam*>(filho)) nomes.push_back(painel->objectName());
    }
    return nomes;
  }

  // As a member of the fixture, the area outlives the lists created in the test bodies. The
  // opposite order has a test of its own with area2.
  QWidget area;
};

TEST_F(Paineis, EachKindOfTestDocksItsPanelsAndLeavesTheOthersUndocked) {
  // One sample file gives 11, 9 or 5 visible panels according to the kind of test. Count() covers
  // the hidden ones too, so indexes mean the same panel in each list.
  TListaParams continuo(Amostra(), "EN", TTipoTeste::Continuo, &area);
  ASSERT_EQ(continuo.Count(), 11);
  EXPECT_EQ(continuo.VisibleCount(), 11);
  EXPECT_EQ(continuo.Lista(5)->Descricao(), "Corrected HC (ppm)");
  EXPECT_EQ(continuo.IndexOf("vLambda"), 9);
  EXPECT_EQ(continuo.ParamOf("vlambda"), nullptr);  // names keep their letter case
  // An unknown name gives -1 and an index outside the list gives null, at both ends: with 11
  // panels the last valid index is 10.
  EXPECT_EQ(continuo.IndexOf("vRpm"), -1);
  EXPECT_EQ(continuo.Lista(11), nullptr);
  EXPECT_EQ(continuo.Lista(-1), nullptr);
  EXPECT_EQ(continuo.Lista(9)->Display().CasasDecimais(), 3);

  TListaParams oficial(Amostra(), "PT", TTipoTeste::Oficial, &area);
  EXPECT_EQ(oficial.VisibleCount(), 9);
  EXPECT_FALSE(oficial.Visibled(oficial.IndexOf("vNOx")));
  // A panel hidden in this kind of test still exists and can be found by name; it simply has no
  // parent, so the list has to keep it alive.
  EXPECT_EQ(oficial.ParamOf("vNOx")->parentWidget(), nullptr);
  EXPECT_EQ(oficial.ParamOf("vHC")->parentWidget(), &area);

  TListaParams simples(Amostra(), "PT", TTipoTeste::Simples, &area);
  EXPECT_EQ(simples.VisibleCount(), 5);
  // Visibility is set for each kind separately: vNOx is hidden in an official test and shown in a
  // simple one.
  EXPECT_TRUE(simples.Visibled(simples.IndexOf("vNOx")));
  EXPECT_FALSE(simples.Visibled(simples.IndexOf("vLambda")));
}

TEST_F(Paineis, ConfiguredRegulationAndInstrumentNameTheFile) {
  // The installation's station is configured with the gas analyser and the Cendoro regulation.
  TListaParams lista(TTipoTeste::Continuo, &area);
  EXPECT_EQ(lista.Count(), 11);
  EXPECT_EQ(lista.Lista(0)->objectName(), "vHC");
  // Just the file name is compared, so the test does not depend on where the installation was
  // copied.
  EXPECT_NE(lista.Arquivo().find("ParamsK7.ini"), std::string::npos);
}

TEST_F(Paineis, OperatorsChoiceCountsOutsideOfficialTestsAndSharedNamesFindTheFirst) {
  TempDir dir;
  // Param1 is marked for both kinds but switched off by the operator with Visible=0: the official
  // test shows it anyway, the continuous one hides it. Param2 has no Nome and comes out as vHC
  // too, which gives the repeated name for the lookup.
  WriteText(dir / "p.ini",
            "[geral]\r\nqtd=3\r\n[Param1]\r\nNome=vHC\r\nOficial=1\r\nCompleto=1\r\nVisible=0\r\nDescricaoPT=HC\r\n"
            "[Param2]\r\nCompleto=1\r\nDescricaoPT=Segundo\r\n[Param3]\r\nNome=vCO\r\nCompleto=1\r\n");
  TListaParams oficial(dir / "p.ini", "PT", TTipoTeste::Oficial, &area);
  EXPECT_TRUE(oficial.Visibled(0));
  TListaParams continuo(dir / "p.ini", "PT", TTipoTeste::Continuo, &area);
  EXPECT_FALSE(continuo.Visibled(0));
  EXPECT_EQ(continuo.Lista(1)->objectName(), "vHC");
  EXPECT_EQ(continuo.ParamOf("vHC"), continuo.Lista(0));
  // No title: the title strip stays hidden.
  EXPECT_TRUE(continuo.Lista(2)->findChild<QWidget*>("pnlTitulo")->isHidden());
  EXPECT_FALSE(continuo.Lista(1)->findChild<QWidget*>("pnlTitulo")->isHidden());

  // A file that does not exist gives an empty list and no exception.
  TListaParams vazia(dir / "nenhum.ini", "PT", TTipoTeste::Continuo, &area);
  EXPECT_EQ(vazia.Count(), 0);
  EXPECT_EQ(vazia.VisibleCount(), 0);
}

TEST_F(Paineis, ValuesAreColouredByTheirLimits) {
  TfrmParam painel("vCO", &area);
  painel.resize(300, 200);
  // With both limits at 0 there is no range to judge by: the value is shown in white and the two
  // limit labels stay hidden.
  painel.SetParam("CO (%)", "0.00", 0, 0);
  auto* lblMin = painel.findChild<QLabel*>("lblMin");
  auto* lblMax = painel.findChild<QLabel*>("lblMax");
  painel.SetValue(3.5);
  EXPECT_EQ(painel.Display().Texto(), "3.50");
  EXPECT_EQ(painel.Display().CorSegmentos(), Cor(fumetra::services::kCorBranca));
  EXPECT_TRUE(lblMin->isHidden());
  EXPECT_TRUE(lblMax->isHidden());

  // An upper limit below the lower one means that there is no upper limit. The label shows dashes,
  // and 500 is green in the table below.
  painel.SetFaixa(10, 5);
  EXPECT_FALSE(lblMin->isHidden());
  EXPECT_EQ(lblMin->text(), "10");
  EXPECT_EQ(lblMax->text(), "---");
  // Both limits belong to the range: 10 with a minimum of 10 and 4.5 with a maximum of 4.5 are
  // green, while 9.99 and 4.51 are red. A lower limit of 0 beside a real upper one still gives a
  // range.
  struct Caso {
    double inf, sup, valor;
    uint32_t cor;
  } casos[] = {
      {10, 5, 9.99, fumetra::services::kCorVermelha}, {10, 5, 10, fumetra::services::kCorVerde},
      {10, 5, 500, fumetra::services::kCorVerde},     {0, 4.5, 4.5, fumetra::services::kCorVerde},
      {0, 4.5, 4.51, fumetra::services::kCorVermelha}, {0.5, 4.5, 0.4, fumetra::services::kCorVermelha},
  };
  for (const Caso& c : casos) {
    painel.SetFaixa(c.inf, c.sup);
    painel.SetValue(c.valor);
    EXPECT_EQ(painel.Display().CorSegmentos(), Cor(c.cor)) << c.valor;
    EXPECT_EQ(painel.Chart1().Cor(), Cor(c.cor)) << c.valor;
  }
  // Limits and graph captions are written with a decimal comma, while the display keeps the point,
  // as in "3.50" above.
  EXPECT_EQ(lblMin->text(), "0,5");
  EXPECT_EQ(lblMax->text(), "4,5");
  EXPECT_EQ(painel.Chart1().Legenda(), "0,40");
  // One point for the 3.5 set before there was a range and six from the table: each SetValue adds
  // one, even with the graph hidden.
  EXPECT_EQ(painel.Chart1().Pontos(), 7);

  painel.SetParam("HC", "0000", 0, 0);
  painel.SetValue(1234.4);
  // The mask "0000" has no decimals, so 1234.4 is shown rounded as 1234.
  EXPECT_EQ(painel.Display().Texto(), "1234");
  painel.SetValue(123456);  // more digits than the display's four: none is cut
  EXPECT_EQ(painel.Display().Texto(), "123456");
  EXPECT_GE(painel.Display().digitCount(), 6);
  // QLCDNumber takes at most 99 digits, so the growth seen with 123456 has to stop there.
  painel.SetValue(1e300);  // beyond any display: no more places than the display can take
  EXPECT_LE(painel.Display().digitCount(), 99);

  // Blinking is switched on first so that the check after Clear() shows it being ended.
  painel.SetPisca(true);
  painel.Clear();
  EXPECT_EQ(painel.Valor(), 0);
  EXPECT_EQ(painel.Chart1().Pontos(), 0);
  // Cleared is grey, which tells it apart from a value without limits, shown in white.
  EXPECT_EQ(painel.Display().CorSegmentos(), Cor(fumetra::services::kCorCinza));
  EXPECT_FALSE(painel.Pisca());
  EXPECT_EQ(painel.LimiteSup(), 0);  // the range stays
}

TEST_F(Paineis, TouchesSwitchDisplayAndGraphAndRaiseTheHostsEvents) {
  TempDir dir;
  WriteText(dir / "p.ini",
            "[geral]\r\nqtd=2\r\n[Param1]\r\nNome=vHC\r\nCompleto=1\r\nGrafico=1\r\nDescricaoPT=HC\r\n"
            "[Param2]\r\nNome=vFator\r\nCompleto=1\r\nGrafico=0\r\nDescricaoPT=Fator\r\n");
  TListaParams lista(dir / "p.ini", "PT", TTipoTeste::Continuo, &area);
  std::vector<QString> cheios, extras;
  lista.SetOnFull([&](TfrmParam& p) { cheios.push_back(p.objectName()); });
  lista.SetOnClickExtra([&](TfrmParam& p) { extras.push_back(p.objectName()); });
  area.show();
  TParam& hc = *lista.Lista(0);
  hc.resize(300, 200);
  hc.SetExtra("x1");

  QTest::mouseClick(&hc.Display(), Qt::LeftButton);
  EXPECT_TRUE(hc.MostrandoGrafico());
  EXPECT_TRUE(hc.Display().isHidden());
  // The chart is a scrolling view and receives its mouse events on the viewport, so the click goes
  // there and not to the chart widget itself.
  QTest::mouseClick(hc.Chart1().viewport(), Qt::LeftButton);
  EXPECT_FALSE(hc.MostrandoGrafico());
  EXPECT_FALSE(hc.Display().isHidden());

  TParam& fator = *lista.Lista(1);
  QTest::mouseClick(&fator.Display(), Qt::LeftButton);
  EXPECT_FALSE(fator.MostrandoGrafico());  // no graph for this panel

  // The title label and the strip around it both ask for the full view, hence two entries for vHC.
  // The extra label has its own event and adds nothing to those two.
  QTest::mouseClick(hc.findChild<QLabel*>("lblTitulo"), Qt::LeftButton);
  QTest::mouseClick(hc.findChild<QWidget*>("pnlTitulo_"), Qt::LeftButton, {}, QPoint(150, 2));
  QTest::mouseClick(hc.findChild<QLabel*>("lblExtra"), Qt::LeftButton);
  EXPECT_EQ(cheios, (std::vector<QString>{"vHC", "vHC"}));
  EXPECT_EQ(extras, (std::vector<QString>{"vHC"}));

  // Outside the parameter area a panel offers no graph.
  QWidget analogico;
  analogico.setObjectName("pnlAnalogico");
  TfrmParam rpm("vRpm", &analogico);
  analogico.show();
  // Making the display clickable is not enough outside the parameter area: the click is taken and
  // no graph appears.
  rpm.SetDisplayClicavel(true);
  QTest::mouseClick(&rpm.Display(), Qt::LeftButton);
  EXPECT_FALSE(rpm.MostrandoGrafico());
}

TEST_F(Paineis, BlinkingTitleComesAndGoesAndReturnsWhenItEnds) {
  TfrmParam painel("vHC", &area);
  painel.SetParam("HC", "0", 0, 0);
  area.show();
  auto* titulo = painel.findChild<QLabel*>("lblTitulo");
  painel.SetPisca(true);
  // Switching the blink on hides the title at once, without waiting for the first tick.
  EXPECT_TRUE(titulo->isHidden());
  bool visto = false, escondido = false;
  QTimer amostra;
  // The conditional picks one of the two flags and sets it: escondido when the title is hidden,
  // visto when it shows. At one look each 40 ms, a phase of 450 ms is seen about eleven times.
  QObject::connect(&amostra, &QTimer::timeout, [&] { (titulo->isHidden() ? escondido : visto) = true; });
  amostra.start(40);
  // Until the sampler has seen both states: a busy machine may delay its first look past a blink.
  QElapsedTimer relogio;
  // The wait ends as soon as both states were seen, and the deadline is there for a blink that
  // never happens. qWait keeps the event loop running, without which neither timer would fire.
  relogio.start();
  while (!(visto && escondido) && relogio.elapsed() < kPrazoGenerosoMs) QTest::qWait(25);
  EXPECT_TRUE(visto);
  EXPECT_TRUE(escondido);
  EXPECT_EQ(painel.findChild<QTimer*>("tmrPisca")->interval(), 450);
  // The title has to return whichever phase the blink was in when it was stopped.
  painel.SetPisca(false);
  EXPECT_FALSE(titulo->isHidden());
  EXPECT_FALSE(painel.findChild<QTimer*>("tmrPisca")->isActive());
}

TEST_F(Paineis, ComputedPanelsFollowTheOthers) {
  TempDir dir;
  // The third panel's formula names the other two panels, so its value comes from theirs: 2.5 *
  // 1.2 = 3.0.
  WriteText(dir / "p.ini",
            "[geral]\r\nqtd=3\r\n[Param1]\r\nNome=vCO\r\nCompleto=1\r\nFormato=0.00\r\n"
            "[Param2]\r\nNome=vFatorDiluicao\r\nCompleto=1\r\n"
            "[Param3]\r\nNome=vCOc\r\nCompleto=1\r\nFormato=0.00\r\nFormula=(vCO * vFatorDiluicao)\r\n");
  TListaParams lista(dir / "p.ini", "PT", TTipoTeste::Continuo, &area);
  lista.ParamOf("vCO")->SetValue(2.5);
  lista.ParamOf("vFatorDiluicao")->SetValue(1.2);
  // Setting the inputs does not have to bring the result up to date; the calculation is asked for
  // by index. Indexes start at 0, so Param3 is 2.
  lista.CalculaParam(2);
  EXPECT_DOUBLE_EQ(lista.Lista(2)->Valor(), 3.0);
  EXPECT_EQ(lista.Lista(2)->Display().Texto(), "3.00");
  lista.CalculaParam(7);  // no such panel: nothing
  lista.ClearValues();
  EXPECT_EQ(lista.Lista(2)->Valor(), 0);
}

TEST_F(Paineis, ChosenVisibilityIsSavedAndRelaidOut) {
  TempDir dir;
  WriteText(dir / "p.ini",
            "[geral]\r\nqtd=3\r\n[Param1]\r\nNome=vHC\r\nCompleto=1\r\nFormato=0\r\n[Param2]\r\nNome=vCO\r\nCompleto=1\r\n"
            "[Param3]\r\nNome=vO2\r\nCompleto=1\r\nVisible=0\r\n");
  TListaParams lista(dir / "p.ini", "PT", TTipoTeste::Continuo, &area);
  int refeitos = 0;
  // The host is told after each relayout, and the counter is what shows that the repeated
  // SetVisibled(1, false) caused none: three calls, two refreshes.
  lista.SetOnRefresh([&] { ++refeitos; });
  EXPECT_EQ(Acoplados(), (std::vector<QString>{"vHC", "vCO"}));
  lista.SetVisibled(1, false);
  lista.SetVisibled(1, false);  // unchanged: no relayout
  lista.SetVisibled(2, true);
  EXPECT_EQ(refeitos, 2);
  // vO2 is docked after vHC, in the order of the file, now that vCO between them has left the
  // area.
  EXPECT_EQ(Acoplados(), (std::vector<QString>{"vHC", "vO2"}));
  ASSERT_TRUE(lista.SaveParams());
  // A new IniFile reads what was really saved: the changed flags, and also the panel count and the
  // format, which saving must not lose.
  const fumetra::ini::IniFile ini(dir / "p.ini");
  EXPECT_EQ(ini.ReadInteger("geral", "qtd", 0), 3);
  EXPECT_EQ(ini.ReadString("Param2", "Visible", ""), "0");
  EXPECT_EQ(ini.ReadString("Param3", "Visible", ""), "1");
  EXPECT_EQ(ini.ReadString("Param1", "Formato", ""), "0");
}

TEST_F(Paineis, AreaDestroyedBeforeTheListLeavesNoDanglingPanel) {
  auto area2 = std::make_unique<QWidget>();
  area2->setObjectName("pnlParams");
  // The official kind is used because it leaves vNOx undocked, so the list has both sorts of panel
  // when the area goes away.
  TListaParams lista(Amostra(), "PT", TTipoTeste::Oficial, area2.get());
  area2.reset();  // takes the docked panels with it
  // Docked panels are children of the area and die with it, so the list has to answer null for
  // them and not keep their old address.
  EXPECT_EQ(lista.Lista(0), nullptr);
  EXPECT_NE(lista.ParamOf("vNOx"), nullptr);  // undocked: still the list's
  EXPECT_EQ(lista.VisibleCount(), 0);
  lista.SetVisibled(lista.IndexOf("vNOx"), true);  // nowhere to dock: stays hidden
  EXPECT_FALSE(lista.Visibled(lista.IndexOf("vNOx")));
}

TEST_F(Paineis, AutomaticPanelFitsItsHeightAndTheLayoutLooksRight) {
  QWidget analogico;
  analogico.setObjectName("pnlAnalogico");
  analogico.resize(400, 400);
  TfrmParam rpm("vRpm", &analogico);
  rpm.SetParam("RPM", "0000", 0, 0);
  // The 400 pixels of height are a starting size: in automatic mode the width of 320 decides and
  // the height follows from the contents.
  rpm.resize(320, 400);
  rpm.SetAuto(true);
  rpm.SetExtra("x1");
  rpm.SetValue(2350);
  auto* titulo = rpm.findChild<QWidget*>("pnlTitulo");
  auto* fundo = rpm.findChild<QWidget*>("pnlFundo");
  auto* faixa = rpm.findChild<QWidget*>("pnlFaixa");
  // Title, display and limits stacked from the top, the window as high as the three.
  EXPECT_EQ(titulo->y(), 0);
  EXPECT_EQ(fundo->y(), titulo->height());
  EXPECT_EQ(rpm.height(), titulo->height() + fundo->height());
  // Without a range the limits strip took no height; with one it goes under the display and the
  // window grows by exactly its height.
  rpm.SetFaixa(600, 1200);
  EXPECT_EQ(faixa->y(), fundo->y() + fundo->height());
  EXPECT_EQ(rpm.height(), titulo->height() + fundo->height() + faixa->height());
  auto* display = &rpm.Display();
  // The display keeps its proportion at whatever width it gets, for example 200 wide by 74 high.
  // The tolerance covers rounding to whole pixels.
  EXPECT_NEAR(display->width() / static_cast<double>(display->height()), 2.7027, 0.05);
  EXPECT_LE(display->geometry().right(), fundo->width() + 5);
  Fotografa(rpm, "painel_rpm");

  TfrmParam co("vCO", &area);
  co.SetParam("CO (%)", "0.00", 0, 4.5);
  co.resize(290, 190);
  co.SetValue(1.27);
  Fotografa(co, "painel_co");
  QTest::mouseClick(&co.Display(), Qt::LeftButton);
  // These values arrive while the graph is showing, and 4.8 is above the limit of 4.5, so the
  // picture includes a reading out of range.
  for (double v : {1.1, 1.3, 2.0, 4.8, 3.2}) co.SetValue(v);
  Fotografa(co, "painel_co_grafico");
}

TEST_F(Paineis, GraphKeepsTheRecentValuesAndFeedsTheChartOnlyWhileItShows) {
  TfrmParam painel("vHC", &area);
  painel.SetParam("HC", "0", 0, 0);
  area.show();
  TGraficoParam& grafico = painel.Chart1();
  // A whole day of readings on a hidden graph: kept without the chart's cost, oldest dropped.
  const int total = 5 * static_cast<int>(TGraficoParam::kPontosMantidos);
  // The caption carries the running number, so the last caption, total - 1, shows that the newest
  // reading was kept.
  for (int i = 0; i < total; ++i) grafico.Adiciona(i % 50, QString::number(i));
  EXPECT_GE(grafico.Pontos(), TGraficoParam::kPontosMantidos);
  EXPECT_LE(grafico.Pontos(), 2 * TGraficoParam::kPontosMantidos);
  EXPECT_EQ(grafico.PontosNoGrafico(), 0);
  EXPECT_EQ(grafico.Legenda(), QString::number(total - 1));

  // Showing the graph hands the chart the points gathered while it was hidden; from then on each
  // new value reaches both.
  QTest::mouseClick(&painel.Display(), Qt::LeftButton);
  ASSERT_TRUE(painel.MostrandoGrafico());
  EXPECT_EQ(grafico.PontosNoGrafico(), grafico.Pontos());
  painel.SetValue(7);
  EXPECT_EQ(grafico.PontosNoGrafico(), grafico.Pontos());
  // Clearing with the graph showing has to empty the stored points and the chart together,
  // otherwise the old curve would stay in view.
  painel.Clear();
  EXPECT_EQ(grafico.Pontos(), 0);
  EXPECT_EQ(grafico.PontosNoGrafico(), 0);
}

TEST_F(Paineis, GaugeScaleBandAndNeedle) {
  TGaugeRpm gauge;
  EXPECT_EQ(gauge.Minimo(), 2);
  EXPECT_EQ(gauge.Maximo(), 5);
  EXPECT_EQ(gauge.Divisoes(), 3);
  // The band arrives in revolutions per minute and the gauge works in thousands: 2500 becomes a
  // start of 2.5. The scale becomes 1 to 4 with one division per thousand, 4 - 1 = 3.
  gauge.AplicaFaixa(fumetra::services::FaixaGaugeRpm(2500, 3000));
  EXPECT_EQ(gauge.Minimo(), 1);
  EXPECT_EQ(gauge.Maximo(), 4);
  EXPECT_EQ(gauge.Divisoes(), 3);
  EXPECT_DOUBLE_EQ(gauge.InicioFaixa(), 2.5);
  // With equal ends there would be no span to place the needle on. The refusal also leaves the
  // earlier scale as it was.
  EXPECT_FALSE(gauge.SetEscala(4, 4));  // an empty scale is refused
  EXPECT_EQ(gauge.Maximo(), 4);
  gauge.SetValor(2.75);
  EXPECT_EQ(gauge.TextoValor(), "2,750");
  gauge.resize(300, 300);
  // grab() paints the gauge without a visible window, so the drawing code runs here as well.
  const QImage imagem = gauge.grab().toImage();
  EXPECT_FALSE(imagem.isNull());
  Fotografa(gauge, "gauge_rpm");
}

}  // namespace
