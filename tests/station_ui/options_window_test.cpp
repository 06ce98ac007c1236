// The option screen driven headless: answered by object name like an operator would, the
// answer file checked afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "config/conf_geral.h"
#include "ini/ini_file.h"
#include "layout/aplica_cores.h"
#include "layout/layout.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "paths/path_resolver.h"
#include "operador_modal.h"
#include "qt_app.h"
#include "support/temp_tree.h"
#include "widgets/smooth_button.h"

namespace {

using namespace fumetra::ui;
using fumetra::config::TConfGeral;
using fumetra::ini::IniFile;
using fumetra::testing::WriteText;

// Acts on the option screen once it has been built.
class OperadorDasOpcoes : public fumetra::testing::OperadorModal<TfrmOpcoes> {
 public:
  // The screen counts as ready when it exists, is visible and has Tag() 1; the tag stays 0 when
  // the opening did not complete. Until then the timer of the base class keeps asking. Create the
  // operator before opening the screen, because the opening call blocks in its modal run and the
  // action has to happen inside it.
  explicit OperadorDasOpcoes(std::function<void(TfrmOpcoes&)> age)
      : OperadorModal(
            []() -> TfrmOpcoes* {
              TfrmOpcoes* tela = frmOpcoes();
              return tela && tela->isVisible() && tela->Tag() == 1 ? tela : nullptr;
            },
            std::move(age)) {}
};

// A miss is recorded as a failure with the object name and gives null. EXPECT is used because the
// ASSERT macros return without a value and so do not compile in a function that returns a pointer.
template <typename T = QWidget>
T* Achado(TfrmOpcoes& tela, const char* nome) {
  T* w = tela.findChild<T*>(QString::fromUtf8(nome));
  EXPECT_TRUE(w) << nome;
  return w;
}

// The click goes through real mouse events, as an operator's would. When the button is missing,
// Achado has already recorded the failure and nothing is clicked.
void Clica(TfrmOpcoes& tela, const char* nome) {
  if (auto* botao = Achado<QPushButton>(tela, nome)) QTest::mouseClick(botao, Qt::LeftButton);
}

class TelaOpcoes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fumetra::testing::GaranteAplicacaoQt();
    fumetra::testing::InstalacaoDeTeste();
    // The work area is fixed for the whole suite, so positions and sizes checked below do not
    // depend on the machine's display.
    SetRetanguloTrabalho(QRect(0, 60, 1024, 640));
  }
  // Both answer files are emptied before each test, so a value found afterwards was written by
  // that test, and a stored answer exists on opening only where the test plants it.
  void SetUp() override {
    WriteText(SelVeic(), "");
    WriteText(Respostas(), "");
  }
  static std::string Instalacao() { return fumetra::testing::InstalacaoDeTeste(); }
  static std::string SelVeic() { return fumetra::paths::Resolve(TConfGeral::GI().IniSelVeic()); }
  static std::string Respostas() { return Instalacao() + "/data/personal/res_frm.ini"; }
  // The path mixes the installation's own form with backslashes, and the screens have to find the
  // description from it. The form test further down builds its request paths the same way.
  static std::string Norma() { return Instalacao() + "\\data\\Normas\\Cendoro"; }
  // The default "<ausente>" tells a key that was never written from one written empty: after the
  // plate test modelo reads "", while after Escape in the year test Ano reads "<ausente>".
  static std::string Le(const std::string& arquivo, const char* secao, const char* chave) {
    return IniFile(arquivo).ReadString(secao, chave, "<ausente>");
  }
};

// A self-advancing screen has no Next button to press: it stays hidden, and choosing an option
// ends the modal run with result 1.
TEST_F(TelaOpcoes, SelfAdvancingScreenCompletesWithTheChosenButton) {
  OperadorDasOpcoes operador([](TfrmOpcoes& tela) {
    EXPECT_FALSE(Achado(tela, "adbProximo")->isVisible());
    EXPECT_EQ(Achado<QLabel>(tela, "lblOpcao_1")->text(), "Choose the vehicle type");
    Clica(tela, "adb_categoria_1_2");
  });
  // The language lives in the TConfGeral singleton and outlasts the test, so it is set just around
  // the opening and put back to Português before the assertions.
  TConfGeral::GI().SetIdioma("English");
  const int resultado = AbreSelecionador(nullptr, Norma(), "categoria", true);
  TConfGeral::GI().SetIdioma("Português");
  EXPECT_TRUE(operador.Agiu());
  EXPECT_EQ(resultado, 1);
  // What is stored is the option's value, not its place in the object name: adb_categoria_1_2, the
  // second button, writes 1. Its description goes beside it under the same key with the suffix
  // _desc.
  EXPECT_EQ(Le(SelVeic(), "Veiculo", "Tipo"), "1");
  EXPECT_EQ(Le(SelVeic(), "Veiculo", "Tipo_desc"), "Motorcycle");
  EXPECT_EQ(frmOpcoes(), nullptr);  // freed after its modal run
}

TEST_F(TelaOpcoes, ANarrowDescriptionShowsItsWholeBarAndTitle) {
  // The sample opacity screen is 410 pixels wide: its Cancel button and its Spanish title are shown
  // whole all the same.
  QRect cancelar, barra;
  int larguraTitulo = 0, larguraTexto = 0;
  // The screen no longer exists when AbreSelecionador returns, so the action copies the geometry
  // into locals and the comparison is made afterwards. Measuring has to come before the click on
  // Cancel, which ends the screen.
  OperadorDasOpcoes operador([&](TfrmOpcoes& tela) {
    auto* botao = Achado<QWidget>(tela, "adbCancelar");
    // The button's corner is converted to the coordinates of pnlControle, since its own position
    // is relative to its direct parent. The rectangle can then be compared with the panel's.
    cancelar = QRect(botao->mapTo(&tela.pnlControle(), QPoint(0, 0)), botao->size());
    barra = tela.pnlControle().rect();
    auto* titulo = Achado<QLabel>(tela, "lblOpcao_1");
    larguraTitulo = titulo->width();
    // The title fits when its label is at least as wide as its text drawn in the label's own font.
    // A translation longer than the narrow screen allows for would fail here.
    larguraTexto = titulo->fontMetrics().horizontalAdvance(titulo->text());
    Clica(tela, "adbCancelar");
  });
  TConfGeral::GI().SetIdioma("Español");
  AbreSelecionador(nullptr, Norma(), "opacidade_max", false);
  TConfGeral::GI().SetIdioma("Português");
  ASSERT_TRUE(operador.Agiu());
  EXPECT_TRUE(barra.contains(cancelar)) << cancelar.right() << " > " << barra.right();
  EXPECT_GE(larguraTitulo, larguraTexto);
}

TEST_F(TelaOpcoes, FuelButtonsTakeTheSelectedColourAndEnterPressesNext) {
  // The stored fuel 3 has to show as already selected when the screen opens, which gives the
  // clicks below something to replace.
  WriteText(SelVeic(), "[Veiculo]\r\nTipo=0\r\n[Combustiveis]\r\n0=3\r\n");
  const TLayout& layout = TLayout::GI();
  OperadorDasOpcoes operador([&layout](TfrmOpcoes& tela) {
    auto* gasolina = Achado<TSmoothButton>(tela, "adbOpcoes_01_01_01");
    auto* alcool = Achado<TSmoothButton>(tela, "adbOpcoes_01_01_02");
    auto* flex = Achado<TSmoothButton>(tela, "adbOpcoes_01_01_03");
    EXPECT_EQ(flex->Color(), CorQt(layout.BotoesJanela().ColorSelected));  // the stored fuel
    EXPECT_EQ(tela.pnlControle().height(), 185);
    // The first two fuels can be selected together, but not along with the third: after these two
    // clicks both have the selected colour and the stored third choice has lost it.
    QTest::mouseClick(gasolina, Qt::LeftButton);
    QTest::mouseClick(alcool, Qt::LeftButton);
    EXPECT_EQ(gasolina->Color(), CorQt(layout.BotoesJanela().ColorSelected));
    EXPECT_EQ(alcool->Color(), CorQt(layout.BotoesJanela().ColorSelected));
    EXPECT_EQ(flex->Color(), CorQt(layout.BotoesJanela().ColorNotSelected));
    // The key is sent to the screen itself and not to a button, so this exercises the screen's own
    // handling of Enter.
    QTest::keyClick(&tela, Qt::Key_Return);
  });
  EXPECT_EQ(AbreSelecionador(nullptr, Norma(), "combust", true), 1);
  // Several choices of one group are stored under consecutive keys from 0. The old 0=3 becomes
  // 0=1, and the second fuel adds 1=2.
  EXPECT_EQ(Le(SelVeic(), "Combustiveis", "0"), "1");
  EXPECT_EQ(Le(SelVeic(), "Combustiveis", "1"), "2");
}

TEST_F(TelaOpcoes, RequiredFieldNoticeThenTypedUpperCaseAnswers) {
  std::vector<std::string> avisos;
  OperadorDasOpcoes operador([&avisos](TfrmOpcoes& tela) {
    // Notices go to the vector and not to a message window, so the action can continue after the
    // refused Next and the text can be compared at the end.
    tela.SetMostraAviso([&avisos](const std::string& aviso) { avisos.push_back(aviso); });
    EXPECT_EQ(tela.focusWidget(), Achado(tela, "edtPlaca"));
    // Next is pressed while the plate is still empty: the screen stays open and gives one notice
    // naming the field. The second press, with the plate filled in, completes it.
    Clica(tela, "adbProximo");
    EXPECT_TRUE(tela.isVisible());  // the plate is required
    auto* placa = Achado<QLineEdit>(tela, "edtPlaca");
    // Nine characters are typed for a limit of eight: the final x is dropped and the rest is
    // raised to upper case as it is typed.
    QTest::keyClicks(placa, "abc1d234x");
    EXPECT_EQ(placa->text(), "ABC1D234");  // upper case, at most 8 characters
    QTest::keyClicks(Achado(tela, "edtMarca"), "Fiat");
    Clica(tela, "adbProximo");
  });
  EXPECT_EQ(AbreSelecionador(nullptr, Norma(), "placa", true), 1);
  EXPECT_EQ(avisos, std::vector<std::string>{"Opção não selecionada: Placa"});
  EXPECT_EQ(Le(SelVeic(), "Veiculo", "placa"), "ABC1D234");
  EXPECT_EQ(Le(SelVeic(), "Veiculo", "marca"), "FIAT");
  // An optional field left blank is written all the same, as an empty value. Had the key been
  // skipped, Le would return "<ausente>".
  EXPECT_EQ(Le(SelVeic(), "Veiculo", "modelo"), "");
  EXPECT_EQ(Le(SelVeic(), "Teste", "ProntoPraTeste"), "1");  // the plate screen marks the vehicle ready
}

TEST_F(TelaOpcoes, DigitsOnlyFieldAndEscapeGoingBackWithoutWriting) {
  OperadorDasOpcoes operador([](TfrmOpcoes& tela) {
    auto* ano = Achado<QLineEdit>(tela, "edtAno");
    // Each key is filtered as it arrives: from "20a1-7" the letter and the dash are dropped and 2,
    // 0, 1 and 7 remain.
    QTest::keyClicks(ano, "20a1-7");
    EXPECT_EQ(ano->text(), "2017");
    QTest::keyClick(ano, Qt::Key_Escape);
  });
  // Going back has its own result, 4, apart from 1 for a completed screen and 2 for a cancelled
  // one. The year typed before Escape is discarded.
  EXPECT_EQ(AbreSelecionador(nullptr, Norma(), "ano", true), 4);
  EXPECT_EQ(Le(SelVeic(), "Veiculo", "Ano"), "<ausente>");
}

TEST_F(TelaOpcoes, CancelWritesOnlyTheReadyFlag) {
  // The ready flag starts at 1 so that the 0 expected after the cancellation is a visible change,
  // and the stored 2 decides which button has the focus on opening.
  WriteText(SelVeic(), "[Teste]\r\nProntoPraTeste=1\r\n[Veiculo]\r\nNumEscapamentos=2\r\n");
  OperadorDasOpcoes operador([](TfrmOpcoes& tela) {
    EXPECT_EQ(tela.focusWidget(), Achado(tela, "adb_escapamentos_1_2"));  // the stored answer
    Clica(tela, "adb_escapamentos_1_3");  // a self-advancing screen: completes at once
  });
  EXPECT_EQ(AbreSelecionador(nullptr, Norma(), "escapamentos", true), 1);
  EXPECT_EQ(Le(SelVeic(), "Veiculo", "NumEscapamentos"), "3");

  // The first operator is still in scope, but it stopped its polling timer when it acted, so the
  // second screen is answered by this one alone.
  OperadorDasOpcoes cancela([](TfrmOpcoes& tela) { Clica(tela, "adbCancelar"); });
  EXPECT_EQ(AbreSelecionador(nullptr, Norma(), "escapamentos", true), 2);
  // The cancelled run leaves the 3 written by the completed run before it and takes back just the
  // ready flag.
  EXPECT_EQ(Le(SelVeic(), "Veiculo", "NumEscapamentos"), "3");
  EXPECT_EQ(Le(SelVeic(), "Teste", "ProntoPraTeste"), "0");
}

TEST_F(TelaOpcoes, FormOfTheServicesWithStepsMemoAndEnterInTheMemo) {
  // The step button's glyph is looked up by file name among the installation's images, so the
  // picture has to exist before the screen is built. Without it the rest of the test would mean
  // little, hence ASSERT.
  QImage seta(16, 16, QImage::Format_RGB32);
  seta.fill(Qt::blue);
  ASSERT_TRUE(seta.save(QString::fromStdString(Instalacao() + "/imgs/seta.png")));
  // Two groups under one node: a required number with default 50, limits 40 to 60 and a button
  // stepping it by 8, then an optional memo. Cancel is switched off. The description is written
  // here so that the numbers checked below are in view of the test.
  WriteText(Instalacao() + "/data/conf/teste_opcoes.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><opcoes><btn_comuns><next_PT>$$Gravar</next_PT></btn_comuns>"
            "<filtro><titulo_PT>Filtro</titulo_PT><height>320</height><width>410</width><btn_cancel_visible>0"
            "</btn_cancel_visible><qtd_grupos>2</qtd_grupos>"
            "<grupo_1><grupo_master><nome>pnlA</nome><align>top</align><height>110</height></grupo_master><grupo_btn>"
            "<titulo_PT>Valor</titulo_PT><sessao>Calibracao</sessao><obrigatorio>1</obrigatorio><ident>Valor</ident>"
            "<nome>pnlValor</nome><align>client</align><objetos>"
            "<obj_1><tipo>edt_int</tipo><nome>edtValor</nome><top>30</top><left>100</left><width>180</width>"
            "<height>40</height><font_size>16</font_size><lim_sup>60</lim_sup><lim_inf>40</lim_inf>"
            "<valor_default>50</valor_default></obj_1>"
            "<obj_2><tipo>btn_updwn</tipo><nome>adbMais</nome><top>30</top><left>290</left><width>40</width>"
            "<height>40</height><glyph>seta.png</glyph><link>edtValor</link><incremento>8</incremento></obj_2>"
            "</objetos></grupo_btn></grupo_1>"
            "<grupo_2><grupo_master><nome>pnlB</nome><align>client</align></grupo_master><grupo_btn>"
            "<sessao>Calibracao</sessao><obrigatorio>0</obrigatorio><ident>Nota</ident><nome>pnlNota</nome>"
            "<align>client</align><objetos><obj_1><tipo>memo</tipo><nome>memNota</nome><top>5</top><left>10</left>"
            "<width>370</width><height>60</height><font_size>12</font_size><max_length>0</max_length></obj_1>"
            "</objetos></grupo_btn></grupo_2></filtro></opcoes>");
  OperadorDasOpcoes operador([](TfrmOpcoes& tela) {
    auto* proximo = Achado<QPushButton>(tela, "adbProximo");
    // The description's "$$" comes out as "&", which Qt takes as the mark of the shortcut letter.
    EXPECT_EQ(proximo->text(), "&Gravar");
    EXPECT_EQ(proximo->x(), 390);  // in the Cancel button's place
    auto* valor = Achado<QLineEdit>(tela, "edtValor");
    EXPECT_EQ(valor->text(), "50");
    Clica(tela, "adbMais");
    EXPECT_EQ(valor->text(), "58");
    // The first step goes from 50 to 58. The second would give 66, above 60, and is refused as a
    // whole: the field stays at 58 and is not brought to the limit.
    Clica(tela, "adbMais");  // 66 would pass the upper limit
    EXPECT_EQ(valor->text(), "58");
    // The typed 9 changes what the field shows, yet the answer stored at the end is still 58, the
    // value set by the last accepted step.
    QTest::keyClicks(valor, "9");  // typing shows but does not answer
    auto* nota = Achado<QPlainTextEdit>(tela, "memNota");
    QTest::keyClicks(nota, "sem defeitos");
    QTest::keyClick(nota, Qt::Key_Return);  // Enter in the memo presses Next
  });
  fumetra::services::reconhecimento::TPedidoFormOpcoes pedido;
  pedido.node = "filtro";
  pedido.descricao = Instalacao() + "\\data\\conf\\teste_opcoes.xml";
  pedido.respostas = Instalacao() + "\\data\\personal\\res_frm.ini";
  pedido.idioma = "PT";
  // The request carries the node, the description, the answer file and the language, so this path
  // does not depend on the language set in TConfGeral.
  EXPECT_EQ(AbreFormOpcoes(pedido), 1);
  EXPECT_EQ(Le(Respostas(), "Calibracao", "Valor"), "58");
  EXPECT_EQ(Le(Respostas(), "Calibracao", "Nota"), "sem defeitos");
}

TEST_F(TelaOpcoes, MissingDescriptionShowsTheNoticeAndClosesAsCancelled) {
  bool respondeu = false;
  // A timer of its own is needed here because the modal window to answer is the notice, not the
  // option screen that OperadorDasOpcoes waits for.
  QTimer aviso;
  QObject::connect(&aviso, &QTimer::timeout, [&] {
    auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Until the notice is the active modal window, each tick leaves without doing anything and the
    // next one looks again.
    if (!dialogo || dialogo->objectName() != "frmCustomMsg") return;
    // The timer stops before the checks and the click, so a later tick cannot answer a second
    // time.
    aviso.stop();
    respondeu = true;
    EXPECT_EQ(dialogo->findChild<QLabel*>("lblMsg")->text(), QString::fromUtf8("Arquivos de config não existe."));
    EXPECT_EQ(dialogo->windowTitle(), "Erro");
    dialogo->findChild<QPushButton*>("btnOK")->click();
  });
  // It has to be running before the call below, which does not return until the notice has been
  // answered.
  aviso.start(5);
  const int resultado = ExecutaTelaOpcoes(nullptr, QRect(), "Português", [&](TfrmOpcoes& tela) {
    tela.SetInfoFile(Instalacao(), "\\data\\conf\\nada.xml", "tela", Instalacao() + "\\data\\personal\\res_frm.ini");
  });
  EXPECT_TRUE(respondeu);
  EXPECT_EQ(resultado, 2);
}

TEST_F(TelaOpcoes, StationScreensOfTheInstallationLibrary) {
  // Each screen of the library differs just in its node, and this helper opens one after the other
  // with answers going to the same file. SetInfoFile is called in the callback, on the screen that
  // ExecutaTelaOpcoes has created.
  const auto abre = [](const char* node) {
    return ExecutaTelaOpcoes(nullptr, QRect(), "English", [node](TfrmOpcoes& tela) {
      tela.SetInfoFile(Instalacao(), "\\data\\conf\\library.xml", node, Respostas());
    });
  };
  OperadorDasOpcoes simulador([](TfrmOpcoes& tela) { Clica(tela, "adb_modo_debug_1_2"); });
  EXPECT_EQ(abre("modo_debug"), 1);
  EXPECT_EQ(Le(Respostas(), "modo_debug", "equip"), "2");

  OperadorDasOpcoes calibracao([](TfrmOpcoes& tela) {
    auto* valor = Achado<QLineEdit>(tela, "edtValorFiltro");
    EXPECT_EQ(tela.focusWidget(), valor);
    // Key by key: 4 is kept, x dropped, 1 and the comma kept, 5 kept, the point dropped as a
    // second separator, 2 kept. That gives "41,52", which is also stored with its comma.
    QTest::keyClicks(valor, "4x1,5.2");  // one decimal separator, digits only
    EXPECT_EQ(valor->text(), "41,52");
    QTest::keyClick(valor, Qt::Key_Return);
  });
  EXPECT_EQ(abre("calibracao_opa"), 1);
  EXPECT_EQ(Le(Respostas(), "calibracao_opa", "valor"), "41,52");

  const std::string opcoes = fumetra::paths::Resolve(TConfGeral::GI().IniConfOpcoes());
  // In the file a line break of the comment is kept as "¤", because an ini value takes one line.
  // The memo has to show it as a real break and the screen has to turn it back when it writes.
  ASSERT_TRUE(IniFile(opcoes).WriteString("Comentario", "Text", "linha 1¤linha 2"));
  OperadorDasOpcoes comentario([](TfrmOpcoes& tela) {
    auto* memo = Achado<QPlainTextEdit>(tela, "mmo_comentarios_1_1");
    EXPECT_EQ(memo->toPlainText(), "linha 1\nlinha 2");
    // The cursor is moved to the end first, so that Enter and the new line follow the stored text.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);  // the comment screen keeps Enter for its lines
    QTest::keyClicks(memo, "linha 3");
    EXPECT_TRUE(tela.isVisible());
    Clica(tela, "adbProximo");
  });
  // The comment is read from and written to the options file of the configuration, not to
  // Respostas. The request also brings its own language and work area.
  relatorio::TPedidoTelaOpcoes pedido{Instalacao() + "\\Data\\Conf\\Library.xml", "comentarios",
                                      TConfGeral::GI().IniConfOpcoes(), "Português", QRect(0, 60, 800, 600)};
  EXPECT_TRUE(AbreTelaOpcoesRelatorio(pedido));
  EXPECT_EQ(Le(opcoes, "Comentario", "Text"), "linha 1¤linha 2¤linha 3");
}

// The report's comment box holds what the stored comment field holds (1000 characters): a paste
// past that keeps the comment's own text, takes what fits, and the operator is told it is full.
TEST_F(TelaOpcoes, CommentBoxTakesAPasteUpToItsLimitAndSaysItIsFull) {
  // The stored comment is set again here, because the test of the library screens leaves a third
  // line in this same file and the lengths below count on two.
  const std::string opcoes = fumetra::paths::Resolve(TConfGeral::GI().IniConfOpcoes());
  ASSERT_TRUE(IniFile(opcoes).WriteString("Comentario", "Text", "linha 1¤linha 2"));
  std::vector<std::string> avisos;
  OperadorDasOpcoes comentario([&avisos](TfrmOpcoes& tela) {
    tela.SetMostraAviso([&avisos](const std::string& aviso) { avisos.push_back(aviso); });
    auto* memo = Achado<QPlainTextEdit>(tela, "mmo_comentarios_1_1");
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(7);  // after "linha 1"
    memo->setTextCursor(cursor);
    // The text has 7 characters, a line break and 7 more, 15 in all, so a box of 1000 has room for
    // 985 of the 2000 pasted. The paste goes in the middle to show that the text after the cursor
    // is kept and not pushed out.
    QApplication::clipboard()->setText(QString(2000, QLatin1Char('x')));
    memo->paste();
    EXPECT_EQ(memo->toPlainText().size(), 1000);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("linha 1") + QString(985, QLatin1Char('x')) + QStringLiteral("\nlinha 2"));
    // The cursor stands after the 7 characters of the first line and the 985 taken: 7 + 985 = 992.
    EXPECT_EQ(memo->textCursor().position(), 992);  // at the end of what was taken
    QCoreApplication::processEvents();  // the notice follows the paste
    // Typing into the full box changes nothing and says so once more.
    QTest::keyClicks(memo, "y");
    // The event loop runs again so that the notice for the refused key arrives before Next closes
    // the screen. The list at the end expects the same text twice, once for the paste and once for
    // the key.
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->toPlainText().size(), 1000);
    Clica(tela, "adbProximo");
  });
  relatorio::TPedidoTelaOpcoes pedido{Instalacao() + "\\Data\\Conf\\Library.xml", "comentarios",
                                      TConfGeral::GI().IniConfOpcoes(), "Português", QRect(0, 60, 800, 600)};
  EXPECT_TRUE(AbreTelaOpcoesRelatorio(pedido));
  EXPECT_EQ(Le(opcoes, "Comentario", "Text"), "linha 1" + std::string(985, 'x') + "¤linha 2");
  const std::string cheio = "O texto está cheio: este campo aceita até 1000 caracteres.\nO que passou disso não entrou.";
  EXPECT_EQ(avisos, (std::vector<std::string>{cheio, cheio}));
}

TEST_F(TelaOpcoes, GroupsOfOneContainerSideBySideAndAFaultyDescriptionStillUsable) {
  OperadorDasOpcoes lado([](TfrmOpcoes& tela) {
    QWidget* primeiro = Achado(tela, "pnlOpcoes_caracteristicas_1");
    QWidget* segundo = Achado(tela, "pnlOpcoes_caracteristicas_2");
    // Groups naming one container share a single parent widget. The first takes its left 190
    // pixels at full height and the second starts where it ends, at 190.
    EXPECT_EQ(primeiro->parentWidget(), segundo->parentWidget());
    EXPECT_EQ(primeiro->parentWidget()->objectName(), "pnl_caracteristicas");
    EXPECT_EQ(primeiro->geometry(), QRect(0, 0, 190, primeiro->parentWidget()->height()));
    EXPECT_EQ(segundo->geometry().left(), 190);
    Clica(tela, "adbCancelar");
  });
  EXPECT_EQ(AbreSelecionador(nullptr, Norma(), "caracteristicas", true), 2);

  // The description announces two groups but holds only grupo_1. Reading therefore fails at
  // <grupo_2>, when the first group has already been built.
  WriteText(Instalacao() + "/data/conf/falha.xml",
            "<opcoes><tela><titulo_PT>T</titulo_PT><height>300</height><width>590</width><qtd_grupos>2</qtd_grupos>"
            "<grupo_1><grupo_master><nome>m</nome><align>client</align></grupo_master><grupo_btn><sessao>S</sessao>"
            "<obrigatorio>1</obrigatorio><ident>K</ident><nome>g1</nome><align>client</align><objetos><obj_1>"
            "<tipo>btn</tipo><nome>b1</nome><top>30</top><left>10</left><width>180</width><height>56</height>"
            "<valor>7</valor></obj_1></objetos></grupo_btn></grupo_1></tela></opcoes>");
  std::vector<std::string> avisos;
  // OperadorDasOpcoes would wait for a Tag() of 1 that this screen does not reach. The collected
  // notice serves as the signal instead: once there is one, the fault has been met and the screen
  // can be used.
  fumetra::testing::OperadorModal<TfrmOpcoes> falha(
      [&avisos]() -> TfrmOpcoes* { return frmOpcoes() && !avisos.empty() ? frmOpcoes() : nullptr; },
      [](TfrmOpcoes& tela) {
        EXPECT_EQ(tela.Tag(), 0);  // the opening did not complete
        Clica(tela, "b1");         // the group read before the fault still answers
        Clica(tela, "adbProximo");
      });
  const int resultado = ExecutaTelaOpcoes(nullptr, QRect(), "PT", [&](TfrmOpcoes& tela) {
    // The collector has to be in place before SetInfoFile, since reading the description is what
    // raises the notice.
    tela.SetMostraAviso([&avisos](const std::string& aviso) { avisos.push_back(aviso); });
    tela.SetInfoFile(Instalacao(), "\\data\\conf\\falha.xml", "tela", Respostas());
  });
  ASSERT_EQ(avisos.size(), 1u);
  // rfind from position 0 can match just at the start of the text, so this fixes the screen and
  // the group named and leaves the rest of the message free.
  EXPECT_EQ(avisos[0].rfind("Erro na descrição da tela \"tela\": <grupo_2>", 0), 0u) << avisos[0];
  // Despite the fault the screen completes normally with 1 and writes the 7 of the button from the
  // first group.
  EXPECT_EQ(resultado, 1);
  EXPECT_EQ(Le(Respostas(), "S", "K"), "7");
}

}  // namespace
