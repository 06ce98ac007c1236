/*
 * Drives two modal dialogs, the choice of visible parameter panels and the engine speed factor, by
 * finding their widgets by object name and sending them real clicks. The fixture writes a
 * three-parameter ini file and builds a panel list on it; the tests then compare ticks, panel
 * visibility and the file after confirming. Because exec and ShowForm block, an action is queued
 * with QuandoAbrir before the call, runs inside the dialog's own event loop and has to close the
 * dialog. The dialog refers to the fixture's unique_ptr itself, so a test can replace the list
 * between two openings.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ini/ini_file.h"
#include "panels/frm_conf_params.h"
#include "panels/frm_set_fator_rpm.h"
#include "fotografia.h"
#include "qt_app.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::ui;
using fumetra::domain::TTipoTeste;
using fumetra::testing::Fotografa;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// Acts on the modal dialog as soon as it shows, like an operator would; bounded by the caller's
// exec, which the action ends.
void QuandoAbrir(std::function<void(QWidget&)> acao) {
  // On the heap because this function returns before the dialog opens; the timer deletes itself
  // once it has acted.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, acao] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stopped before the action runs, since a click can process events and a further tick would
      // act twice. deleteLater keeps the timer, and with it this lambda, alive until the action is
      // over.
      timer->stop();
      timer->deleteLater();
      acao(*modal);
    }
  });
  // Ticks that find no modal dialog do nothing, so the action waits for as long as the dialog
  // takes to show.
  timer->start(5);
}

// The assertion leaves just this helper, not the calling action, and its message names the button
// that was not found.
void Clica(QWidget& janela, const char* nome) {
  auto* botao = janela.findChild<QPushButton*>(QString::fromLatin1(nome));
  ASSERT_NE(botao, nullptr) << nome;
  QTest::mouseClick(botao, Qt::LeftButton);
}

class DialogosParams : public fumetra::testing::TesteComJanelas {
 protected:
  void SetUp() override {
    area.setObjectName("pnlParams");
    // The first two parameters have no Visible key and count as visible, the third is hidden by
    // Visible=0, so the dialog starts with the ticks true, true, false.
    WriteText(dir / "p.ini",
              "[geral]\r\nqtd=3\r\n[Param1]\r\nNome=vHC\r\nCompleto=1\r\nDescricaoPT=HC (ppm)\r\nFormato=0\r\n"
              "[Param2]\r\nNome=vCO\r\nCompleto=1\r\nDescricaoPT=CO (%)\r\n"
              "[Param3]\r\nNome=vO2\r\nCompleto=1\r\nVisible=0\r\nDescricaoPT=O2 (%)\r\n");
    params = std::make_unique<TListaParams>(dir / "p.ini", "PT", TTipoTeste::Continuo, &area);
    // Counts the requests for a full view. Tests also ask whether a panel's handler is set at all,
    // which tells whether the full view is available.
    params->SetOnFull([this](TfrmParam&) { ++cheios; });
  }
  std::vector<bool> Ticks(QListWidget& lista) const {
    std::vector<bool> ticks;
    for (int i = 0; i < lista.count(); ++i) ticks.push_back(lista.item(i)->checkState() == Qt::Checked);
    return ticks;
  }
  // A touch in the middle of a row, away from its tick box.
  static void TocaLinha(QListWidget& lista, int linha) {
    const QRect retangulo = lista.visualItemRect(lista.item(linha));
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, QPoint(retangulo.center().x() + 100, retangulo.center().y()));
  }

  TempDir dir;
  QWidget area;
  // Declared after the folder and the area, so the list is destroyed while its parent widget and
  // its file still exist.
  std::unique_ptr<TListaParams> params;
  int cheios = 0;
};

TEST_F(DialogosParams, RowsFollowThePanelsAndATouchAnywhereOnARowTogglesItOnce) {
  TfrmConfParams dialogo(nullptr, params);
  QListWidget& lista = dialogo.ckbParams();
  ASSERT_EQ(lista.count(), 3);
  EXPECT_EQ(lista.item(0)->text(), "HC (ppm)");
  EXPECT_EQ(Ticks(lista), (std::vector<bool>{true, true, false}));
  // Three rows share the height of the list, so each one is a third of it.
  EXPECT_EQ(lista.item(1)->sizeHint().height(), lista.height() / 3);

  dialogo.resize(1024, 700);
  dialogo.show();
  EXPECT_EQ(lista.selectedItems().size(), 0);
  Fotografa(dialogo, "frm_conf_params");
  // A touch beside the box has to toggle the row, while one on the box is already handled by the
  // item itself; if both paths acted, the tick would flip twice and look unchanged.
  TocaLinha(lista, 0);
  EXPECT_EQ(Ticks(lista), (std::vector<bool>{false, true, false}));
  // On the tick box itself the box toggles by itself, once.
  const QRect linha2 = lista.visualItemRect(lista.item(2));
  QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, QPoint(linha2.left() + 12, linha2.center().y()));
  EXPECT_EQ(Ticks(lista), (std::vector<bool>{false, true, true}));

  // While the dialog is open a touch on a panel title does nothing.
  params->Lista(1)->OnFull() ? params->Lista(1)->OnFull()(*params->Lista(1)) : void();
  // The handler may be empty while the dialog is open, hence the conditional call; in either case
  // the count must stay at zero.
  EXPECT_EQ(cheios, 0);

  Clica(dialogo, "adbConfirma");
  EXPECT_EQ(dialogo.result(), 1);
  EXPECT_FALSE(params->Visibled(0));
  EXPECT_TRUE(params->Visibled(2));
  // Read back after confirming: the ticks false, true, true become Visible 0 for the first
  // parameter and 1 for the third, and a key the dialog does not edit, Formato, keeps its value.
  const fumetra::ini::IniFile ini(dir / "p.ini");
  EXPECT_EQ(ini.ReadString("Param1", "Visible", ""), "0");
  EXPECT_EQ(ini.ReadString("Param3", "Visible", ""), "1");
  EXPECT_EQ(ini.ReadString("Param1", "Formato", ""), "0");
  ASSERT_TRUE(params->Lista(1)->OnFull());
  params->Lista(1)->OnFull()(*params->Lista(1));
  EXPECT_EQ(cheios, 1);
}

TEST_F(DialogosParams, ConfirmingUnchangedRewritesTheSameChoiceAndUntickingAllEmptiesTheArea) {
  TfrmConfParams dialogo(nullptr, params);
  QuandoAbrir([](QWidget& janela) { Clica(janela, "adbConfirma"); });
  EXPECT_EQ(dialogo.exec(), 1);
  const fumetra::ini::IniFile ini(dir / "p.ini");
  // The file had no Visible key here, so confirming writes the choice out even where nothing was
  // changed.
  EXPECT_EQ(ini.ReadString("Param1", "Visible", ""), "1");
  EXPECT_EQ(ini.ReadString("Param3", "Visible", ""), "0");
  EXPECT_EQ(ini.ReadInteger("geral", "qtd", 0), 3);

  QuandoAbrir([this](QWidget& janela) {
    auto& lista = *janela.findChild<QListWidget*>("ckbParams");
    for (int i = 0; i < lista.count(); ++i) lista.item(i)->setCheckState(Qt::Unchecked);
    Clica(janela, "adbConfirma");
  });
  EXPECT_EQ(dialogo.exec(), 1);
  EXPECT_EQ(params->VisibleCount(), 0);
  EXPECT_TRUE(area.findChildren<TParam*>().isEmpty());
}

TEST_F(DialogosParams, ClosedOtherwiseStillGivesTheFullViewBackAndAReplacedListIsUsed) {
  TfrmConfParams dialogo(nullptr, params);
  // Leaves without confirming; the full view handlers have to come back on this path too.
  QuandoAbrir([](QWidget& janela) { static_cast<QDialog&>(janela).reject(); });
  dialogo.exec();
  ASSERT_TRUE(params->Lista(0)->OnFull());

  // The test window rebuilt its list for the plug-in's test: the dialog shows the new one.
  params = std::make_unique<TListaParams>(dir / "p.ini", "PT", TTipoTeste::Oficial, &area);
  QuandoAbrir([](QWidget& janela) {
    EXPECT_EQ(janela.findChild<QListWidget*>("ckbParams")->count(), 3);
    Clica(janela, "adbConfirma");
  });
  EXPECT_EQ(dialogo.exec(), 1);

  // With no list behind the pointer the dialog shows no rows, and confirming still ends it with 1.
  std::unique_ptr<TListaParams> nenhuma;
  TfrmConfParams vazio(nullptr, nenhuma);
  EXPECT_EQ(vazio.ckbParams().count(), 0);
  QuandoAbrir([](QWidget& janela) { Clica(janela, "adbConfirma"); });
  EXPECT_EQ(vazio.exec(), 1);
}

TEST_F(DialogosParams, EngineSpeedFactorStepsBetweenOneAndEight) {
  TfrmSetFatorRpm dialogo(nullptr);
  // ShowForm takes the factor as its start value and writes the new one back on return. From 7,
  // three steps up stop at 8.
  double fator = 7;
  QuandoAbrir([](QWidget& janela) {
    Fotografa(janela, "frm_set_fator_rpm");
    EXPECT_EQ(janela.findChild<QLabel*>("lblFatorRpm")->text(), "7");
    for (int i = 0; i < 3; ++i) Clica(janela, "adbOpcao02_02");
    EXPECT_EQ(janela.findChild<QLabel*>("lblFatorRpm")->text(), "8");
    Clica(janela, "advRetornar");
  });
  EXPECT_EQ(dialogo.ShowForm(fator), 1);
  EXPECT_EQ(fator, 8);

  // At the lower end a step down leaves 1, and the following step up gives 2.
  fator = 1;
  QuandoAbrir([](QWidget& janela) {
    Clica(janela, "adbOpcao02_01");
    EXPECT_EQ(janela.findChild<QLabel*>("lblFatorRpm")->text(), "1");
    Clica(janela, "adbOpcao02_02");
    Clica(janela, "advRetornar");
  });
  EXPECT_EQ(dialogo.ShowForm(fator), 1);
  EXPECT_EQ(fator, 2);

  // Cancel after three steps up keeps the old factor.
  QuandoAbrir([](QWidget& janela) {
    for (int i = 0; i < 3; ++i) Clica(janela, "adbOpcao02_02");
    Clica(janela, "AdvSmoothButton2");
  });
  EXPECT_EQ(dialogo.ShowForm(fator), 2);
  EXPECT_EQ(fator, 2);
}

// Both dialogs are built before the language changes, so the captions must be replaced on existing
// widgets and not just chosen at construction.
TEST_F(DialogosParams, CaptionsFollowTheLanguage) {
  TfrmSetFatorRpm fator(nullptr);
  TfrmConfParams escolha(nullptr, params);
  auto& dispatcher = fumetra::services::Dispatcher();
  dispatcher.SetIdioma("English");
  EXPECT_EQ(escolha.findChild<QPushButton*>("adbConfirma")->text(), "&Confirm");
  EXPECT_EQ(fator.pnlControle().Caption(), "RPM Factor");
  EXPECT_EQ(fator.findChild<QPushButton*>("AdvSmoothButton2")->text(), "&Cancel");
  dispatcher.SetIdioma("Español");
  EXPECT_EQ(escolha.pnlControle().Caption(), "Parámetros Visualizados");
  dispatcher.SetIdioma("Português");
  EXPECT_EQ(escolha.pnlControle().Caption(), "Parâmetros Exibidos");
}

}  // namespace
