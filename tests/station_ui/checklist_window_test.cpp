// The inspection checklist window driven headless by object name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>

#include "checklist/frm_pre_insp.h"
#include "ini/ini_file.h"
#include "layout/layout.h"
#include "messages/translator.h"
#include "operador_modal.h"
#include "qt_app.h"
#include "support/temp_tree.h"
#include "widgets/smooth_button.h"

namespace {

using namespace fumetra::ui;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// Long enough to be cut in the list; used as the Portuguese caption of item 3.
const std::string kLongo =
    "Componente do sistema de controle de emissões ausente, desconectado ou visivelmente danificado em qualquer ponto";

// Builds one form with five items in two languages. The section_resp value becomes the section
// name of the answer file, here [insp]. Item 3 has the long text in Portuguese, but plain "Defect
// 3" in English.
std::string Checklist() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><checklist><form><section_resp>insp</section_resp>"
                    "<caption_PT>Inspeção visual</caption_PT><caption_EN>Visual inspection</caption_EN><itens>";
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    const std::string pt = k == 3 ? kLongo : "Defeito " + n;
    xml += "<item_" + n + "><caption_PT>" + pt + "</caption_PT><caption_EN>Defect " + n + "</caption_EN></item_" + n + ">";
  }
  return xml + "</itens></form></checklist>";
}

// Acts on the checklist once it shows.
class OperadorDaInspecao : public fumetra::testing::OperadorModal<TfrmPreInsp> {
 public:
  // The finder gives null until the checklist is the active modal window, and then `age` acts on
  // it. Create the object before the call that shows the checklist, since that call returns after
  // the window closes.
  explicit OperadorDaInspecao(std::function<void(TfrmPreInsp&)> age)
      : OperadorModal([] { return qobject_cast<TfrmPreInsp*>(QApplication::activeModalWidget()); }, std::move(age)) {}
};

QTableWidget& Grade(TfrmPreInsp& janela) { return *janela.findChild<QTableWidget*>("stgItens"); }

// Clicks the viewport, because visualRect gives positions relative to it and not to the whole
// table.
void ClicaLinha(TfrmPreInsp& janela, int linha) {
  QTableWidget& grade = Grade(janela);
  QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(grade.model()->index(linha, 0)).center());
}

void Clica(TfrmPreInsp& janela, const char* nome) {
  QTest::mouseClick(janela.findChild<QPushButton*>(nome), Qt::LeftButton);
}

bool Marcado(TfrmPreInsp& janela) { return janela.findChild<QPushButton*>("advSelecionar")->property("marcado").toBool(); }

class JanelaChecklist : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fumetra::testing::GaranteAplicacaoQt();
    fumetra::testing::InstalacaoDeTeste();
    // The work area is shared by the process; a test that changes it puts this value back.
    SetRetanguloTrabalho(QRect(0, 60, 1024, 640));
  }
  void SetUp() override { WriteText(dir_ / "insp.xml", Checklist()); }
  // The language is shared too, so the test that switches to English must not pass it on.
  void TearDown() override { fumetra::services::Dispatcher().SetIdioma("Português"); }
  TempDir dir_;
};

TEST_F(JanelaChecklist, TickedItemsWrittenInListOrderOnNext) {
  OperadorDaInspecao operador([](TfrmPreInsp& janela) {
    EXPECT_EQ(Grade(janela).currentRow(), 0);
    ClicaLinha(janela, 1);
    Clica(janela, "advSelecionar");
    ClicaLinha(janela, 4);
    Clica(janela, "advSelecionar");
    ClicaLinha(janela, 2);
    Clica(janela, "advSelecionar");
    Clica(janela, "advSelecionar");  // ticked and unticked again
    Clica(janela, "adbProximo");
  });
  EXPECT_EQ(ExecutaChecklist(nullptr, dir_ / "insp.xml", dir_ / "resp.ini"), 1u);
  // Answers are numbered by their place among the ticked items, not by their place in the list:
  // rows 1 and 4 become Item_1 and Item_2. Row 2 was ticked twice and leaves nothing.
  EXPECT_EQ(ReadText(dir_ / "resp.ini"), "[insp]\r\nItem_1=Defeito 2\r\nItem_2=Defeito 5\r\n");
}

TEST_F(JanelaChecklist, LongTextCutInTheListWholeInTheMemoAndTheTickFollowsTheRow) {
  OperadorDaInspecao operador([](TfrmPreInsp& janela) {
    QTableWidget& grade = Grade(janela);
    const QString cortado = grade.item(2, 0)->text();
    EXPECT_TRUE(cortado.endsWith(" ...")) << cortado.toStdString();
    ClicaLinha(janela, 2);
    EXPECT_EQ(janela.findChild<QPlainTextEdit*>("memDesc")->toPlainText().toStdString(), kLongo);
    Clica(janela, "advSelecionar");
    EXPECT_TRUE(Marcado(janela));
    ClicaLinha(janela, 0);
    // The button shows the state of the current row, so it goes off on row 0 and on again when row
    // 2 comes back, which proves that the tick was stored with the row.
    EXPECT_FALSE(Marcado(janela));
    ClicaLinha(janela, 2);
    EXPECT_TRUE(Marcado(janela));
    janela.resize(janela.width() + 300, janela.height());  // a wider list shows more of the text
    EXPECT_GT(grade.item(2, 0)->text().size(), cortado.size());
    Clica(janela, "adbCancelar");
  });
  TfrmPreInsp janela;
  // A narrower work area for this run, so that the long caption does not fit in the list; it is
  // set back below for the later tests.
  SetRetanguloTrabalho(QRect(0, 60, 600, 640));
  EXPECT_EQ(janela.CarregaInsp(dir_ / "insp.xml", dir_ / "resp.ini"), 2u);
  SetRetanguloTrabalho(QRect(0, 60, 1024, 640));
}

TEST_F(JanelaChecklist, CancelLeavesAnEarlierAnswerAndEnglishCaptions) {
  // Written beforehand, so that the comparison at the end can show that Cancel left the file as it
  // was, even with an item ticked.
  WriteText(dir_ / "resp.ini", "[insp]\r\nItem_1=antigo\r\n");
  fumetra::services::Dispatcher().SetIdioma("English");
  OperadorDaInspecao operador([](TfrmPreInsp& janela) {
    EXPECT_EQ(janela.pnlControle().Caption(), "Visual inspection");
    EXPECT_EQ(janela.findChild<QPushButton*>("adbProximo")->text(), "&Next");
    EXPECT_EQ(Grade(janela).item(0, 0)->text(), "Defect 1");
    Clica(janela, "advSelecionar");
    QTest::keyClick(&janela, Qt::Key_Escape);  // not a way out
    EXPECT_TRUE(janela.isVisible());
    Clica(janela, "adbCancelar");
  });
  TfrmPreInsp janela;
  // Cancel returns 2, where Next returns 1.
  EXPECT_EQ(janela.CarregaInsp(dir_ / "insp.xml", dir_ / "resp.ini"), 2u);
  EXPECT_EQ(ReadText(dir_ / "resp.ini"), "[insp]\r\nItem_1=antigo\r\n");
}

TEST_F(JanelaChecklist, MissingFileRaisesBeforeShowing) {
  TfrmPreInsp janela;
  // The file is read before the window is shown, so a failure reaches the caller as an exception,
  // with no window left open and no answer written.
  EXPECT_THROW(janela.CarregaInsp(dir_ / "nada.xml", dir_ / "resp.ini"), std::runtime_error);
  EXPECT_FALSE(janela.isVisible());
  EXPECT_EQ(ReadText(dir_ / "resp.ini"), "");
}

}  // namespace
