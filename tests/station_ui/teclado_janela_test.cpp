/*
 * Clicks the keys of the on-screen keyboard by object name and checks the text that reaches the
 * field, the result of Open, and where the keyboard and the field's panel end up. Open blocks
 * until the keyboard closes, so tests queue their key presses with Pressiona before they call it.
 * The setting that allows the keyboard is process-wide: SetUp turns it on and TearDown turns it
 * off again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <vector>

#include "config/conf_geral.h"
#include "keyboard/frm_teclado.h"
#include "keyboard/posicao_teclado.h"
#include "qt_app.h"

namespace {

using namespace fumetra::ui;

class TecladoJanela : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fumetra::testing::GaranteAplicacaoQt();
    fumetra::testing::InstalacaoDeTeste();
  }
  void SetUp() override { fumetra::config::TConfGeral::GI().SetTecladoVirtual(true); }
  void TearDown() override { fumetra::config::TConfGeral::GI().SetTecladoVirtual(false); }

  // Presses the named keys once the keyboard shows; `depois` runs while it is still open.
  void Pressiona(TfrmTeclado& teclado, std::vector<const char*> teclas, std::function<void()> depois = {}) {
    // A zero timer fires in the event loop that Open starts, when the keyboard is on screen. The
    // key list and depois are copied because Pressiona has returned by then; locals that depois
    // refers to stay alive, as the test is waiting in Open.
    QTimer::singleShot(0, &teclado, [&teclado, teclas, depois] {
      for (const char* nome : teclas) {
        auto* botao = teclado.findChild<QPushButton*>(QString::fromLatin1(nome));
        ASSERT_NE(botao, nullptr) << nome;
        // An earlier key may have closed the keyboard; the remaining keys and depois are then
        // dropped.
        if (!teclado.isVisible()) return;
        botao->click();
      }
      if (depois) depois();
      // Bounded: a keyboard still open here would hang the test.
      QTimer::singleShot(2000, &teclado, [&teclado] {
        if (teclado.isVisible()) teclado.done(99);
      });
    });
  }
};

TEST_F(TecladoJanela, SwitchedOffOpensNothing) {
  fumetra::config::TConfGeral::GI().SetTecladoVirtual(false);
  TfrmTeclado teclado;
  QLineEdit campo;
  // No keys are queued, so Open has to return at once without waiting.
  EXPECT_EQ(teclado.Open(&campo), 0);
  EXPECT_FALSE(teclado.isVisible());
  // Constructing the keyboard is enough for FrmTeclado() to return it, even if it never opens.
  EXPECT_EQ(FrmTeclado(), &teclado);
}

TEST_F(TecladoJanela, TypesIntoATextFieldAndEnterClosesIt) {
  TfrmTeclado teclado;
  QWidget janela;
  auto* campo = new QLineEdit(&janela);
  janela.show();
  // Shift holds for one key, so P is a capital and L is not. 219 keeps an acute accent that A
  // turns into á, Shift and 2 give @, Backspace removes the - typed by 109, and 186 gives ç.
  Pressiona(teclado, {"teclaShift", "teclaP", "teclaL", "tecla219", "teclaA", "teclaEspaco", "tecla1", "teclaShift",
                      "tecla2", "tecla109", "teclaBackspace", "tecla186", "teclaEnter"});
  EXPECT_EQ(teclado.Open(campo), TfrmTeclado::kResultadoEnter);
  EXPECT_EQ(campo->text(), QString::fromUtf8("Plá 1@ç"));
}

// Caps Lock puts shift in force for every key, so the ~ key gives its shifted accent ^.
TEST_F(TecladoJanela, CapsLockTypesCapitalsAndSpecialKeysStillWork) {
  TfrmTeclado teclado;
  QWidget janela;
  auto* campo = new QLineEdit(&janela);
  janela.show();
  // C is typed and removed again. The ^ of 222 waits for O and makes Ô; the second Caps Lock ends
  // the capitals, so D gives d.
  Pressiona(teclado, {"teclaCapsLock", "teclaA", "teclaB", "teclaEspaco", "teclaC", "teclaBackspace", "tecla222",
                      "teclaO", "teclaCapsLock", "teclaD", "teclaEnter"});
  EXPECT_EQ(teclado.Open(campo), TfrmTeclado::kResultadoEnter);
  EXPECT_EQ(campo->text(), QString::fromUtf8("AB Ôd"));
}

TEST_F(TecladoJanela, EnterInAMemoTypesALineBreakAndKeepsTheKeyboardOpen) {
  TfrmTeclado teclado;
  QWidget janela;
  janela.resize(600, 400);
  auto* painel = new QWidget(&janela);
  painel->setGeometry(0, 0, 600, 400);
  auto* memo = new QPlainTextEdit(painel);
  memo->setGeometry(10, 10, 300, 100);
  janela.show();
  bool abertoDepoisDoEnter = false;
  Pressiona(teclado, {"teclaA", "teclaEnter", "teclaB"}, [&] {
    // Read before reject(), which has to close the keyboard here because Enter does not.
    abertoDepoisDoEnter = teclado.isVisible();
    teclado.reject();  // the close box
  });
  // Closing without Enter gives 2, which keeps it apart from the 0 of a keyboard that is switched
  // off.
  EXPECT_EQ(teclado.Open(memo, painel), 2);
  EXPECT_TRUE(abertoDepoisDoEnter);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\nb"));
}

TEST_F(TecladoJanela, OpensBelowTheFieldOrAtTheBottomMovingTheParentUp) {
  TfrmTeclado teclado;
  const QSize tela = teclado.screen()->geometry().size();
  // Frameless and at the screen's origin, so positions inside the panel are screen positions too
  // and can be compared with the keyboard's directly.
  QWidget janela(nullptr, Qt::FramelessWindowHint);
  janela.setGeometry(0, 0, tela.width(), tela.height());
  auto* painel = new QWidget(&janela);
  painel->setGeometry(0, 0, tela.width(), tela.height());
  auto* alto = new QPlainTextEdit(painel);
  // Leaves 30 pixels above the field and 30 below, too few for the keyboard on either side.
  alto->setGeometry(40, 30, 200, tela.height() - 60);
  auto* curto = new QLineEdit(painel);
  curto->setGeometry(40, 20, 200, 30);
  janela.show();

  QSize k;
  QPoint posicaoCurto;
  Pressiona(teclado, {}, [&] {
    // The real frame size is kept, because the second placement is worked out from it.
    k = teclado.frameGeometry().size();
    posicaoCurto = teclado.frameGeometry().topLeft();
    teclado.reject();
  });
  teclado.Open(curto);
  // The field ends at 20 + 30 = 50 and the keyboard opens 20 pixels lower, in line with the
  // field's left edge.
  EXPECT_EQ(posicaoCurto, QPoint(40, 70));

  QPoint posicaoAlto;
  Pressiona(teclado, {}, [&] {
    posicaoAlto = teclado.frameGeometry().topLeft();
    teclado.reject();
  });
  teclado.Open(alto, painel);
  const int topo = tela.height() - k.height() - 20;
  EXPECT_EQ(posicaoAlto, QPoint(40, topo));
  // The field's top goes one keyboard height and 20 pixels above the keyboard. The field lies 30
  // pixels down the panel, so the panel's own top is 30 less.
  EXPECT_EQ(painel->pos(), QPoint(0, topo - k.height() - 30 - 20));
}

TEST_F(TecladoJanela, NeverCoversTheFieldOrTheButtonsOfTheScreenItTypesInto) {
  // A screen whose field leaves room for the keyboard below it, where the keyboard would cover the
  // screen's button: its panel moves up and the keyboard docks below it.
  TfrmTeclado teclado;
  const QSize tela = teclado.screen()->geometry().size();
  QWidget janela(nullptr, Qt::FramelessWindowHint);
  janela.setGeometry(0, 0, tela.width(), tela.height());
  auto* painel = new QWidget(&janela);
  painel->setGeometry(50, tela.height() / 2 - 150, 600, 300);
  auto* campo = new QLineEdit(painel);
  campo->setGeometry(20, 20, 300, 40);
  auto* proximo = new QPushButton(QStringLiteral("Próximo"), painel);
  proximo->setGeometry(20, 240, 180, 50);
  janela.show();
  QRect teclas, botao, texto;
  Pressiona(teclado, {}, [&] {
    // Taken while the keyboard is open, after any move of the panel, and in screen coordinates so
    // that the rectangles can be compared.
    teclas = teclado.frameGeometry();
    botao = QRect(proximo->mapToGlobal(QPoint(0, 0)), proximo->size());
    texto = QRect(campo->mapToGlobal(QPoint(0, 0)), campo->size());
    teclado.reject();
  });
  teclado.Open(campo);
  EXPECT_FALSE(teclas.intersects(botao)) << teclas.top() << " " << botao.bottom();
  EXPECT_FALSE(teclas.intersects(texto));
  // Moving the panel must not push part of it out of its window.
  EXPECT_TRUE(janela.rect().contains(painel->geometry()));
}

TEST_F(TecladoJanela, AFieldThatWentAwayReceivesNothing) {
  TfrmTeclado teclado;
  auto* janela = new QWidget;
  auto* campo = new QLineEdit(janela);
  janela->show();
  Pressiona(teclado, {"teclaA"}, [&] {
    // Deletes the field in the middle of typing, which is why the window is on the heap here. The
    // B that follows has no target, and Enter must still close the keyboard.
    delete janela;
    teclado.findChild<QPushButton*>("teclaB")->click();
    teclado.findChild<QPushButton*>("teclaEnter")->click();
  });
  EXPECT_EQ(teclado.Open(campo), TfrmTeclado::kResultadoEnter);
  EXPECT_EQ(teclado.Alvo(), nullptr);
}

TEST_F(TecladoJanela, SizeSettersKeepTheShape) {
  TfrmTeclado teclado;
  teclado.SetHeight(201);
  // 201 x 2.5 is 502.5, which becomes 502; the other way, 1000 / 2.5 is 400.
  EXPECT_EQ(teclado.size(), QSize(502, 201));
  teclado.SetWidth(1000);
  EXPECT_EQ(teclado.size(), QSize(1000, 400));
  // The keys scale with the window.
  const QPushButton* enter = teclado.findChild<QPushButton*>("teclaEnter");
  // Enter is 103 high in the key table, so more than 150 shows that it grew with the window.
  EXPECT_GT(enter->height(), 150);
}

}  // namespace
