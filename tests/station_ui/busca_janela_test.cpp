// The result search window driven headless by object name: listing, the debounced filter, sorting,
// opening a checked result through the report's functions, the corrupted and missing cases, the
// details and deletion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "busca/abertura_relatorio.h"
#include "busca/frm_busca_relatorios.h"
#include "config/conf_geral.h"
#include "fs/file_io.h"
#include "layout/contraste.h"
#include "layout/estilo_estacao.h"
#include "messages/translator.h"
#include "qt_app.h"
#include "support/prazos.h"
#include "support/resultados_exemplo.h"
#include "support/temp_tree.h"
#include "widgets/smooth_panel.h"

namespace {

using fumetra::testing::TesteExemplo;
using fumetra::ui::busca::AberturaRelatorio;
using fumetra::ui::busca::TfrmBuscaRelatorios;
namespace stdfs = std::filesystem;

// Answers the next modal dialog as soon as it shows, like an operator would, keeping its text.
class Operador {
 public:
  // Polls every 5 ms, because the call that raises the dialog does not return until the dialog is
  // answered: the timer has to fire inside the dialog's own event loop. So an Operador must exist
  // before the click that asks. One object answers one dialog. The button name must be one that
  // the dialog has.
  explicit Operador(const char* botao) : botao_(botao) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // Nothing modal yet: the timer keeps running and looks again at the next tick.
      if (!dialogo) return;
      // Stopped before the click, so that a dialog raised in answer to this one is not clicked by
      // a later tick.
      timer_.stop();
      // A dialog without this label leaves the text empty, and the button is pressed all the same.
      if (auto* label = dialogo->findChild<QLabel*>(QStringLiteral("lblMsg"))) texto_ = label->text().toStdString();
      dialogo->findChild<QPushButton*>(QString::fromLatin1(botao_))->click();
    });
    timer_.start(5);
  }
  const std::string& Texto() const { return texto_; }

 private:
  // The pointer is kept, not the characters, so callers pass string literals.
  const char* botao_;
  // Being the sender, the timer takes its connection along when it is destroyed, and the captured
  // `this` is not used after the Operador has gone.
  QTimer timer_;
  std::string texto_;
};

// Returns true as soon as the condition holds and false once the time is over. The condition is
// tested before the clock, so one that already holds passes without waiting. The steady clock
// keeps a change of the system time from shortening or stretching the wait.
bool Aguarda(const std::function<bool()>& condicao, int ms = fumetra::testing::kPrazoGenerosoMs) {
  const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!condicao()) {
    if (std::chrono::steady_clock::now() > fim) return false;
    // qWait runs the event loop, so the window's timers can fire in between; a plain sleep would
    // hold back the very change that is awaited.
    QTest::qWait(5);
  }
  return true;
}

// One recorded call: the result's folder and its code. It serves both the results opened and the
// details asked for.
struct Aberto {
  std::string pasta;
  int64_t cod = 0;
};

// Every test starts with an empty results folder and with its own functions in the shared
// AberturaRelatorio(), which record what the window asks for instead of opening windows. A test
// writes its sample index first and then calls Abre, as the window reads the index while opening.
class BuscaJanela : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Qt needs its application object before the first widget is made.
    fumetra::testing::GaranteAplicacaoQt();
    fumetra::testing::InstalacaoDeTeste();
  }

  void SetUp() override {
    resultados_ = fumetra::testing::InstalacaoDeTeste() + "/data/Resultados";
    // The installation is shared by the tests of this suite, so results left by an earlier one are
    // removed; a test that writes no index then really finds none.
    stdfs::remove_all(resultados_);
    stdfs::create_directories(resultados_);
    // Copied before the three functions below are replaced, for TearDown to put back.
    anterior_ = AberturaRelatorio();
    auto& abertura = AberturaRelatorio();
    abertura.carregaDetalhes = [this](const std::string& pasta, int64_t cod) {
      fumetra::domain::TDetalhesTeste d;
      d.VersaoSoftware = "2.15";
      // Read at each call, not when the function is set, so a test can turn the check to failed
      // while its window is open.
      d.CRCValido = crcDetalhes_;
      pedidosDetalhes_.push_back({pasta, cod});
      return d;
    };
    // The rectangle and the parent widget are left out of the record, as no expectation rests on
    // them.
    abertura.mostraRelatorio = [this](const std::string& pasta, int64_t cod, const QRect&, QWidget*) {
      abertos_.push_back({pasta, cod});
    };
    abertura.mostraDetalhes = [this](const fumetra::domain::TDetalhesTeste& d, QWidget*) {
      detalhesMostrados_.push_back(d.VersaoSoftware);
    };
  }

  // The replaced functions hold a pointer to this fixture, so they must not stay in the shared
  // object after the test.
  void TearDown() override { AberturaRelatorio() = anterior_; }

  // The size is set before showing, and the pending events are run so that layout is done when the
  // caller measures. An unreadable index raises its message within this call, so a test of that
  // case needs its Operador first.
  std::unique_ptr<TfrmBuscaRelatorios> Abre(int largura = 1280, int altura = 800) {
    auto janela = std::make_unique<TfrmBuscaRelatorios>();
    janela->resize(largura, altura);
    janela->show();
    QApplication::processEvents();
    return janela;
  }

  // The data tells the orders apart. Dates rise with the codes, so newest first is 5, 4, 3, 2, 1,
  // while the plates give 1, 3, 5, 2, 4. Records 2 and 3 have the same owner but for case and
  // accent, and three of the five dates are in 2017.
  static std::vector<TesteExemplo> CincoTestes() {
    return {{.cod = 1, .placa = "AAA1111", .proprietario = "Ana", .data = "01/02/2016 08:00:00"},
            {.cod = 2, .placa = "DDD4444", .proprietario = "JOÃO", .data = "02/02/2016 08:00:00"},
            {.cod = 3, .placa = "BBB2222", .proprietario = "Joao", .data = "03/02/2017 09:00:00"},
            {.cod = 4, .placa = "EEE5555", .proprietario = "Maria", .data = "04/02/2017 10:00:00"},
            {.cod = 5, .placa = "CCC3333", .proprietario = "Pedro", .data = "05/02/2017 11:00:00"}};
  }

  static QTableView& Grade(TfrmBuscaRelatorios& j) { return *j.findChild<QTableView*>(QStringLiteral("dbgResultados")); }
  // Reads the label, not the model, so the tests check the text that the operator sees.
  static std::string Quantidade(TfrmBuscaRelatorios& j) {
    return j.findChild<QLabel*>(QStringLiteral("lblQtdRes"))->text().toStdString();
  }
  // Walks the model's results in their present order, so filtering and sorting both show in the
  // returned codes.
  static std::vector<int64_t> Codigos(TfrmBuscaRelatorios& j) {
    std::vector<int64_t> c;
    j.Modelo().Resultados().ParaCada([&](const auto& r) { c.push_back(r.cod); });
    return c;
  }
  // Gives -1 when there is no current record; the sample codes are zero or higher, so the two
  // cannot be mixed up.
  static int64_t CodAtual(TfrmBuscaRelatorios& j) { return j.RegistroAtual() ? j.RegistroAtual()->cod : -1; }
  // click() runs the handler before it returns, including any modal dialog it raises, and does
  // nothing on a disabled button.
  static void Clica(TfrmBuscaRelatorios& j, const char* nome) {
    j.findChild<QPushButton*>(QString::fromLatin1(nome))->click();
  }

  fumetra::ui::busca::TAberturaRelatorio anterior_;
  std::string resultados_;
  // Goes into the details handed to the window; false stands for an information record that fails
  // its check.
  bool crcDetalhes_ = true;
  std::vector<Aberto> abertos_;
  // Kept apart from detalhesMostrados_, so that asking for the details and showing them can be
  // checked separately.
  std::vector<Aberto> pedidosDetalhes_;
  std::vector<std::string> detalhesMostrados_;
};

TEST_F(BuscaJanela, ListsTheOfficialTestsWithTheCursorOnTheHighestCode) {
  auto testes = CincoTestes();
  // Code 0 must be left out of the list: six records are written and five are expected.
  testes.push_back({.cod = 0, .placa = "CONTINUO"});
  fumetra::testing::GravaIndiceExemplo(resultados_, testes);
  auto janela = Abre();
  EXPECT_EQ(Codigos(*janela), (std::vector<int64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(CodAtual(*janela), 5);
  EXPECT_EQ(Quantidade(*janela), "Testes na lista: 5");
  const auto& modelo = janela->Modelo();
  EXPECT_EQ(modelo.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("Código"));
  EXPECT_EQ(modelo.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "data");
  // Row 1 is record 2 and column 2 its owner; the accented capital must come through the index
  // unharmed.
  EXPECT_EQ(modelo.data(modelo.index(1, 2), Qt::DisplayRole).toString(), QString::fromUtf8("JOÃO"));

  // The owner column takes what the grid leaves; the others kept at least their first widths.
  QHeaderView* cabecalho = Grade(*janela).horizontalHeader();
  EXPECT_GE(cabecalho->sectionSize(0), 50);
  EXPECT_GE(cabecalho->sectionSize(2), 120);
}

TEST_F(BuscaJanela, WithoutAnIndexTheListIsEmptyAndNothingOpensOrAsks) {
  auto janela = Abre();
  EXPECT_FALSE(janela->IndiceAberto());
  // With no index the label is blank. An index without records gives "Testes na lista: 0" instead,
  // as after the deletion of the only record.
  EXPECT_EQ(Quantidade(*janela), "");
  Clica(*janela, "adbVisualizar");
  Clica(*janela, "adbExcluir");  // would ask for a confirmation if it did anything
  janela->MostraDetalhes();
  EXPECT_TRUE(abertos_.empty());
  EXPECT_TRUE(pedidosDetalhes_.empty());
}

TEST_F(BuscaJanela, AnIndexThatCannotBeReadIsReportedNotShownAsEmpty) {
  fumetra::testing::GravaIndiceExemplo(resultados_, CincoTestes());
  const std::string indice = resultados_ + "/indice.xml";
  std::string texto = fumetra::testing::ReadText(indice);
  // Half of the file is still there but is no longer complete XML, which sets this case apart from
  // a missing index, where no message is expected.
  texto.resize(texto.size() / 2);
  fumetra::testing::WriteText(indice, texto);
  std::unique_ptr<TfrmBuscaRelatorios> janela;
  {
    Operador operador("btnOK");
    janela = Abre();
    // rfind from position 0 gives 0 just when the text starts with these words; what follows them
    // may vary, except that it must name the file.
    EXPECT_EQ(operador.Texto().rfind("O índice de resultados não pode ser lido", 0), 0u) << operador.Texto();
    EXPECT_NE(operador.Texto().find("indice.xml"), std::string::npos) << operador.Texto();
  }
  EXPECT_FALSE(janela->IndiceAberto());
  EXPECT_EQ(fumetra::testing::ReadText(indice), texto);  // the search never writes over it
}

TEST_F(BuscaJanela, QuickTypingAppliesOneFilterAfterThePause) {
  fumetra::testing::GravaIndiceExemplo(resultados_, CincoTestes());
  auto janela = Abre();
  // Attached after the window has loaded its list, so the resets counted come from the typing
  // alone.
  QSignalSpy reinicios(&janela->Modelo(), &QAbstractItemModel::modelReset);
  auto* campo = janela->findChild<QLineEdit*>(QStringLiteral("ledPesquisar"));
  QTest::keyClicks(campo, "jo");
  QKeyEvent til(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ã"));  // no key of its own
  QApplication::sendEvent(campo, &til);
  QTest::keyClicks(campo, "o");
  ASSERT_EQ(campo->text(), QString::fromUtf8("joão"));
  EXPECT_EQ(reinicios.count(), 0);  // nothing while keys come
  ASSERT_TRUE(Aguarda([&] { return reinicios.count() > 0; }));
  // Time for a second, unwanted filter to run; without this wait the count of 1 would hold even if
  // another one were still pending.
  QTest::qWait(100);
  EXPECT_EQ(reinicios.count(), 1);
  EXPECT_EQ(Codigos(*janela), (std::vector<int64_t>{2, 3}));  // JOÃO and Joao
  EXPECT_EQ(Quantidade(*janela), "Testes na lista: 2");

  campo->clear();
  QTest::keyClicks(campo, "2017");  // digits: plate and date only
  // The list holds 2 records before this and 5 without a filter, so a size of 3 can come from
  // neither the old filter nor the cleared field.
  ASSERT_TRUE(Aguarda([&] { return Codigos(*janela).size() == 3; }));
  EXPECT_EQ(Codigos(*janela), (std::vector<int64_t>{3, 4, 5}));
}

TEST_F(BuscaJanela, TitleClicksSortNewestFirstOrByTheField) {
  fumetra::testing::GravaIndiceExemplo(resultados_, CincoTestes());
  auto janela = Abre();
  QHeaderView* cabecalho = Grade(*janela).horizontalHeader();
  // The header's signal is sent directly, so the test does not depend on where the title lies on
  // the screen.
  emit cabecalho->sectionClicked(4);  // data
  EXPECT_EQ(Codigos(*janela), (std::vector<int64_t>{5, 4, 3, 2, 1}));
  EXPECT_EQ(CodAtual(*janela), 5);  // the cursor stays on its record
  emit cabecalho->sectionClicked(1);  // placa
  EXPECT_EQ(Codigos(*janela), (std::vector<int64_t>{1, 3, 5, 2, 4}));
}

TEST_F(BuscaJanela, OpensACheckedResultAndRefusesATamperedOne) {
  const auto testes = CincoTestes();
  fumetra::testing::GravaResultadosExemplo(resultados_, testes);
  auto janela = Abre();
  Clica(*janela, "adbVisualizar");
  ASSERT_EQ(abertos_.size(), 1u);
  EXPECT_EQ(abertos_[0].cod, 5);
  const std::string dirResultados = fumetra::config::TConfGeral::GI().DirResultados();
  // The folder is built from the record: plate CCC3333 and date 05/02/2017 11:00:00 give
  // CCC3333_p, 05_02_2017_d and 11_00_00_t, joined by backslashes.
  EXPECT_EQ(abertos_[0].pasta, dirResultados + "\\CCC3333_p\\05_02_2017_d\\11_00_00_t");
  EXPECT_EQ(janela->Detalhes().VersaoSoftware, "2.15");

  // A reading edited by hand.
  const std::string leituras = fumetra::testing::PastaExemplo(resultados_, testes[4]) + "/leituras.xml";
  std::string xml = fumetra::testing::ReadText(leituras);
  // The sample may be written with a decimal comma or point, so both are looked for.
  const size_t pos = xml.find("ml_co=\"0,25\"") != std::string::npos ? xml.find("ml_co=\"0,25\"") : xml.find("ml_co=\"0.25\"");
  ASSERT_NE(pos, std::string::npos) << xml;
  // The text ml_co=" is 7 characters long, so pos + 7 is the first digit. The four characters 0,25
  // become 0,10: the same length and still valid XML, so the changed value is the one thing the
  // check can notice.
  xml.replace(pos + 7, 4, xml.substr(pos + 7, 1) + ",10");
  fumetra::testing::WriteText(leituras, xml);
  {
    Operador operador("btnOK");
    Clica(*janela, "adbVisualizar");
    EXPECT_EQ(operador.Texto(), "Relatório corrompido!");
  }
  EXPECT_EQ(abertos_.size(), 1u);

  // The information record fails its check: corrupted as well.
  crcDetalhes_ = false;
  // Row 3 is record 4, whose files were not touched, so its refusal can come from the details
  // alone. Return in the grid must lead to the same check as the button.
  Grade(*janela).setCurrentIndex(janela->Modelo().index(3, 0));
  {
    Operador operador("btnOK");
    QTest::keyClick(&Grade(*janela), Qt::Key_Return);
    EXPECT_EQ(operador.Texto(), "Relatório corrompido!");
  }
  EXPECT_EQ(abertos_.size(), 1u);
}

TEST_F(BuscaJanela, AMissingFileIsShownAsAWarningAndTheListStays) {
  const auto testes = CincoTestes();
  fumetra::testing::GravaResultadosExemplo(resultados_, testes);
  // Sample 5 is where the cursor starts; the index still lists it although its general record is
  // gone.
  stdfs::remove(fumetra::testing::PastaExemplo(resultados_, testes[4]) + "/geral.xml");
  auto janela = Abre();
  {
    Operador operador("btnOK");
    Clica(*janela, "adbVisualizar");
    EXPECT_NE(operador.Texto().find("Arquivo não encontrado: "), std::string::npos) << operador.Texto();
  }
  EXPECT_TRUE(abertos_.empty());
  EXPECT_EQ(Codigos(*janela).size(), 5u);
}

TEST_F(BuscaJanela, DetailsAreReadWithoutChecksAndShown) {
  fumetra::testing::GravaIndiceExemplo(resultados_, CincoTestes());  // no folders: details still asked
  auto janela = Abre();
  // The action is triggered without opening its menu, which would need answering as well.
  janela->findChild<QAction*>(QStringLiteral("mnuDetalhes"))->trigger();
  ASSERT_EQ(pedidosDetalhes_.size(), 1u);
  EXPECT_EQ(pedidosDetalhes_[0].cod, 5);
  EXPECT_EQ(detalhesMostrados_, (std::vector<std::string>{"2.15"}));
}

TEST_F(BuscaJanela, TheStationsDetailsWindowShowsTheStoredDetails) {
  const auto testes = CincoTestes();
  fumetra::testing::GravaResultadosExemplo(resultados_, testes);
  // Undoes the fixture's replacements, so the details come from the sample files and appear in the
  // real window.
  AberturaRelatorio() = anterior_;  // the station's own windows
  auto janela = Abre();
  std::string texto;
  // Queued before the trigger below, which does not return while the details window is open. The
  // function runs inside an event loop, perhaps before the window is active, hence the wait. Its
  // reject() closes the window and lets the test go on, with the text already copied.
  QTimer::singleShot(0, [&] {
    Aguarda([&] { return QApplication::activeModalWidget() != nullptr; });
    auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    texto = dialogo->findChild<QTextEdit*>(QStringLiteral("rceDetalhes"))->toPlainText().toStdString();
    dialogo->reject();
  });
  janela->findChild<QAction*>(QStringLiteral("mnuDetalhes"))->trigger();
  EXPECT_EQ(texto, "Software Version: 2.15\nEquip: K7\n");
  EXPECT_TRUE(janela->Detalhes().CRCValido);
}

TEST_F(BuscaJanela, DeletionAsksRemovesTheRecordSetsTheGeneralRecordAsideAndMovesTheCursor) {
  const auto testes = CincoTestes();
  fumetra::testing::GravaResultadosExemplo(resultados_, testes);
  auto janela = Abre();
  ASSERT_EQ(CodAtual(*janela), 5);
  {
    Operador operador("btnCancel");
    Clica(*janela, "adbExcluir");
    // The question names the code of the record under the cursor; Cancel must leave the five
    // records listed.
    EXPECT_EQ(operador.Texto(), "Deseja realmente apagar o relatório nº 5?");
  }
  EXPECT_EQ(Codigos(*janela).size(), 5u);

  {
    Operador operador("btnOK");
    Clica(*janela, "adbExcluir");
  }
  EXPECT_EQ(Codigos(*janela), (std::vector<int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(CodAtual(*janela), 4);  // record 5 went: record 4
  EXPECT_EQ(Quantidade(*janela), "Testes na lista: 4");
  const std::string pasta = fumetra::testing::PastaExemplo(resultados_, testes[4]);
  EXPECT_FALSE(fumetra::fs::FileExists(pasta + "/geral.xml"));
  // The general record is renamed, not erased, and the readings stay in place.
  EXPECT_TRUE(fumetra::fs::FileExists(pasta + "/geral_old.xml"));
  EXPECT_TRUE(fumetra::fs::FileExists(pasta + "/leituras.xml"));

  Grade(*janela).setCurrentIndex(janela->Modelo().index(0, 0));
  {
    Operador operador("btnOK");
    Clica(*janela, "adbExcluir");
  }
  EXPECT_EQ(Codigos(*janela), (std::vector<int64_t>{2, 3, 4}));
  EXPECT_EQ(CodAtual(*janela), 2);  // the first went: the new first
}

TEST_F(BuscaJanela, DeletingTheOnlyRecordLeavesAnEmptyList) {
  fumetra::testing::GravaResultadosExemplo(resultados_, {{.cod = 7}});
  auto janela = Abre();
  {
    Operador operador("btnOK");
    Clica(*janela, "adbExcluir");
  }
  EXPECT_TRUE(Codigos(*janela).empty());
  EXPECT_EQ(CodAtual(*janela), -1);
  EXPECT_EQ(Quantidade(*janela), "Testes na lista: 0");
}

TEST_F(BuscaJanela, TenThousandTestsOpenAndFilterWithoutFreezingTheScreen) {
  std::vector<TesteExemplo> testes;
  for (int i = 1; i <= 10000; ++i) {
    // Adding 100000 gives each plate six digits, from P100001 to P110000, so their text order
    // equals the order of the codes. The shared date makes the later sort by date work on equal
    // values throughout.
    testes.push_back({.cod = i, .placa = "P" + std::to_string(100000 + i), .proprietario = "Dono " + std::to_string(i),
                      .data = "05/03/2016 14:07:09"});
  }
  fumetra::testing::GravaIndiceExemplo(resultados_, testes);
  // Taken after the index is written, so making the sample is not counted.
  const auto inicio = std::chrono::steady_clock::now();
  auto janela = Abre();
  const auto aberto = std::chrono::steady_clock::now();
  ASSERT_EQ(Codigos(*janela).size(), 10000u);
  emit Grade(*janela).horizontalHeader()->sectionClicked(4);
  const auto ordenado = std::chrono::steady_clock::now();
  const auto ms = [](auto d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
  std::printf("10000 tests: window opened (index read, columns fitted) in %lld ms, sorted in %lld ms\n",
              static_cast<long long>(ms(aberto - inicio)), static_cast<long long>(ms(ordenado - aberto)));
  EXPECT_EQ(CodAtual(*janela), 10000);
  // About a second with sanitizers on a quiet machine, several beside a busy one; a quadratic pass
  // over ten thousand rows would not fit.
  EXPECT_LT(ms(ordenado - inicio), 20000);
}

TEST_F(BuscaJanela, PortraitStacksTheButtonsInATallerBar) {
  fumetra::testing::GravaIndiceExemplo(resultados_, CincoTestes());
  auto janela = Abre(800, 1280);
  auto* barra = janela->findChild<QWidget*>(QStringLiteral("pnlBarra"));
  EXPECT_EQ(barra->height(), 128);
  auto* visualizar = janela->findChild<QPushButton*>(QStringLiteral("adbVisualizar"));
  auto* fechar = janela->findChild<QPushButton*>(QStringLiteral("adbFechar"));
  EXPECT_EQ(visualizar->x(), fechar->x());
  EXPECT_LT(visualizar->y(), fechar->y());
  // The same window is turned, so the layout must be worked out again on a resize and not just on
  // opening.
  janela->resize(1280, 800);
  QApplication::processEvents();
  EXPECT_EQ(barra->height(), 66);
  EXPECT_EQ(visualizar->y(), fechar->y());
  EXPECT_EQ(Grade(*janela).font().pointSize(), 12);  // 1280 div 120 = 10, at least 12
}

TEST_F(BuscaJanela, TheGridAndItsCountStayAboveTheBarAndTheSearchFieldIsATouchTarget) {
  fumetra::testing::GravaIndiceExemplo(resultados_, CincoTestes());
  // One landscape and one portrait size, since the bar's height changes with the orientation.
  for (const QSize tamanho : {QSize(1280, 668), QSize(800, 1086)}) {
    auto janela = Abre(tamanho.width(), tamanho.height());
    const int topoBarra = janela->findChild<QWidget*>(QStringLiteral("pnlBarra"))->y();
    for (const char* nome : {"dbgResultados", "lblQtdRes"}) {
      auto* w = janela->findChild<QWidget*>(QString::fromLatin1(nome));
      // mapTo turns the widget's lower edge into window coordinates, as the widget may lie in a
      // nested panel where its own y would mean something else.
      EXPECT_LE(w->mapTo(janela.get(), QPoint(0, w->height())).y(), topoBarra) << nome << " " << tamanho.width();
    }
    EXPECT_GE(janela->findChild<QWidget*>(QStringLiteral("ledPesquisar"))->height(), fumetra::ui::kAlturaToque);
    EXPECT_GE(Grade(*janela).font().pointSize(), 12);
  }
}

// The count under the grid says what it counts, in the window's language, as large as the grid's
// text, and follows a change of language.
TEST_F(BuscaJanela, TheCountIsLabelledInEachLanguageAndReadsLikeTheGrid) {
  fumetra::testing::GravaIndiceExemplo(resultados_, CincoTestes());
  // Português comes last, which leaves the shared dispatcher in the language whose texts the other
  // tests expect.
  const struct {
    const char* idioma;
    const char* texto;
  } casos[] = {{"English", "Tests listed: 5"}, {"Español", "Pruebas en la lista: 5"}, {"Português", "Testes na lista: 5"}};
  auto janela = Abre();
  auto* qtd = janela->findChild<QLabel*>(QStringLiteral("lblQtdRes"));
  for (const auto& c : casos) {
    // Switched while the window is open, so the label must be rewritten without a new window.
    fumetra::services::Dispatcher().SetIdioma(c.idioma);
    EXPECT_EQ(Quantidade(*janela), c.texto) << c.idioma;
    EXPECT_GE(qtd->font().pointSize(), Grade(*janela).font().pointSize());
    // The label must be at least as large as its text in its own font, or the count would be cut
    // off.
    EXPECT_GE(qtd->height(), QFontMetrics(qtd->font()).height());
    EXPECT_GE(qtd->width(), QFontMetrics(qtd->font()).horizontalAdvance(qtd->text()));
  }
}

// The count under the grid and the search field's caption stand on the window's panels, which the
// sample layout paints dark: each reads against every colour of the panel under it.
TEST_F(BuscaJanela, TheCountAndTheSearchCaptionReadOnTheirPanels) {
  fumetra::testing::GravaIndiceExemplo(resultados_, CincoTestes());
  auto janela = Abre();
  const auto rgb = [](const QColor& c) {
    return fumetra::services::TCorRgb{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
  };
  for (const char* nome : {"lblQtdRes", "lblPesquisar"}) {
    auto* rotulo = janela->findChild<QLabel*>(QString::fromLatin1(nome));
    auto* painel = qobject_cast<fumetra::ui::TSmoothPanel*>(rotulo->parentWidget());
    // Stops here if the label does not stand directly on a panel, as the colours are read through
    // this pointer.
    ASSERT_NE(painel, nullptr) << nome;
    const QColor texto = rotulo->palette().color(QPalette::WindowText);
    const auto& cores = painel->CoresPainel();
    // The panel has two pairs of colours, so the text is compared with both ends of each pair;
    // passing on one end would not show that it reads on the other.
    for (const QColor& fundo : {cores.fill, cores.fillTo, cores.mirror, cores.mirrorTo}) {
      EXPECT_GE(fumetra::services::Contraste(rgb(texto), rgb(fundo)), fumetra::services::kContrasteLegivel)
          << nome << " " << texto.name().toStdString() << " on " << fundo.name().toStdString();
    }
  }
}

}  // namespace
