// The station's own file and print windows headless: places, folders, moving up no further than a
// place's root, a file to open, a name for a file to write (its extension, an existing file, a name
// that cannot be one), and the printer and copies chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>

#include "arquivos/frm_arquivos.h"
#include "qt_app.h"
#include "report/frm_impressao.h"
#include "support/temp_tree.h"

namespace {

using fumetra::testing::TempDir;
using fumetra::testing::WriteText;
using fumetra::ui::TfrmArquivos;
using fumetra::ui::TPedidoArquivo;
namespace stdfs = std::filesystem;

// Throws with the name looked for, so a renamed button fails the test with a clear message instead
// of a null access.
QPushButton& Botao(QWidget& janela, const char* nome) {
  auto* b = janela.findChild<QPushButton*>(QString::fromLatin1(nome));
  if (!b) throw std::runtime_error(nome);
  return *b;
}

// Rows are read from top to bottom, so comparing the result checks the order as well as the
// content.
QStringList Itens(QWidget& janela) {
  QStringList itens;
  auto* lista = janela.findChild<QListWidget*>(QStringLiteral("lsbArquivos"));
  for (int i = 0; i < lista->count(); ++i) itens << lista->item(i)->text();
  return itens;
}

// Imitates a tap on a row. The name must match exactly one row; if it does not, the assertion
// leaves only this helper and the test goes on.
void Toca(QWidget& janela, const QString& item) {
  auto* lista = janela.findChild<QListWidget*>(QStringLiteral("lsbArquivos"));
  const QList<QListWidgetItem*> achados = lista->findItems(item, Qt::MatchExactly);
  ASSERT_EQ(achados.size(), 1) << item.toStdString();
  lista->setCurrentItem(achados.front());
  // Selecting a row from code does not send itemClicked, so the signal is sent by hand.
  emit lista->itemClicked(achados.front());
}

// Answers the next message box with a button, keeping its text.
class RespondeMensagem {
 public:
  // A message box holds up the click that opened it until it is answered, so the answer has to
  // come from a timer that runs inside the box's own event loop. Create the object before that
  // click and keep it alive until the click returns.
  explicit RespondeMensagem(const char* botao) : botao_(botao) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* caixa = QApplication::activeModalWidget();
      // While no box is up, or another modal window is on top, the timer simply tries again at its
      // next tick.
      if (!caixa || caixa->objectName() != QStringLiteral("frmCustomMsg")) return;
      // Stopped first so that one object answers one box. The text is copied before the click,
      // which may do away with the box.
      timer_.stop();
      texto_ = caixa->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
      Botao(*caixa, botao_).click();
    });
    timer_.start(5);
  }
  const QString& Texto() const { return texto_; }

 private:
  // Only the pointer is kept, so the name must outlive the object, as string literals do.
  const char* botao_;
  QTimer timer_;
  QString texto_;
};

// Gives each test its own temporary tree with two places, the station's folder and a pen drive,
// and builds the request the window is opened with.
class JanelaArquivos : public ::testing::Test {
 protected:
  // Widgets need the one application object of the process, so it is made before the first test
  // here and shared by all.
  static void SetUpTestSuite() {
    fumetra::testing::GaranteAplicacaoQt();
    fumetra::testing::InstalacaoDeTeste();
  }
  void SetUp() override {
    raiz_ = dir_ / "estacao";
    pendrive_ = dir_ / "pendrive";
    stdfs::create_directories(raiz_ + "/fotos");
    stdfs::create_directories(pendrive_);
    // leia.txt matches neither list of extensions and must stay out of every listing.
    for (const char* f : {"/b.bmp", "/leia.txt", "/fotos/logo.jpg"}) WriteText(raiz_ + f, "x");
    WriteText(pendrive_ + "/marca.jpg", "x");
  }
  // Saving asks for .pdf and opening for two picture types, so the same folder lists different
  // files in each mode. The order of the places sets the numbers of their buttons: the pen drive
  // answers to adbLocal2.
  TPedidoArquivo Pedido(TPedidoArquivo::TModo modo) const {
    TPedidoArquivo p;
    p.modo = modo;
    p.titulo = QStringLiteral("Arquivos");
    p.extensoes = modo == TPedidoArquivo::TModo::Salvar ? std::vector<std::string>{".pdf"}
                                                        : std::vector<std::string>{".bmp", ".jpg"};
    p.locais = {{"Estação", raiz_}, {"PENDRIVE", pendrive_}};
    return p;
  }

  TempDir dir_;
  std::string raiz_, pendrive_;
};

TEST_F(JanelaArquivos, OpensAPictureFromAFolderOfAPlaceAndNeverGoesAboveItsRoot) {
  TfrmArquivos janela(nullptr, Pedido(TPedidoArquivo::TModo::Abrir));
  janela.show();
  EXPECT_EQ(Itens(janela), (QStringList{"fotos", "b.bmp"}));
  // The window starts in the root of the first place, where there is nothing to go up to.
  EXPECT_FALSE(Botao(janela, "adbAcima").isEnabled());
  // One tap on a folder enters it; one on a file, as with marca.jpg below, only chooses it.
  Toca(janela, QStringLiteral("fotos"));
  EXPECT_EQ(Itens(janela), QStringList{"logo.jpg"});
  EXPECT_EQ(janela.findChild<QLabel*>(QStringLiteral("lblPasta"))->text(), QStringLiteral("Estação / fotos"));
  Botao(janela, "adbAcima").click();
  EXPECT_EQ(Itens(janela), (QStringList{"fotos", "b.bmp"}));
  janela.Entra(dir_.Path());  // outside every place: back at the root
  EXPECT_EQ(stdfs::path(janela.PastaAtual()), stdfs::path(raiz_));

  Botao(janela, "adbLocal2").click();
  EXPECT_EQ(Itens(janela), QStringList{"marca.jpg"});
  {
    RespondeMensagem ok("btnOK");  // Open with no file chosen asks for one
    Botao(janela, "adbOk").click();
    EXPECT_FALSE(ok.Texto().isEmpty());
  }
  // The refusal leaves the window open for another attempt.
  EXPECT_TRUE(janela.isVisible());
  Toca(janela, QStringLiteral("marca.jpg"));
  Botao(janela, "adbOk").click();
  // 1 is the dialog result for accepted.
  EXPECT_EQ(janela.result(), 1);
  EXPECT_EQ(janela.Escolhido(), pendrive_ + "/marca.jpg");
}

TEST_F(JanelaArquivos, ATypedNameGetsItsExtensionAnExistingFileIsReplacedOnlyWhenConfirmed) {
  TPedidoArquivo pedido = Pedido(TPedidoArquivo::TModo::Salvar);
  pedido.nomeSugerido = "ABC1234.pdf";
  // The suggested name already exists in the starting folder, so accepting it unchanged brings up
  // the question about replacing.
  WriteText(raiz_ + "/ABC1234.pdf", "%PDF");
  {
    TfrmArquivos janela(nullptr, pedido);
    janela.show();
    EXPECT_EQ(janela.findChild<QLineEdit*>(QStringLiteral("ledNome"))->text(), QStringLiteral("ABC1234.pdf"));
    EXPECT_EQ(Itens(janela), (QStringList{"fotos", "ABC1234.pdf"}));
    {
      RespondeMensagem cancela("btnCancel");
      Botao(janela, "adbOk").click();
      EXPECT_FALSE(cancela.Texto().isEmpty());
    }
    EXPECT_TRUE(janela.isVisible());
    // Cancelling gives up the replacement, not the window: nothing is chosen and another name can
    // be typed.
    EXPECT_TRUE(janela.Escolhido().empty());
    janela.findChild<QLineEdit*>(QStringLiteral("ledNome"))->setText(QStringLiteral("a/b"));
    {
      RespondeMensagem ok("btnOK");
      Botao(janela, "adbOk").click();
      // The message repeats the refused name, so the user sees which one was meant.
      EXPECT_TRUE(ok.Texto().contains(QStringLiteral("a/b")));
    }
    EXPECT_TRUE(janela.Escolhido().empty());
    Toca(janela, QStringLiteral("fotos"));
    janela.findChild<QLineEdit*>(QStringLiteral("ledNome"))->setText(QStringLiteral(" laudo "));
    Botao(janela, "adbOk").click();
    // The typed blanks are gone, the extension is added and the file goes into the folder entered,
    // not the root. No such file exists there, so no question is asked.
    EXPECT_EQ(janela.Escolhido(), raiz_ + "/fotos/laudo.pdf");
  }
  // A new window begins at the root again with the suggested name, and this time the replacement
  // is confirmed.
  TfrmArquivos janela(nullptr, pedido);
  janela.show();
  RespondeMensagem substitui("btnOK");
  Botao(janela, "adbOk").click();
  EXPECT_EQ(janela.Escolhido(), raiz_ + "/ABC1234.pdf");
}

TEST(JanelaImpressao, TheDefaultPrinterIsChosenAndCopiesStayBetweenOneAndNinetyNine) {
  fumetra::testing::GaranteAplicacaoQt();
  fumetra::testing::InstalacaoDeTeste();
  fumetra::ui::relatorio::TfrmImpressao janela(nullptr, {"Recepção", "Oficina"}, "Oficina");
  janela.show();
  EXPECT_EQ(janela.Impressora(), QStringLiteral("Oficina"));
  // The count starts at 1, so a press on minus changes nothing.
  Botao(janela, "adbMenos").click();
  EXPECT_EQ(janela.Copias(), 1);
  for (int i = 0; i < 3; ++i) Botao(janela, "adbMais").click();
  EXPECT_EQ(janela.Copias(), 4);
  // A count set from code is held to the same range as the buttons: 500 ends at the maximum.
  janela.SetCopias(500);
  EXPECT_EQ(janela.Copias(), fumetra::ui::relatorio::TfrmImpressao::kMaxCopias);
  Botao(janela, "adbImprimir").click();
  EXPECT_EQ(janela.result(), 1);
}

}  // namespace
