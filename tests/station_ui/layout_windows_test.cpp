/*
 * Exercises the layout code on real Qt widgets: colours handed to buttons and panels, children
 * placed in a grid, and secondary windows fitted to a work rectangle. Some tests use local widgets
 * alone, while the window tests go through the shared TLayout::GI(), which keeps the list of shown
 * windows, and a work rectangle that is set before a window is shown. The language is shared too
 * and is restored after each test. The last test paints a button and measures the contrast of the
 * pixels it produced.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <memory>

#include "config/conf_geral.h"
#include "layout/aplica_cores.h"
#include "layout/funcoes_wcontrol.h"
#include "layout/contraste.h"
#include "layout/janela_secundaria.h"
#include "layout/layout.h"
#include "qt_app.h"
#include "support/temp_tree.h"
#include "widgets/smooth_button.h"

namespace {

using namespace fumetra::ui;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

class LayoutJanelas : public ::testing::Test {
 protected:
  // Qt needs an application object before the first QWidget is built, so this runs once ahead of
  // the whole suite.
  static void SetUpTestSuite() {
    fumetra::testing::GaranteAplicacaoQt();
    fumetra::testing::InstalacaoDeTeste();
  }
  // The language lives in an object shared by the tests. Resetting it here works even when a fatal
  // assertion ends a test early.
  void TearDown() override { fumetra::config::TConfGeral::GI().SetIdioma("Português"); }
};

TEST_F(LayoutJanelas, TitleFollowsTheConfiguredLanguageAndAChangedFileTakesEffectOnReadConf) {
  TempDir dir;
  WriteText(dir / "layout.ini", "[Titulo]\r\nDescricaoEN=Emissions station\r\n");
  TLayout layout(dir / "layout.ini");
  auto& conf = fumetra::config::TConfGeral::GI();
  // The layout already exists at this point, so the caption has to follow the language at the time
  // of the call, not the one at construction.
  conf.SetIdioma("English");
  EXPECT_EQ(layout.TituloCaption(), "Emissions station");
  EXPECT_EQ(layout.Titulo().fPanel.Color, 12632256);
  conf.SetIdioma("Español");
  EXPECT_EQ(layout.TituloCaption(), "");

  WriteText(dir / "layout.ini", "[Titulo]\r\nDescricaoES=Estacion\r\n[Janelas]\r\nColor=255\r\n");
  // The new file has a Spanish caption and the language is still Spanish, yet the answer stays
  // empty: values come from memory until ReadConf loads the file again.
  EXPECT_EQ(layout.TituloCaption(), "");
  layout.ReadConf();
  EXPECT_EQ(layout.TituloCaption(), "Estacion");
  EXPECT_EQ(layout.Janelas().Color, 255);
}

TEST_F(LayoutJanelas, ButtonColoursReachNestedSmoothButtonsByTheirOwnEnabledState) {
  fumetra::services::TBotao cores;
  cores.ColorEnabled = 0x0000FF;     // red
  cores.ColorDisabled = 0x00FF00;    // green
  cores.FontColor = 0xFF0000;        // blue
  cores.BevelColor = 0x010203;
  cores.GlowPercentage = 40;
  QWidget painel;
  auto* direto = new TSmoothButton("a", &painel);
  auto* desligado = new TSmoothButton("b", &painel);
  desligado->setEnabled(false);
  auto* grupo = new QWidget(&painel);
  auto* aninhado = new TSmoothButton("c", grupo);
  grupo->setEnabled(false);  // a disabled container does not make its button take the disabled colour
  auto* comum = new QPushButton("d", &painel);
  // Kept for comparison, since a plain QPushButton in the same panel must come out unchanged.
  const QPalette paletaComum = comum->palette();

  AplicaCorBotoes(painel, cores);

  EXPECT_EQ(direto->Color(), QColor(255, 0, 0));
  EXPECT_EQ(direto->FontColor(), QColor(0, 0, 255));
  // The lowest byte is red, so 0x010203 becomes red 3, green 2, blue 1.
  EXPECT_EQ(direto->BevelColor(), QColor(3, 2, 1));
  EXPECT_EQ(direto->GlowPercentage(), 40);
  EXPECT_EQ(desligado->Color(), QColor(0, 255, 0));
  // Qt also reports this button as disabled, because a container passes its state down. A plain
  // isEnabled() test would give green here; what counts is whether the button itself was disabled.
  EXPECT_EQ(aninhado->Color(), QColor(255, 0, 0));
  EXPECT_EQ(aninhado->FontColor(), QColor(0, 0, 255));
  EXPECT_EQ(comum->palette(), paletaComum);

  // Enabling later does not recolour.
  desligado->setEnabled(true);
  EXPECT_EQ(desligado->Color(), QColor(0, 255, 0));
}

TEST_F(LayoutJanelas, PanelColoursGoToFillMirrorAndCaption) {
  // Seven different values in the red byte make two swapped fields show up as a wrong red channel.
  fumetra::services::TColorSmooth cores;
  cores.FontColor = 0x000001;
  cores.FontColorStart = 0x000002;
  cores.FontColorEnd = 0x000003;
  cores.Color = 0x000004;
  cores.ColorTo = 0x000005;
  cores.ColorMirror = 0x000006;
  cores.ColorMirrorTo = 0x000007;
  TSmoothPanel painel;
  AplicaCorPainel(cores, painel);
  const auto& qt = painel.CoresPainel();
  EXPECT_EQ(qt.fonte, QColor(1, 0, 0));
  EXPECT_EQ(qt.fonteInicio, QColor(2, 0, 0));
  EXPECT_EQ(qt.fonteFim, QColor(3, 0, 0));
  EXPECT_EQ(qt.fill, QColor(4, 0, 0));
  EXPECT_EQ(qt.fillTo, QColor(5, 0, 0));
  EXPECT_EQ(qt.mirror, QColor(6, 0, 0));
  EXPECT_EQ(qt.mirrorTo, QColor(7, 0, 0));
}

TEST_F(LayoutJanelas, OrganizaControlesPlacesVisibleChildrenAndLeavesHiddenOnes) {
  QWidget painel;
  painel.resize(400, 300);
  std::vector<QWidget*> filhos;
  for (int i = 0; i < 6; ++i) filhos.push_back(new QWidget(&painel));
  filhos[2]->setGeometry(7, 8, 9, 10);
  filhos[2]->hide();
  // Three rows and two columns in 400 by 300 give cells of 200 by 100. A margin of 5 on each side
  // leaves 190 by 90, and the second column starts at 200 + 5. The panel is never shown, so
  // isVisible() is false for all six children; only the explicit hide() sets the third apart.
  OrganizaControles(painel, 3, 2, 5);
  EXPECT_EQ(filhos[0]->geometry(), QRect(5, 5, 190, 90));
  EXPECT_EQ(filhos[1]->geometry(), QRect(205, 5, 190, 90));
  EXPECT_EQ(filhos[2]->geometry(), QRect(7, 8, 9, 10));
  // The hidden child uses up no cell: the fourth child takes the first place of the second row,
  // and the last cell stays empty.
  EXPECT_EQ(filhos[3]->geometry(), QRect(5, 105, 190, 90));
  EXPECT_EQ(filhos[4]->geometry(), QRect(205, 105, 190, 90));
  EXPECT_EQ(filhos[5]->geometry(), QRect(5, 205, 190, 90));

  // A square does not count as portrait; the height must exceed the width.
  painel.resize(800, 800);
  EXPECT_FALSE(VerificaRetrato(painel));
  painel.resize(600, 800);
  EXPECT_TRUE(VerificaRetrato(painel));
}

// A secondary window as the station's windows derive it.
class JanelaExemplo : public TJanelaSecundaria {
 public:
  // The buttons are created before AplicaLayout so that they exist when the colours are handed
  // out. The fixed 300 by 200 size is what the centring figures below rest on.
  explicit JanelaExemplo(const QString& nome) : TJanelaSecundaria(nullptr, nome, Opcoes{}) {
    pnlControle().resize(300, 200);
    botaoPainel = new TSmoothButton("ok", &pnlControle(), "btnOK");
    botaoBarra = new TSmoothButton("x", pnlBarra(), "btnCancel");
    AplicaLayout();
  }
  // Plain pointers are enough, since the buttons belong to their Qt parents and are deleted with
  // them.
  TSmoothButton* botaoPainel;
  TSmoothButton* botaoBarra;
};

// Compares addresses instead of names, because two windows may carry the same name.
bool Registrada(const QWidget* janela) {
  for (const auto& [nome, w] : TLayout::GI().Forms()) {
    if (w == janela) return true;
  }
  return false;
}

TEST_F(LayoutJanelas, SecondaryWindowIsFittedRegisteredCentredAndRefitted) {
  SetRetanguloTrabalho(QRect(10, 66, 800, 500));
  JanelaExemplo janela("frmExemplo");
  EXPECT_TRUE(janela.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(janela.imgFundo().pixmap().isNull());

  // The sample installation's layout.
  const TLayout& layout = TLayout::GI();
  EXPECT_EQ(janela.palette().color(QPalette::Window), CorQt(layout.Janelas().Color));
  EXPECT_EQ(janela.pnlControle().CoresPainel().fill, CorQt(layout.Janelas().Color));
  EXPECT_EQ(janela.pnlBarra()->CoresPainel().fill, CorQt(layout.BarraJanelas().Color));
  // The panel holding a button decides its colour set: window buttons in the control panel, bar
  // buttons in the bar. Expected values are read from the loaded layout, so they follow the sample
  // file.
  EXPECT_EQ(janela.botaoPainel->Color(), CorQt(layout.BotoesJanela().ColorEnabled));
  EXPECT_EQ(janela.botaoBarra->Color(), CorQt(layout.BotoesBarra().ColorEnabled));

  janela.show();
  EXPECT_EQ(janela.geometry(), QRect(10, 66, 800, 500));
  EXPECT_TRUE(Registrada(&janela));
  // Centred in the window's own coordinates: (800 - 300) / 2 is 250 and (500 - 200) / 2 is 150.
  EXPECT_EQ(janela.pnlControle().pos(), QPoint(250, 150));
  // QRect::bottom() is top plus height minus one, so the last row of a 500 pixel window is 499.
  EXPECT_EQ(janela.pnlBarra()->geometry().bottom(), 499);

  SetRetanguloTrabalho(QRect(0, 50, 1001, 700));
  TLayout::GI().RedimensionaForms();
  EXPECT_EQ(janela.geometry(), QRect(0, 50, 1001, 700));
  // The odd width leaves 701 spare pixels, and halving rounds down to 350.
  EXPECT_EQ(janela.pnlControle().pos(), QPoint(350, 250));

  // A hidden window keeps its bounds; it is fitted again when it shows.
  janela.hide();
  SetRetanguloTrabalho(QRect(0, 0, 640, 480));
  TLayout::GI().RedimensionaForms();
  EXPECT_EQ(janela.geometry(), QRect(0, 50, 1001, 700));
  janela.show();
  EXPECT_EQ(janela.geometry(), QRect(0, 0, 640, 480));
}

TEST_F(LayoutJanelas, WindowListKeepsOneEntryPerNameAndOnlyLiveWindows) {
  SetRetanguloTrabalho(QRect(0, 0, 640, 480));
  auto primeira = std::make_unique<JanelaExemplo>("frmRepetida");
  primeira->show();
  JanelaExemplo segunda("frmRepetida");
  segunda.show();
  // The first window is still alive and shown, but the second one took over the entry for their
  // common name.
  EXPECT_FALSE(Registrada(primeira.get()));
  EXPECT_TRUE(Registrada(&segunda));

  auto efemera = std::make_unique<JanelaExemplo>("frmEfemera");
  efemera->show();
  // Without this check, the absence tested below would also hold for a window that had never been
  // listed.
  ASSERT_TRUE(Registrada(efemera.get()));
  efemera.reset();
  for (const auto& [nome, w] : TLayout::GI().Forms()) EXPECT_NE(nome, "frmEfemera");
  SetRetanguloTrabalho(QRect(0, 0, 700, 500));
  TLayout::GI().RedimensionaForms();  // must not touch the destroyed window
  // The surviving window was resized, which shows that the refit did run over the list.
  EXPECT_EQ(segunda.geometry(), QRect(0, 0, 700, 500));
}

// What the operator sees of an option button under the finger or the pointer: its caption still
// reads (never white on light grey), with the sample layout's window buttons, chosen
// or not, and with the colours of a station that has no layout.ini.
TEST_F(LayoutJanelas, AButtonUnderThePointerKeepsItsCaptionLegible) {
  const fumetra::services::TBotao& janela = TLayout::GI().BotoesJanela();
  // A default-constructed set supplies the colours for the case without a layout file.
  const fumetra::services::TBotao padrao;
  const struct {
    const char* caso;
    int32_t corpo, fonte, glow;
  } casos[] = {{"not chosen", janela.ColorNotSelected, janela.FontColor, janela.GlowPercentage},
               {"chosen", janela.ColorSelected, janela.FontColor, janela.GlowPercentage},
               {"no layout.ini", padrao.ColorNotSelected, padrao.FontColor, padrao.GlowPercentage}};
  for (const auto& c : casos) {
    TSmoothButton botao(QStringLiteral("Gasolina"));
    botao.resize(180, 56);
    botao.SetColor(CorQt(c.corpo));
    botao.SetFontColor(CorQt(c.fonte));
    botao.SetGlowPercentage(c.glow);
    // Sets the hover state by hand, as no real pointer is involved. grab() then renders the button
    // without it being shown.
    botao.setAttribute(Qt::WA_UnderMouse, true);
    const QImage imagem = botao.grab().toImage();
    // Beside the caption, at its height: the body as the glow paints it.
    const QColor corpo = imagem.pixelColor(12, 28);
    const QColor fonte = CorQt(c.fonte);
    // QColor returns int channels, and the casts are needed because braces reject narrowing to
    // uint8_t.
    EXPECT_GE(fumetra::services::Contraste({uint8_t(corpo.red()), uint8_t(corpo.green()), uint8_t(corpo.blue())},
                                           {uint8_t(fonte.red()), uint8_t(fonte.green()), uint8_t(fonte.blue())}),
              fumetra::services::kContrasteLegivel)
        << c.caso << " " << corpo.name().toStdString();
    // Guards against an empty pass: if no highlight were painted, the contrast check would only
    // measure the resting colours.
    EXPECT_NE(corpo, CorQt(c.corpo)) << c.caso << ": the highlight must show";
  }
}

}  // namespace
