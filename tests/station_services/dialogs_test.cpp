/*
 * Drives real Qt dialogs and checks their titles, texts, buttons, icons and return values. A
 * message call blocks in its own event loop until a button ends it, so each test first creates an
 * Operator, whose timer fires inside that loop, inspects the dialog and presses a button; only
 * then does the call return the value under test. The fixture gives each test its own working
 * folder and puts the folder and the shared language back afterwards. Button captions are shared
 * by the whole process, which makes the order of the tests matter.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "dialogs/custom_except.h"
#include "dialogs/custom_msg.h"
#include "dialogs/exibicao_estacao.h"
#include "dialogs/mostra_mensagem.h"
#include "messages/language_form.h"
#include "messages/station_catalogue.h"
#include "runtime/event_loop_pump.h"
#include "runtime/runtime.h"
#include "support/temp_tree.h"

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using namespace fumetra::ui;
using fumetra::services::CatalogoEstacao;
using fumetra::services::Dispatcher;
using fumetra::services::TTradutor;
using fumetra::testing::TempDir;

// Answers the next modal dialog as soon as it shows, like an operator would.
class Operator {
 public:
  // Must be created before the blocking call it is to answer, since nothing after that call runs
  // while the dialog is open. It polls every 5 ms for an active modal dialog and keeps polling for
  // as long as none shows.
  explicit Operator(std::function<void(QDialog&)> act) : act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        // Stopped before act_ runs: act_ may process events itself, and a timer still running
        // would then enter this handler again. It also keeps an Operator that has done its work
        // from answering the next dialog of the same test.
        timer_.stop();
        acted_ = true;
        act_(*dialog);
      }
    });
    timer_.start(5);
  }
  // Tells whether a dialog was answered at all. Checks inside act_ are silently skipped when no
  // dialog shows, so tests ask this afterwards.
  bool Acted() const { return acted_; }

 private:
  std::function<void(QDialog&)> act_;
  QTimer timer_;
  bool acted_ = false;
};

// The dialog's buttons in reading order (rows top to bottom, left to right).
std::vector<QPushButton*> ButtonsOf(QDialog& dialog) {
  // findChildren follows the object tree, not the screen, so the buttons are sorted by y first and
  // by x within a row.
  auto buttons = dialog.findChildren<QPushButton*>();
  std::vector<QPushButton*> sorted(buttons.begin(), buttons.end());
  std::sort(sorted.begin(), sorted.end(), [](QPushButton* a, QPushButton* b) {
    return std::make_pair(a->y(), a->x()) < std::make_pair(b->y(), b->x());
  });
  return sorted;
}

// Gives null when the dialog has no button of that name, so callers ask only for buttons the case
// should show.
QPushButton* Button(QDialog& dialog, const char* name) { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }
QString LabelText(QDialog& dialog) { return dialog.findChild<QLabel*>(QStringLiteral("lblMsg"))->text(); }

// Messages look for their pictures under the working folder: each test runs in an empty one.
class Dialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A process can hold just one QApplication, so an existing one is used again. Its argc and
    // argv are static because Qt keeps referring to them for as long as the application lives,
    // here until the process ends.
    if (!qApp) {
      static int argc = 1;
      static char name[] = "station_dialogs_tests";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }
  void SetUp() override {
    // The working folder belongs to the whole process, so the old one is kept and put back in
    // TearDown, before work_ is destroyed.
    previous_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(work_.Path()));
  }
  void TearDown() override {
    QDir::setCurrent(previous_);
    // The dispatcher is shared by all tests; without this a test that switches to Spanish would
    // pass that language on to the next.
    Dispatcher().SetIdioma("Português");
  }
  TempDir work_;
  QString previous_;
};

// Runs first: within one run, the first dialog decides the buttons' captions.
TEST_F(Dialogs, FirstMessageDecidesButtonCaptionsLaterSwitchesChangeOnlyTitleAndText) {
  TTradutor tradutor(CatalogoEstacao());
  // The switch comes after the translator was built, so the English title and text show that an
  // existing translator follows the dispatcher.
  Dispatcher().SetIdioma("English");
  Operator english([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Confirmation");
    EXPECT_EQ(LabelText(d), "Are you sure to restore the backup?");
    EXPECT_EQ(Button(d, "btnYes")->text(), "&Yes");
    EXPECT_EQ(Button(d, "btnNo")->text(), "&No");
    Button(d, "btnNo")->click();
  });
  EXPECT_EQ(MostraMensagem("msgRestaurarBackup", "", kMsgConfirmacao, &tradutor, 4), 7u);

  Dispatcher().SetIdioma("Español");
  Operator spanish([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Confirmación"));
    EXPECT_EQ(LabelText(d), QString::fromUtf8("Está seguro que desea restaurar el backup? (2)"));
    EXPECT_EQ(Button(d, "btnYes")->text(), "&Yes");
    Button(d, "btnYes")->click();
  });
  // The second argument is put after the translated text, which is why the label ends in (2).
  // Title and text are Spanish by now, while the button still reads &Yes from the first dialog.
  EXPECT_EQ(MostraMensagem("msgRestaurarBackup", " (2)", kMsgConfirmacao, &tradutor, 4), 6u);
}

// The flags add up three choices: the remainder by 16 picks the button set, multiples of 16 up to
// 64 the icon, and multiples of 256 the default button. So 291 is 3 + 32 + 256: Yes, No and
// Cancel, an icon, and the second button, No, as default.
struct FlagCase {
  uint32_t flags;
  std::vector<QString> buttons;
  bool icon;
  const char* defaultButton;
  const char* press;  // nullptr: press Enter
  uint32_t result;
};

TEST_F(Dialogs, EachFlagCombinationShowsItsButtonsAndIconAndReturnsThePressedButton) {
  const FlagCase cases[] = {
      {0, {"btnOK"}, false, "btnOK", "btnOK", 1},
      {36, {"btnYes", "btnNo"}, true, "btnYes", "btnNo", 7},
      {291, {"btnYes", "btnNo", "btnCancel"}, true, "btnNo", nullptr, 7},
      {2 + 16, {"btnAbort", "btnRetry", "btnIgnore"}, true, "btnAbort", "btnIgnore", 5},
      {2 + 512, {"btnAbort", "btnRetry", "btnIgnore"}, false, "btnIgnore", "btnAbort", 3},
      {1 + 48, {"btnOK", "btnCancel"}, true, "btnOK", "btnCancel", 2},
      {5 + 64, {"btnRetry", "btnCancel"}, true, "btnRetry", nullptr, 4},
      {3 + 768, {"btnYes", "btnNo", "btnCancel"}, false, "btnYes", "btnCancel", 2},  // goes round to the first
      {65536 + 4, {"btnYes", "btnNo"}, false, "btnYes", "btnYes", 6},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.flags);
    Operator op([&c](QDialog& d) {
      std::vector<QString> names;
      for (QPushButton* b : ButtonsOf(d)) names.push_back(b->objectName());
      EXPECT_EQ(names, c.buttons);
      EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("imgMsg")) != nullptr, c.icon);
      EXPECT_TRUE(Button(d, c.defaultButton)->isDefault());
      if (c.press) {
        QTest::mouseClick(Button(d, c.press), Qt::LeftButton);
      } else {
        // Enter goes to the dialog and not to a button, so the result proves which button is the
        // default: 291 gives 7 for No, and 5 + 64 gives 4 for Retry.
        QTest::keyClick(&d, Qt::Key_Return);
      }
    });
    EXPECT_EQ(MostraMensagem("Pergunta?", "", kMsgConfirmacao, nullptr, c.flags), c.result);
    EXPECT_TRUE(op.Acted());
  }
}

TEST_F(Dialogs, EscapeAndCloseDoNothingOnlyButtonsEndTheDialog) {
  Operator op([](QDialog& d) {
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    // Flags 1 show a Cancel button, and even then Escape must not count as pressing it. Events are
    // processed before the visibility check so that a close still waiting in the queue would be
    // noticed.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.close());
    QApplication::processEvents();
    EXPECT_TRUE(d.isVisible());
    Button(d, "btnCancel")->click();
  });
  EXPECT_EQ(MostraMensagem("Continuar?", "", kMsgConfirmacao, nullptr, 1), 2u);
}

TEST_F(Dialogs, FlagsWithoutAButtonSetShowNothingAndGiveZero) {
  // 6 and 7 lie past the last button set, 5. The sum 64 + 16 asks for two icons at once, and 2 *
  // 65536 sets a high bit other than the accepted 65536.
  for (const uint32_t flags : {6u, 7u, 64u + 16u, 2u * 65536u}) {
    // Ends a dialog that shows against expectation, so the test fails instead of blocking.
    Operator op([](QDialog& d) { d.done(1); });
    EXPECT_EQ(MostraMensagem("nada", "", kMsgErro, nullptr, flags), 0u) << flags;
    QApplication::processEvents();
    EXPECT_FALSE(op.Acted()) << flags;
  }
}

TEST_F(Dialogs, TitleTextAndPictureByKind) {
  QDir().mkpath(QStringLiteral("conf/glyph"));
  QImage picture(48, 40, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // The path is relative and lands in this test's own folder, so the other tests find no picture
  // there.
  ASSERT_TRUE(picture.save(QStringLiteral("conf/glyph/info_48.bmp"), "BMP"));

  Operator withPicture([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Informação"));
    EXPECT_EQ(LabelText(d), "primeira frase\nsegunda frase extra");
    auto* image = d.findChild<QLabel*>(QStringLiteral("imgMsg"));
    ASSERT_NE(image, nullptr);
    // The label takes the picture's own 48 by 40 size, not the 32 by 32 of a system icon.
    EXPECT_EQ(image->geometry(), QRect(26, 22, 48, 40));
    Button(d, "btnOK")->click();
  });
  // Leading blanks go, and the sign between the sentences becomes a line break together with the
  // blanks around it. The kind, not the icon flag 16, decides the title and the picture.
  EXPECT_EQ(MostraMensagem("  primeira frase ¤ segunda frase", " extra", kMsgInfo, nullptr, 16), 1u);

  Operator errorWithoutPicture([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Erro");
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("imgMsg")), nullptr);  // no picture, flags 0: no icon
    Button(d, "btnOK")->click();
  });
  EXPECT_EQ(MostraMensagem("Falhou", "", kMsgErro, nullptr, 0), 1u);

  // The info picture is still on disk here, so the smaller icon shows that kind 7 does not pick it
  // up.
  Operator otherKind([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "");  // no active window to lend its caption
    auto* image = d.findChild<QLabel*>(QStringLiteral("imgMsg"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(32, 32));  // the system icon, not the picture
    Button(d, "btnOK")->click();
  });
  EXPECT_EQ(MostraMensagem("Outro", "", 7, nullptr, 64), 1u);
}

TEST_F(Dialogs, ExceptionMessagesAreLookedUpAsKeys) {
  fumetra::services::TfrmIdioma form(work_.Path());
  form.FormCreate("Português");
  Operator key([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Informação"));
    EXPECT_EQ(LabelText(d), QString::fromUtf8("Não foi possível comunicar com o equipamento"));
    EXPECT_EQ(ButtonsOf(d).size(), 1u);
    Button(d, "btnOK")->click();
  });
  // The exception's text serves as the key: 106 has an entry and shows its sentence, while the
  // text of the second exception has none and is shown unchanged.
  MostraExcecao(std::runtime_error("106"));
  EXPECT_TRUE(key.Acted());

  Operator plain([](QDialog& d) {
    EXPECT_EQ(LabelText(d), "Falha inesperada");
    Button(d, "btnOK")->click();
  });
  MostraExcecao(std::runtime_error("Falha inesperada"));
  EXPECT_TRUE(plain.Acted());
}

TEST_F(Dialogs, AWindowCatalogueWithoutTitleKeysTakesTheGeneralTitleInItsLanguage) {
  // Each entry lists its texts in the order Portuguese, English, Spanish.
  const fumetra::services::TCatalogo own{{"strFalhou", {"Falhou", "It failed", "Falló"}}};
  fumetra::services::TTradutor tradutor(own);
  // The language is set on this translator alone, not through the dispatcher, so the English title
  // must follow the translator passed to the call.
  tradutor.SetIdioma("English");
  Operator english([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Error");
    EXPECT_EQ(LabelText(d), "It failed");
    Button(d, "btnOK")->click();
  });
  MostraMensagem("strFalhou", "", kMsgErro, &tradutor, 0);
  EXPECT_TRUE(english.Acted());
}

// The station installs its dialogs for the services at start: a service's confirmation shows the
// station's dialog and gives back the pressed button, its plain box shows the text as it stands.
TEST_F(Dialogs, TheServicesShowTheirMessagesInTheStationsDialogs) {
  InstalaExibicaoEstacao();
  fumetra::services::TExibicaoMensagens* exibicao = fumetra::services::ExibicaoMensagens();
  ASSERT_NE(exibicao, nullptr);
  fumetra::services::TfrmIdioma form(work_.Path());
  form.FormCreate("Português");
  Operator confirmation([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "frmCustomMsg");
    EXPECT_EQ(LabelText(d), QString::fromUtf8("Não foi possível comunicar com o equipamento"));
    Button(d, "btnCancel")->click();
  });
  EXPECT_EQ(exibicao->MostraMensagem("106", "", kMsgConfirmacao, &form.silTradutor(), 1), 2u);
  EXPECT_TRUE(confirmation.Acted());
  Operator box([](QDialog& d) {
    EXPECT_EQ(LabelText(d), "CODE: -99");
    Button(d, "btnOK")->click();
  });
  exibicao->ShowMessage("CODE: -99");
  EXPECT_TRUE(box.Acted());
  // The installed display is global; removing it keeps later tests from reaching the station's
  // dialogs through the services.
  fumetra::services::InstalaExibicaoMensagens(nullptr);
}

TEST_F(Dialogs, RuntimePumpRunsTheEventLoop) {
  InstalaBombaEventos();
  bool ran = false;
  // A timer of 0 ms fires only when events are processed, so the flag stays false unless Pump
  // really runs the Qt loop.
  QTimer::singleShot(0, [&ran] { ran = true; });
  fumetra::runtime::System().Pump();
  fumetra::runtime::System().SetPump(nullptr, nullptr);
  EXPECT_TRUE(ran);
}

}  // namespace
