// The screen check itself on small windows built to show each fault it must find, and one it must
// pass: a check that cannot fail would let every cut text through.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>
#include <type_traits>

#include "layout/estilo_estacao.h"
#include "qt_app.h"
#include "simulador/frm_debug.h"
#include "verificacao_tela.h"
#include "widgets/smooth_button.h"
#include "widgets/smooth_panel.h"

namespace {

using namespace fumetra::telas;
using fumetra::ui::TSmoothButton;
using fumetra::ui::TSmoothPanel;

// The check gets this fixed rectangle as the screen, so the positions below don't depend on the
// display the test runs on.
const QRect kTela(0, 0, 1280, 800);

template <typename W>
W* Cria(QWidget* pai) {
  // The button is built with an empty caption ahead of its parent, while the other widgets take
  // the parent alone.
  if constexpr (std::is_same_v<W, TSmoothButton>) {
    return new TSmoothButton(QString(), pai);
  } else {
    return new W(pai);
  }
}

// A shown frameless window of 600 × 400 at (100, 100) with a panel to put controls on.
struct Janela {
  Janela() : janela(std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint)) {
    janela->setObjectName(QStringLiteral("frmTeste"));
    janela->setGeometry(100, 100, 600, 400);
    // The window owns the panel and, through it, the controls; deleting the window frees them all,
    // so raw pointers are enough.
    painel = new QWidget(janela.get());
    painel->setObjectName(QStringLiteral("pnlTeste"));
    painel->setGeometry(0, 0, 600, 400);
  }
  // The rectangle is relative to the parent, which is the panel unless another is given. Create
  // controls before Verifica: Qt shows existing children along with their window, but a child
  // added to a visible window stays hidden.
  template <typename W>
  W* Novo(const char* nome, const QRect& onde, QWidget* pai = nullptr) {
    auto* w = Cria<W>(pai ? pai : painel);
    w->setObjectName(QString::fromLatin1(nome));
    w->setGeometry(onde);
    // Starts from the station's text size, so a case about position or width doesn't also report a
    // small font; a test may set another font afterwards.
    w->setFont(QFont(QStringLiteral("Arial"), fumetra::ui::kPontosTexto));
    return w;
  }
  // Checks this window with those in acima stacked over it, listed from bottom to top. The caller
  // keeps ownership of the extra windows, and a second call after moving one judges the new
  // positions.
  std::vector<TFalhaTela> Verifica(std::vector<QWidget*> acima = {}) {
    janela->show();
    for (QWidget* w : acima) w->show();
    // Lets Qt handle the pending show, move and layout events, so the geometry measured is the one
    // on screen.
    QApplication::processEvents();
    std::vector<QWidget*> janelas{janela.get()};
    janelas.insert(janelas.end(), acima.begin(), acima.end());
    return VerificaTela(janelas, kTela);
  }
  std::unique_ptr<QWidget> janela;
  QWidget* painel;
};

class VerificacaoTela : public ::testing::Test {
 protected:
  // Widgets can't be created before the application object exists, so it is made ahead of the
  // first test.
  static void SetUpTestSuite() { fumetra::testing::GaranteAplicacaoQt(); }
};

TEST_F(VerificacaoTela, AWindowWhereEverythingFitsPasses) {
  Janela j;
  j.Novo<QLabel>("lblCurto", {10, 10, 300, 30})->setText(QStringLiteral("Placa"));
  auto* texto = j.Novo<QLabel>("lblLongo", {10, 50, 300, 100});
  texto->setWordWrap(true);
  texto->setText(QStringLiteral("Mantenha a sonda fora do escapamento e aguarde o fim da contagem."));
  j.Novo<TSmoothButton>("adbProximo", {10, 200, 180, 56})->setText(QStringLiteral("&Próximo"));
  // The station's style makes the drop-down list's rows a finger high as well.
  static fumetra::ui::TEstiloEstacao estilo;
  auto* idiomas = j.Novo<QComboBox>("silCombo", {10, 270, 300, fumetra::ui::kAlturaToque});
  // setStyle doesn't take ownership. The style is static because a plain local declared after j
  // would be destroyed while the combo box still used it.
  idiomas->setStyle(&estilo);
  idiomas->addItems({QStringLiteral("Português"), QStringLiteral("English"), QStringLiteral("Español")});
  EXPECT_EQ(Descreve(j.Verifica()), QString());
}

// Each window is built with a single fault and is right in everything else, so the test also shows
// that one fault isn't reported twice or under another kind.
TEST_F(VerificacaoTela, EachFaultIsFoundOnTheControlThatHasIt) {
  struct Caso {
    const char* nome;
    std::function<void(Janela&)> monta;
    TTipoFalha tipo;
    const char* controle;
  };
  const Caso casos[] = {
      {"label narrower than its text",
       [](Janela& j) { j.Novo<QLabel>("lblCortado", {10, 10, 80, 30})->setText(QStringLiteral("Opacidad del fabricante")); },
       TTipoFalha::TextoCortado, "frmTeste/pnlTeste/lblCortado"},
      {"wrapped label lower than its lines",
       [](Janela& j) {
         // The height of 20 leaves no room for the several lines this text wraps to at a width of
         // 120.
         auto* l = j.Novo<QLabel>("lblBaixo", {10, 10, 120, 20});
         l->setWordWrap(true);
         l->setText(QStringLiteral("Mantenha a sonda fora do escapamento"));
       },
       TTipoFalha::TextoCortado, "frmTeste/pnlTeste/lblBaixo"},
      {"smooth button narrower than its caption",
       [](Janela& j) { j.Novo<TSmoothButton>("adbLongo", {10, 10, 90, 56})->setText(QStringLiteral("Configuraciones")); },
       TTipoFalha::TextoCortado, "frmTeste/pnlTeste/adbLongo"},
      {"panel caption wider than the panel",
       [](Janela& j) { j.Novo<TSmoothPanel>("pnlLegenda", {10, 10, 100, 80})->SetCaption(QStringLiteral("Datos del vehículo")); },
       TTipoFalha::TextoCortado, "frmTeste/pnlTeste/pnlLegenda"},
      {"button partly below its panel",
       [](Janela& j) {
         // The button spans 170 to 226 in a panel now 200 high, so its last 26 pixels are cut,
         // though the window still has room for them.
         j.painel->resize(600, 200);
         j.Novo<TSmoothButton>("adbCancelar", {10, 170, 180, 56})->setText(QStringLiteral("Cancelar"));
       },
       TTipoFalha::Recortado, "frmTeste/pnlTeste/adbCancelar"},
      {"button beyond the screen",
       [](Janela& j) {
         // With the window at x 1000 the button starts at 1400, past the screen's 1280. It ends at
         // 580 inside the 600 wide panel, so it isn't clipped as well.
         j.janela->move(1000, 100);
         j.Novo<TSmoothButton>("adbFora", {400, 10, 180, 56})->setText(QStringLiteral("Sair"));
       },
       TTipoFalha::ForaDaTela, "frmTeste/pnlTeste/adbFora"},
      {"button under a panel raised above it",
       [](Janela& j) {
         j.Novo<TSmoothButton>("adbSob", {10, 300, 180, 56})->setText(QStringLiteral("Pausa"));
         // Made a child of the window, not of the panel, so it is a sibling that can be raised
         // over the panel. It spans 280 to 400 and hides the whole button, 300 to 356.
         auto* faixa = j.Novo<QWidget>("frmFaixa", {0, 280, 600, 120}, j.janela.get());
         faixa->raise();
       },
       TTipoFalha::Coberto, "frmTeste/pnlTeste/adbSob"},
      {"button lower than a finger",
       [](Janela& j) { j.Novo<TSmoothButton>("adbBaixo", {10, 10, 180, 42})->setText(QStringLiteral("T")); },
       TTipoFalha::PequenoParaToque, "frmTeste/pnlTeste/adbBaixo"},
      {"drop-down list with desktop-sized rows",
       [](Janela& j) {
         // The closed box is a finger high and only its rows are too low, because the station's
         // style isn't set here. The fault is therefore reported on the list, not on the box.
         auto* idiomas = j.Novo<QComboBox>("silCombo", {10, 10, 300, fumetra::ui::kAlturaToque});
         idiomas->addItems({QStringLiteral("Português"), QStringLiteral("English"), QStringLiteral("Español")});
       },
       TTipoFalha::PequenoParaToque, "frmTeste/pnlTeste/silCombo/list"},
      {"button with a desktop-sized text",
       [](Janela& j) {
         auto* b = j.Novo<TSmoothButton>("adbMiudo", {10, 10, 180, 56});
         b->setText(QStringLiteral("Ok"));
         b->setFont(QFont(QStringLiteral("Arial"), 9));
       },
       TTipoFalha::FontePequena, "frmTeste/pnlTeste/adbMiudo"},
  };
  for (const Caso& caso : casos) {
    // A new window for each case, since some cases resize the panel or move the window.
    Janela j;
    caso.monta(j);
    const std::vector<TFalhaTela> falhas = j.Verifica();
    // Stops the test unless there is exactly one fault, which also keeps falhas[0] from being read
    // in an empty vector.
    ASSERT_EQ(falhas.size(), 1u) << caso.nome << ":\n" << Descreve(falhas).toStdString();
    EXPECT_EQ(falhas[0].tipo, caso.tipo) << caso.nome;
    EXPECT_EQ(falhas[0].controle, QString::fromLatin1(caso.controle)) << caso.nome;
  }
}

TEST_F(VerificacaoTela, AButtonUnderAWindowAboveItsOwnIsCovered) {
  Janela j;
  j.Novo<TSmoothButton>("adbProximo", {10, 300, 180, 56})->setText(QStringLiteral("Próximo"));
  QWidget teclado(nullptr, Qt::FramelessWindowHint);
  teclado.setObjectName(QStringLiteral("frmTeclado"));
  // In screen coordinates the button spans 400 to 456 and this window 380 to 580, so it is fully
  // covered. At y 560 the two no longer meet.
  teclado.setGeometry(100, 380, 500, 200);
  const std::vector<TFalhaTela> falhas = j.Verifica({&teclado});
  ASSERT_EQ(falhas.size(), 1u) << Descreve(falhas).toStdString();
  EXPECT_EQ(falhas[0].tipo, TTipoFalha::Coberto);
  EXPECT_TRUE(falhas[0].detalhe.contains(QStringLiteral("frmTeclado")));
  teclado.move(100, 560);  // moved off the button: nothing to find
  EXPECT_TRUE(j.Verifica({&teclado}).empty());
}

TEST_F(VerificacaoTela, TheSimulatorOverAControlOrATextOfTheScreenUnderItIsFound) {
  Janela j;
  j.Novo<TSmoothButton>("adbProximo", {10, 300, 180, 56})->setText(QStringLiteral("Próximo"));
  j.Novo<QLabel>("lblMsg", {220, 20, 360, 40})->setText(QStringLiteral("Acelere até a rotação de corte"));
  // The simulator is a child of the window but lives on the stack. Declared after j, it is
  // destroyed first and leaves its parent, which would otherwise delete it too.
  fumetra::ui::TfrmDebug simulador(j.janela.get());
  simulador.show();
  simulador.move(j.janela->mapToGlobal(QPoint(100, 250)));  // dragged over the button
  std::vector<TFalhaTela> falhas = j.Verifica({&simulador});
  ASSERT_FALSE(falhas.empty());
  // The simulator may be named as the covered control or as what covers it, so both texts are
  // searched. all_of also holds for an empty list, hence the assertion before it.
  EXPECT_TRUE(std::all_of(falhas.begin(), falhas.end(), [](const TFalhaTela& f) {
    return f.tipo == TTipoFalha::Coberto && (f.controle + f.detalhe).contains(QStringLiteral("frmDebug"));
  })) << Descreve(falhas).toStdString();
  // The label spans x 220 to 580 and y 20 to 60 in the window, so this corner falls on it.
  simulador.move(j.janela->mapToGlobal(QPoint(400, 10)));  // over the instruction
  EXPECT_FALSE(j.Verifica({&simulador}).empty());
  // The window is 600 wide, which leaves a gap of 10 pixels.
  simulador.move(j.janela->mapToGlobal(QPoint(610, 0)));  // beside the window: nothing to find
  EXPECT_TRUE(j.Verifica({&simulador}).empty()) << Descreve(j.Verifica({&simulador})).toStdString();
}

}  // namespace
