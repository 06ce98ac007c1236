/*
 * Fires the equipment objects' event members by hand and checks how the progress windows answer:
 * when they show, which caption and count they hold, whether Cancel is on offer and what closes
 * them. A test builds the equipment, then the window, and joins them with InstalaEventos before it
 * fires an event. The configured equipment is process-wide state, so tests that depend on it set
 * it first and the fixture's TearDown puts eqNil back. Where an event asks a question in a modal
 * dialog, a timer-driven helper must exist beforehand, because the event returns only after the
 * answer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "config/conf_geral.h"
#include "k7/equipamento_k7.h"
#include "layout/layout.h"
#include "messages/language_form.h"
#include "opacimetro/opacimetro.h"
#include "progress/frm_buscando_equip.h"
#include "progress/frm_msg_aguarde.h"
#include "progress/frm_msg_oficial.h"
#include "progress/frm_on_count.h"
#include "qt_app.h"
#include "support/fake_runtime.h"

namespace {

using namespace fumetra::ui;
using fumetra::domain::TEquipamento;
using fumetra::domain::TModoCount;
using fumetra::services::TfrmIdioma;

// Answers the next message dialog with its OK button and remembers its text.
class OperadorOk {
 public:
  OperadorOk() {
    // Runs inside the dialog's own event loop, while the call under test is still blocked. The
    // connection ends with the timer, which is a member, so the captured this cannot outlive the
    // object.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        // Stopped before the click, because the click may run further events and another tick
        // would count a second answer. One object therefore answers one dialog.
        timer_.stop();
        ++respostas_;
        if (auto* ok = dialogo->findChild<QPushButton*>(QStringLiteral("btnOK"))) ok->click();
      }
    });
    // Ticks repeat until a modal dialog appears, so the helper can be created before the call that
    // opens it.
    timer_.start(5);
  }
  int Respostas() const { return respostas_; }

 private:
  QTimer timer_;
  int respostas_ = 0;
};

class Progresso : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fumetra::testing::GaranteAplicacaoQt();
    fumetra::testing::InstalacaoDeTeste();
  }
  void SetUp() override {
    // Msg() reads through TfrmIdioma::Atual(), so the catalogue object is made before the test
    // body and kept until the fixture goes.
    idioma_ = std::make_unique<TfrmIdioma>(fumetra::testing::InstalacaoDeTeste());
    // The work area begins 66 pixels down; the warm-up test expects the count window to fill
    // exactly this rectangle.
    SetRetanguloTrabalho(QRect(0, 66, 800, 480));
  }
  // The configuration outlives the test; without this a later test would start with the equipment
  // chosen by the one before.
  void TearDown() override { fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqNil); }
  static QString Msg(const char* chave) { return QString::fromStdString(TfrmIdioma::Atual()->GetMsg(chave)); }

  std::unique_ptr<TfrmIdioma> idioma_;
};

TEST_F(Progresso, WarmUpShowsTheTitleCountsAndClosesAtTheEnd) {
  fumetra::services::k7::TEquipamentoK7 k7({});
  fumetra::services::opacimetro::TOpacimetro opa(0, {});
  TfrmOnCount janela;
  // The equipment is declared before the window, so the window is destroyed first and never
  // outlives the objects it was installed on.
  janela.InstalaEventos(k7, opa);
  EXPECT_EQ(janela.edtCount().text(), "00:00:00");

  fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqK7);
  k7.OnAquecimento(true);
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(janela.geometry(), QRect(0, 66, 800, 480));
  // Guards the next comparison: an empty catalogue text would match an empty caption.
  EXPECT_FALSE(Msg("titAquecimento").isEmpty());
  EXPECT_EQ(janela.pnlControle().Caption(), Msg("titAquecimento"));
  // isVisibleTo looks at the button's own state below the window, whether or not the window itself
  // is on screen.
  EXPECT_TRUE(janela.btnCancel().isVisibleTo(&janela));

  // 61500 ms is 61.5 s and shows as 00:01:02: the half second goes up, where cutting it off would
  // give 00:01:01.
  k7.OnCount(61500, TModoCount::mdTimeMile);
  EXPECT_EQ(janela.edtCount().text(), "00:01:02");
  k7.OnCount(45, TModoCount::mdPorcent);
  EXPECT_EQ(janela.edtCount().text(), "45%");

  // The end of the routine only adjusts Cancel; the end of the count closes the window.
  k7.OnAquecimento(false);
  EXPECT_TRUE(janela.isVisible());
  k7.OnEndCount();
  EXPECT_FALSE(janela.isVisible());
  // The end of the count leaves the field blank, not at the 00:00:00 of a newly built window.
  EXPECT_EQ(janela.edtCount().text(), "");
}

TEST_F(Progresso, CancelFollowsTheConfiguredInstrument) {
  fumetra::services::k7::TEquipamentoK7 k7({});
  fumetra::services::opacimetro::TOpacimetro opa(0, {});
  TfrmOnCount janela;
  janela.InstalaEventos(k7, opa);
  int interrompidosK7 = 0;
  int interrompidosOpa = 0;
  // Both instruments get a counter, so a click is seen to reach the configured one and to leave
  // the other alone.
  k7.OnInterrompido = [&] { ++interrompidosK7; };
  opa.OnInterrompido = [&] { ++interrompidosOpa; };

  fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqOpacimetro);
  // The same event has opposite effects by instrument: the opacimeter's warm-up takes Cancel away
  // and its end gives it back, while the K7's warm-up offers Cancel.
  opa.OnAquecimento(true);
  EXPECT_FALSE(janela.btnCancel().isVisibleTo(&janela));
  opa.OnAquecimento(false);
  EXPECT_TRUE(janela.btnCancel().isVisibleTo(&janela));
  janela.btnCancel().click();
  EXPECT_EQ(interrompidosOpa, 1);
  EXPECT_EQ(interrompidosK7, 0);

  opa.OnStatusCalibracao(true);
  EXPECT_EQ(janela.pnlControle().Caption(), Msg("titCalibracao"));
  EXPECT_FALSE(janela.btnCancel().isVisibleTo(&janela));
  opa.OnEndCount();
  EXPECT_FALSE(janela.isVisible());

  // The equipment changes after InstalaEventos and the same window follows it, so the choice has
  // to be looked up when it is needed and not once at installation.
  fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqK7);
  k7.OnCalibracao(true);  // a gas calibration cannot be cancelled
  EXPECT_FALSE(janela.btnCancel().isVisibleTo(&janela));
  // A routine may start without the end of the one before: the purge replaces the caption, and by
  // the warm-up the Cancel hidden for calibration is on offer again.
  k7.OnPurga(true);
  EXPECT_EQ(janela.pnlControle().Caption(), Msg("titPurga"));
  k7.OnAquecimento(true);
  EXPECT_TRUE(janela.btnCancel().isVisibleTo(&janela));
  janela.btnCancel().click();
  EXPECT_EQ(interrompidosK7, 1);
  EXPECT_EQ(interrompidosOpa, 1);
}

TEST_F(Progresso, AutoZeroAndLeakTestAskTheOperatorFirst) {
  fumetra::services::k7::TEquipamentoK7 k7({});
  fumetra::services::opacimetro::TOpacimetro opa(0, {});
  TfrmOnCount janela;
  janela.InstalaEventos(k7, opa);
  fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqK7);
  {
    // The block bounds the helper's life: it must exist before the event and its timer must be
    // gone afterwards. The leak test needs a new one, since each answers once.
    OperadorOk operador;
    k7.OnAutoZero(true);
    EXPECT_EQ(operador.Respostas(), 1);
  }
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(janela.pnlControle().Caption(), Msg("titAutoZero"));
  k7.OnEndCount();

  // With 0 the handler returns false and shows nothing. It must not ask either, as no helper is
  // alive here to answer.
  EXPECT_FALSE(k7.OnEstanqueidade(0));
  EXPECT_FALSE(janela.isVisible());
  {
    OperadorOk operador;
    EXPECT_TRUE(k7.OnEstanqueidade(30000));
    EXPECT_EQ(operador.Respostas(), 1);
  }
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(janela.pnlControle().Caption(), Msg("titEstanqueidade"));
}

// Escape and the window's close would hide the count (and its Cancel) while the routine goes on:
// only the routine closes a progress window.
TEST_F(Progresso, EscapeAndCloseLeaveAProgressWindowUntilItsRoutineEnds) {
  fumetra::services::k7::TEquipamentoK7 k7({});
  fumetra::services::opacimetro::TOpacimetro opa(0, {});
  fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqK7);
  TfrmOnCount contagem;
  contagem.InstalaEventos(k7, opa);
  TfrmMsgAguarde aguarde;
  aguarde.InstalaEventos(k7);
  TfrmBuscandoEquip busca;
  // Each row pairs a window with the calls that open it and end its routine, so one loop can put
  // the same Escape and close checks to all of them through their common base.
  const struct {
    TJanelaProgresso* janela;
    std::function<void()> inicio, fim;
  } casos[] = {
      {&contagem, [&] { k7.OnAquecimento(true), k7.OnCount(61500, TModoCount::mdTimeMile); }, [&] { k7.OnEndCount(); }},
      {&aguarde, [&] { k7.OnMsgAguarde("O2: 20,9 %"); }, [&] { k7.OnMsgAguarde(""); }},
      {&busca, [&] { busca.SetProgress(40); }, [&] { busca.Fecha(); }},
  };
  for (const auto& c : casos) {
    c.inicio();
    // ASSERT, because the checks below mean nothing for a window that did not open. The object
    // name tells which row failed.
    ASSERT_TRUE(c.janela->isVisible()) << c.janela->objectName().toStdString();
    QTest::keyClick(c.janela, Qt::Key_Escape);
    EXPECT_TRUE(c.janela->isVisible()) << c.janela->objectName().toStdString();
    // close() returns false when the widget refuses its close event, so this checks the refusal
    // and the next line its effect.
    EXPECT_FALSE(c.janela->close()) << c.janela->objectName().toStdString();
    EXPECT_TRUE(c.janela->isVisible()) << c.janela->objectName().toStdString();
    // Only this window holds a time to compare: the refused close must not have cleared the count
    // given at the start.
    if (c.janela == &contagem) {
      EXPECT_EQ(contagem.edtCount().text(), "00:01:02");
    }
    c.fim();
    EXPECT_FALSE(c.janela->isVisible()) << c.janela->objectName().toStdString();
  }
  EXPECT_EQ(contagem.edtCount().text(), "");
}

TEST_F(Progresso, PleaseWaitShowsCatalogueTextsOrTheTextItselfAndClosesOnEmpty) {
  fumetra::services::k7::TEquipamentoK7 k7({});
  TfrmMsgAguarde janela;
  janela.InstalaEventos(k7);
  EXPECT_EQ(janela.edtCount().text(), "-- -- --");
  EXPECT_EQ(janela.palette().color(QPalette::Window), QColor(47, 47, 47));

  // The argument may be a catalogue key or plain text: this key is replaced by its message, while
  // the O2 reading below is no key and shows as it stands.
  k7.OnMsgAguarde("titCalibracao");
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(janela.edtCount().text(), Msg("titCalibracao"));
  k7.OnMsgAguarde("O2: 20,9 %");
  EXPECT_EQ(janela.edtCount().text(), "O2: 20,9 %");
  EXPECT_TRUE(janela.isVisible());
  k7.OnMsgAguarde("");
  EXPECT_FALSE(janela.isVisible());
}

TEST_F(Progresso, SearchWindowHoldsAFullBarForASecond) {
  fumetra::testing::FakeRuntime relogio;
  TfrmBuscandoEquip janela;
  EXPECT_EQ(janela.pgbBusca().value(), 10);
  // The fake clock moves only when something waits on it. It still reads inicio after 40 and
  // exactly 1000 ms more after 100, so the hold is measured whatever the speed of the machine.
  const uint64_t inicio = relogio.TickMs();
  janela.SetProgress(40);
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(janela.pgbBusca().value(), 40);
  EXPECT_EQ(relogio.TickMs(), inicio);
  janela.SetProgress(100);
  EXPECT_EQ(janela.pgbBusca().value(), 100);
  EXPECT_EQ(relogio.TickMs(), inicio + 1000);
}

TEST_F(Progresso, BannerCounterInWholeSecondsOrHidden) {
  QWidget janelaTeste;
  janelaTeste.resize(800, 600);
  auto* banner = new TfrmMsgOficial(&janelaTeste);
  banner->setGeometry(0, 0, 640, 90);
  // isVisible() is true only when the ancestors are visible too, so the parent is shown first. The
  // banner is then hidden, to prove that SetMsg itself brings it up.
  janelaTeste.show();
  banner->hide();

  // A count of -1 means no counter: the text shows and the counter's panel stays hidden.
  banner->SetMsg("Acelere", 251, -1);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_FALSE(banner->pnlContador().isVisible());
  EXPECT_EQ(banner->lblMsg().text(), "Acelere");
  // 1999 ms shows as 1: the fraction is dropped here, unlike in the count window, which takes 61.5
  // s up to 62.
  banner->SetMsg("Mantenha", 0, 1999);
  EXPECT_TRUE(banner->pnlContador().isVisible());
  EXPECT_EQ(banner->lblContador().text(), "1");
  EXPECT_EQ(banner->lblMsg().text(), "Mantenha");
  EXPECT_EQ(banner->lblMsg().font().pointSize(), 20);
  // The colour the plug-in sends changes nothing.
  EXPECT_EQ(banner->palette().color(QPalette::Window), QColor(Qt::white));
}

}  // namespace

namespace {

// The count-down window shows while another window (the test window) runs modally: its Cancel
// must still take the operator's touch.
TEST_F(Progresso, CancelWorksWhileAnotherWindowIsModal) {
  fumetra::services::k7::TEquipamentoK7 k7({});
  fumetra::services::opacimetro::TOpacimetro opa(0, {});
  TfrmOnCount janela;
  janela.InstalaEventos(k7, opa);
  int interrompidos = 0;
  k7.OnInterrompido = [&] { ++interrompidos; };
  fumetra::config::TConfGeral::GI().SetEquipamento(TEquipamento::eqK7);

  QDialog janelaTeste;
  janelaTeste.resize(400, 300);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), &janelaTeste);
  fechar->setGeometry(10, 240, 120, 50);
  int fechamentos = 0;
  QObject::connect(fechar, &QPushButton::clicked, [&] { ++fechamentos; });
  // exec() blocks, so the steps are queued to run in its event loop, when the dialog is already
  // modal and the count window opens beside it.
  QTimer::singleShot(0, &janelaTeste, [&] {
    k7.OnAquecimento(true);
    // Handles what the show left pending before clicks are sent to the native windows.
    QApplication::processEvents();
    // Through the window system, where a window blocked by a modal one drops the click.
    const QPoint centro = janela.btnCancel().mapTo(&janela, janela.btnCancel().rect().center());
    QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, centro);
    // The modal window's own controls stay usable meanwhile (its Close stops the routine).
    QTest::mouseClick(janelaTeste.windowHandle(), Qt::LeftButton, {}, fechar->geometry().center());
    // Closes the count before the dialog is accepted, so neither window is left open when exec()
    // returns.
    k7.OnEndCount();
    janelaTeste.accept();
  });
  // Keeps a failure from hanging the run: if the steps above do not reach accept(), the dialog is
  // rejected after 5 s and the Accepted check fails.
  QTimer::singleShot(5000, &janelaTeste, [&] { janelaTeste.reject(); });
  EXPECT_EQ(janelaTeste.exec(), QDialog::Accepted);
  EXPECT_EQ(interrompidos, 1);
  EXPECT_EQ(fechamentos, 1);
}

TEST_F(Progresso, PleaseWaitShowsAnInstructionOfTwoLinesWhole) {
  fumetra::services::k7::TEquipamentoK7 k7({});
  TfrmMsgAguarde janela;
  janela.InstalaEventos(k7);
  k7.OnMsgAguarde("msgConecteGarrafa");  // two lines in the catalogue
  QLabel& texto = janela.edtCount();
  // The catalogue parts the lines with a carriage return and the label with a newline, so the
  // expected text is converted before it is compared.
  EXPECT_EQ(texto.text(), Msg("msgConecteGarrafa").replace(QLatin1Char('\r'), QLatin1Char('\n')));
  EXPECT_TRUE(texto.text().contains(QLatin1Char('\n')));
  // The height the text needs at the label's width must fit in the label; otherwise the second
  // line would be cut.
  EXPECT_LE(texto.heightForWidth(texto.contentsRect().width()), texto.height());
  k7.OnMsgAguarde("");
}

}  // namespace
