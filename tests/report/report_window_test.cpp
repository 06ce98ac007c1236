// The report window driven headless: a stored test's report shown from the index, its PDF written
// on close (once, unless a comment was stored), comments, printing and export through the
// station's dialogs answered by the test, the simple-test templates, and the details window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "config/conf_geral.h"
#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "fs/file_io.h"
#include "ini/ini_file.h"
#include "integrity/record_ck.h"
#include "log/log.h"
#include "messages/translator.h"
#include "numbers/date_time.h"
#include "options/abre_opcoes.h"
#include "paths/path_resolver.h"
#include "report/acoes_relatorio.h"
#include "report/frm_detalhes_teste.h"
#include "report/frm_relatorio.h"
#include "report/pasta_relatorio.h"
#include "pdf_texto.h"
#include "report_fixture.h"
#include "support/temp_tree.h"
#include "../station_ui/qt_app.h"

namespace fumetra::testing {
namespace {

using datapacket::DataPacket;
using namespace fumetra::ui::relatorio;
namespace rel = fumetra::services::relatorio;

// Acts on the report window once it is shown modally.
class Operador {
 public:
  // Polls every 5 ms for a modal window, because the call that shows it does not return to the
  // test until it closes. The timeout fires inside that window's own event loop. The handler
  // captures this, so an Operador has to stay where it was built while the timer runs.
  explicit Operador(std::function<void(QWidget&)> acao) : acao_(std::move(acao)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* janela = QApplication::activeModalWidget();
      if (janela == nullptr || !janela->isVisible()) return;
      // The timer stops before the action runs, since an action may open a further modal window
      // whose event loop would otherwise fire this timeout again and run the action a second time
      // on the new window.
      timer_.stop();
      agiu_ = true;
      acao_(*janela);
    });
    timer_.start(5);
  }
  bool Agiu() const { return agiu_; }

 private:
  // Declared before timer_, so it is destroyed after it and no timeout can reach a destroyed
  // action.
  std::function<void(QWidget&)> acao_;
  QTimer timer_;
  // Stays false when no modal window came up, which is how tests tell that nothing was shown.
  bool agiu_ = false;
};

// The click is synchronous: a button that opens a modal screen returns here only once that screen
// is closed. ASSERT_NE leaves just this helper, so after a missing button the calling action still
// goes on to its next statement.
void Clica(QWidget& janela, const char* botao) {
  auto* b = janela.findChild<QPushButton*>(QString::fromLatin1(botao));
  ASSERT_NE(b, nullptr) << botao;
  b->click();
}

class ReportWindow : public ::testing::Test {
 protected:
  // Widgets and timers need the application object, so it exists before the first test body builds
  // an Operador.
  static void SetUpTestSuite() { GaranteAplicacaoQt(); }

  // The configuration, the log and the report actions are process-wide, so each test points them
  // at its own copy of the stage. ReadConf comes after the directory is set, so that it reads this
  // copy and not the previous test's.
  void SetUp() override {
    raiz_ = CopyStage(dir_);
    config::TConfGeral& conf = config::TConfGeral::GI();
    conf.SetDirInstalacao(raiz_);
    conf.ReadConf();
    services::TLog::GetInstance().SetArquivoLog(dir_ / "log.ini");
    acoesAntes_ = AcoesRelatorio();
    // Records the path instead of opening a viewer, so a test can compare what would have been
    // opened.
    AcoesRelatorio().abreArquivo = [this](const QString& arquivo) { abertos_.push_back(arquivo.toStdString()); };
  }
  // The replaced actions capture this or a test's locals by reference; putting the saved ones back
  // keeps them from being called after those are gone.
  void TearDown() override { AcoesRelatorio() = acoesAntes_; }

  // Stores a test as the plug-in would: its folder's files and its index record.
  std::string GravaTeste(int cod, int tipoTeste, const std::string& placa, const std::string& layout,
                         const std::string& equip = "K7") {
    // A fixed moment makes the PDF name predictable: plate ABC1234 with this date gives
    // ABC1234_p05_03_2016_d14_07_09_t.pdf.
    const std::string data = "05/03/2016 14:07:09";
    const std::string resultados = config::TConfGeral::GI().DirResultados();
    // The result is dereferenced without a check, so the kind, plate and date passed in must be
    // ones that GetDirTeste turns into a folder. Continuous and simple tests pass an empty plate.
    const std::string pasta = *rel::GetDirTeste(resultados, tipoTeste, placa, data);
    fs::CreateDirectories(paths::Resolve(pasta));

    DataPacket geral = ModeloVazio("geral.xml");
    const size_t g = geral.AppendRow();
    const auto texto = [&](const char* campo, const std::string& valor) { geral.SetText(g, geral.FieldIndex(campo), valor); };
    geral.SetInteger(g, geral.FieldIndex("cod"), cod);
    geral.SetInteger(g, geral.FieldIndex("tipo_teste"), tipoTeste);
    geral.SetInteger(g, geral.FieldIndex("ano"), 2012);
    texto("equip", equip);
    texto("placa", placa);
    texto("marca", "Marca Teste");
    texto("modelo", "Modelo X");
    texto("data", data);
    texto("resultado", "Aprovado");
    texto("norma", "Cendoro");
    texto("layout", layout);
    // The check is written for this code, and VerificaCK must later be given the same one. Editing
    // a field afterwards therefore means saving through GravaComCK again with the test's code.
    GravaComCK(geral, pasta + "\\geral.xml", cod);
    // The index gets the row as it is now, with no comment, and this is the record found when a
    // report is asked for by code alone.
    AcrescentaAoIndice(geral, g, resultados + "\\indice.xml");

    DataPacket leituras = ModeloVazio("leituras_k7.xml");
    // Two rows, so the sheet must list both: 0.25 prints as 0,25 and 0.5 as 0,50.
    for (const double co : {0.25, 0.5}) {
      const size_t r = leituras.AppendRow();
      leituras.SetInteger(r, leituras.FieldIndex("cod"), cod);
      leituras.SetReal(r, leituras.FieldIndex("ml_co"), co);
      leituras.SetInteger(r, leituras.FieldIndex("ml_rpm"), 820);
    }
    // The file is called leituras.xml whatever the instrument, which lets GravaLeituraOpacidade
    // replace it for a diesel test.
    GravaComCK(leituras, pasta + "\\leituras.xml", cod);
    DataPacket info = ModeloVazio("info.xml");
    const size_t n = info.AppendRow();
    info.SetInteger(n, info.FieldIndex("cod"), cod);
    info.SetText(n, info.FieldIndex("softversion"), "2.15");
    info.SetText(n, info.FieldIndex("info"), "Rotação digitada pelo operador");
    GravaComCK(info, pasta + "\\info.xml", cod);
    // The inspection file exists but has no rows: these tests have no inspection answers to print.
    datapacket::SaveDataPacket(ModeloVazio("inspecao.xml"), pasta + "\\inspecao.xml");
    return pasta;
  }

  // Replaces the test's readings with one opacimeter reading of three accelerations.
  void GravaLeituraOpacidade(const std::string& pasta, int cod) {
    // Call this after GravaTeste, which writes gas readings to the same leituras.xml; in the other
    // order the gas readings would win.
    DataPacket leituras = ModeloVazio("leituras_opa.xml");
    const size_t r = leituras.AppendRow();
    leituras.SetInteger(r, leituras.FieldIndex("cod"), cod);
    leituras.SetInteger(r, leituras.FieldIndex("escap"), 1);
    leituras.SetText(r, leituras.FieldIndex("resultado"), "Reprovado");
    const double picos[] = {1.25, 1.5, 1.75};
    // Field numbers start at 1 and the array at 0: opac_1 takes picos[0] = 1.25 with rpm_max_1 =
    // 4101, up to opac_3 = 1.75 with 4103.
    for (int n = 1; n <= 3; ++n) {
      leituras.SetReal(r, leituras.FieldIndex("opac_" + std::to_string(n)), picos[n - 1]);
      leituras.SetReal(r, leituras.FieldIndex("rpm_max_" + std::to_string(n)), 4100 + n);
    }
    // The mean of 1.25, 1.5 and 1.75 is 1.5, above the limit of 1.2, which agrees with the
    // reading's Reprovado. The general record still says Aprovado, so finding Reprovado in the PDF
    // shows that it came from the reading.
    leituras.SetReal(r, leituras.FieldIndex("opac_media"), 1.5);
    leituras.SetReal(r, leituras.FieldIndex("opac_lim"), 1.2);
    GravaComCK(leituras, pasta + "\\leituras.xml", cod);
  }

  // Gives the place where the PDF is expected and creates nothing, so tests can also use it to
  // check that no PDF was written.
  std::string Pdf(const std::string& pasta) {
    return paths::Resolve(rel::ArquivoPdfTeste(config::TConfGeral::GI().DirResultados(), pasta));
  }

  // Shows the report of the code and runs the action on the window.
  bool Mostra(const std::string& pasta, int cod, std::function<void(QWidget&)> acao) {
    // Has to be running before ShowResultado, which holds this thread until the window closes. If
    // no window is shown, the timer gets no chance to fire and the result is false.
    Operador operador(std::move(acao));
    TfrmRelatorio janela;
    janela.ShowResultado(pasta, cod);
    return operador.Agiu();
  }

  TempDir dir_;
  std::string raiz_;
  TAcoesRelatorio acoesAntes_;
  std::vector<std::string> abertos_;
};

// Relative to the installation folder and written with the backslashes that stored records use;
// GravaTeste puts it in the layout field, which selects the template folder.
constexpr const char* kCarro = "\\data\\Normas\\Cendoro\\Carro\\";

TEST_F(ReportWindow, OfficialReportFromTheIndexWritesItsPdfOnceOnClose) {
  // The empty folder passed to Mostra below makes the window find the test through the index by
  // its code.
  const std::string pasta = GravaTeste(1, rel::kTesteOficial, "ABC1234", kCarro);
  EXPECT_TRUE(Mostra("", 1, [&](QWidget& janela) {
    janela.grab().save(QString::fromStdString(dir_ / "preview.png"));
    Clica(janela, "adbFechar");
  }));
  const std::string pdf = Pdf(pasta);
  ASSERT_TRUE(fs::FileExists(pdf)) << pdf;
  EXPECT_EQ(pdf.substr(pdf.rfind('/') + 1), "ABC1234_p05_03_2016_d14_07_09_t.pdf");
  // The shell echoes the exit status, so "0\n" means qpdf accepted the file's structure; its own
  // output is discarded.
  EXPECT_EQ(Executa("qpdf --check '" + pdf + "' >/dev/null 2>&1; echo $?"), "0\n");
  const std::string texto = TextoPdf(pdf);
  // These cover each source of the sheet: the station's data, the general record, the instrument
  // line, the readings and the info file. The two page numbers also prove that the total is known
  // by the time page 1 is printed.
  for (const char* esperado : {"Oficina Exemplo", "Relatório de Inspeção de Emissões", "ABC1234", "Marca Teste",
                               "Nr. Série: K7-000123 - Homologação: HOM-2016-01 - PEF: PEF-0001", "Aprovado",
                               "Rotação digitada pelo operador", "0,25", "0,50", "820", "Página 1 / 2", "Página 2 / 2"}) {
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  }
  // Rendered for a look: the first page as a picture.
  EXPECT_EQ(Executa("pdftoppm -r 60 -png -singlefile '" + pdf + "' '" + (dir_ / "pagina") + "'; echo $?"), "0\n");

  // Shown again without a comment: the existing PDF stays as it is.
  WriteText(pdf, "antes");
  // This time the folder is given directly. The marker text is no PDF, so any rewrite on close
  // would replace it.
  EXPECT_TRUE(Mostra(pasta, 1, [](QWidget& janela) { Clica(janela, "adbFechar"); }));
  EXPECT_EQ(ReadText(pdf), "antes");
}

TEST_F(ReportWindow, NothingIsShownForAnUnknownCodeOrMissingTemplates) {
  const std::string pasta = GravaTeste(1, rel::kTesteOficial, "ABC1234", kCarro);
  // Code 2 is not in the index yet. The close action is there for the failing case: should a
  // window appear, it is closed and the test fails instead of hanging.
  EXPECT_FALSE(Mostra("", 2, [](QWidget& janela) { Clica(janela, "adbFechar"); }));
  const std::string semModelos = GravaTeste(2, rel::kTesteOficial, "XYZ0001", "\\data\\Normas\\Nenhuma\\");
  // The same call as before, but code 2 is now in the index, so what stops the report is the
  // template folder that does not exist.
  EXPECT_FALSE(Mostra("", 2, [](QWidget& janela) { Clica(janela, "adbFechar"); }));
  // Templates whose configuration binds no general record.
  const std::string modelos = raiz_ + "/data/Normas/Cendoro/";
  // The layout is a real one copied from Carro, so the configuration's lack of a general record is
  // the sole reason left for showing nothing.
  WriteText(modelos + "SemGeral/modelo_rel_01.fr3", ReadText(modelos + "Carro/modelo_rel_01.fr3"));
  WriteText(modelos + "SemGeral/config_rel.xml",
            "<config_rel><path/><datasets><l><file>leituras.xml</file><master_source>NULL</master_source>"
            "<master_field/><index_field/><name>Leituras</name></l></datasets></config_rel>");
  const std::string semGeral = GravaTeste(3, rel::kTesteOficial, "SEM0001", "\\data\\Normas\\Cendoro\\SemGeral\\");
  EXPECT_FALSE(Mostra("", 3, [](QWidget& janela) { Clica(janela, "adbFechar"); }));
  EXPECT_FALSE(fs::FileExists(Pdf(pasta)));
  EXPECT_FALSE(fs::FileExists(Pdf(semModelos)));
  EXPECT_FALSE(fs::FileExists(Pdf(semGeral)));
}

TEST_F(ReportWindow, SimpleTestsUseTheirInstrumentsTemplates) {
  // The layout names the same missing folder that stops an official test, so the report can be
  // shown only if simple tests take their templates from elsewhere. Code 0 and an empty plate go
  // with the fixed name continuo.pdf.
  const std::string pasta = GravaTeste(0, rel::kTesteSimples, "", "\\data\\Normas\\Nenhuma\\");
  EXPECT_TRUE(Mostra("", 0, [](QWidget& janela) { Clica(janela, "adbFechar"); }));
  const std::string pdf = Pdf(pasta);
  EXPECT_EQ(pdf.substr(pdf.rfind('/') + 1), "continuo.pdf");
  EXPECT_NE(TextoPdf(pdf).find("Relatório de Teste Simples"), std::string::npos);
}

TEST_F(ReportWindow, TheContinuousFoldersPdfFollowsItsLatestTest) {
  const std::string pasta = GravaTeste(0, rel::kTesteContinuo, "", kCarro);
  EXPECT_TRUE(Mostra(pasta, 0, [](QWidget& janela) { Clica(janela, "adbFechar"); }));
  const std::string pdf = Pdf(pasta);
  EXPECT_EQ(pdf.substr(pdf.rfind('/') + 1), "continuo.pdf");
  EXPECT_NE(TextoPdf(pdf).find("Relatório de Teste Contínuo"), std::string::npos);
  // Dates the PDF a minute back so that the records rewritten below are newer than it, even on a
  // file system with coarse time stamps.
  std::filesystem::last_write_time(pdf, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60));

  // The next continuous test replaces the folder's records.
  DataPacket geral = datapacket::LoadDataPacket(pasta + "\\geral.xml");
  geral.SetText(0, geral.FieldIndex("marca"), "Outra Marca");
  GravaComCK(geral, pasta + "\\geral.xml", 0);
  // No comment is stored here, yet the PDF must change. An official test's existing PDF would be
  // left alone in the same situation.
  EXPECT_TRUE(Mostra(pasta, 0, [](QWidget& janela) { Clica(janela, "adbFechar"); }));
  EXPECT_NE(TextoPdf(pdf).find("Outra Marca"), std::string::npos);
}

TEST_F(ReportWindow, AConfirmedCommentIsStoredAndRewritesThePdf) {
  const std::string pasta = GravaTeste(1, rel::kTesteOficial, "ABC1234", kCarro);
  const std::string pdf = Pdf(pasta);
  // With a PDF already in place, closing has no reason of its own to write one; a change can then
  // come only from a stored comment.
  WriteText(pdf, "antes");
  std::vector<TPedidoTelaOpcoes> pedidos;
  bool confirma = false;
  // Stands in for the comment screen. It writes the answer even when it returns false, so the
  // cancelled pass proves that the return value decides, not the presence of an answer. The two
  // escaped bytes are the UTF-8 currency sign, the answer file's line separator, which must reach
  // the record as CR LF.
  AcoesRelatorio().abreTelaOpcoes = [&](const TPedidoTelaOpcoes& pedido) {
    pedidos.push_back(pedido);
    ini::IniFile(paths::Resolve(pedido.arquivoRespostas)).WriteString("Comentario", "Text", "Escapamento furado\xC2\xA4revisar");
    return confirma;
  };

  // Cancelled: nothing stored, the PDF stays.
  EXPECT_TRUE(Mostra(pasta, 1, [](QWidget& janela) {
    Clica(janela, "adbComentarios");
    Clica(janela, "adbFechar");
  }));
  // An assertion, because the next line reads element 0.
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].no, "comentarios");
  EXPECT_EQ(ReadText(pdf), "antes");

  confirma = true;
  EXPECT_TRUE(Mostra(pasta, 1, [](QWidget& janela) {
    Clica(janela, "adbComentarios");
    Clica(janela, "adbFechar");
  }));
  const DataPacket geral = datapacket::LoadDataPacket(pasta + "\\geral.xml");
  EXPECT_EQ(geral.Text(0, geral.FieldIndex("coment")), "Escapamento furado\r\nrevisar");
  // Storing the comment rewrites geral.xml, so its check has to be renewed for the same code.
  EXPECT_TRUE(integrity::VerificaCK(pasta + "\\geral.xml", 1));
  const DataPacket indice = datapacket::LoadDataPacket(config::TConfGeral::GI().DirResultados() + "\\indice.xml");
  // The comment belongs to the test's own general record; the index row keeps the empty value it
  // was stored with.
  EXPECT_EQ(indice.Text(0, indice.FieldIndex("coment")), "");
  const std::string texto = TextoPdf(pdf);
  EXPECT_NE(texto.find("Escapamento furado"), std::string::npos) << texto;
  EXPECT_NE(texto.find("revisar"), std::string::npos);
}

TEST_F(ReportWindow, TheCommentScreenOfTheInstallationShowsAndStoresTheComment) {
  const std::string pasta = GravaTeste(1, rel::kTesteOficial, "ABC1234", kCarro);
  // Gives the record an earlier comment, saved again through GravaComCK so that its check stays
  // valid.
  DataPacket geral = datapacket::LoadDataPacket(pasta + "\\geral.xml");
  geral.SetText(0, geral.FieldIndex("coment"), "anterior");
  GravaComCK(geral, pasta + "\\geral.xml", 1);
  fumetra::ui::InstalaTelasOpcoes();
  QString mostrado;
  EXPECT_TRUE(Mostra("", 1, [&](QWidget& janela) {
    // Built inside the outer action and before the click, because the click blocks until the
    // comment screen closes. The outer Operador has already stopped its timer, so this one alone
    // acts on the screen.
    Operador tela([&](QWidget& opcoes) {
      auto* memo = opcoes.findChild<QPlainTextEdit*>(QStringLiteral("mmo_comentarios_1_1"));
      ASSERT_NE(memo, nullptr);
      mostrado = memo->toPlainText();
      // The editor separates lines with LF; the record is expected to hold CR LF.
      memo->setPlainText(QStringLiteral("Sonda trocada\nPeça nova"));
      Clica(opcoes, "adbProximo");
    });
    Clica(janela, "adbComentarios");
    EXPECT_TRUE(tela.Agiu());
    Clica(janela, "adbFechar");
  }));
  EXPECT_EQ(mostrado.toStdString(), "anterior");  // the stored comment is offered for editing
  const DataPacket lido = datapacket::LoadDataPacket(pasta + "\\geral.xml");
  EXPECT_EQ(lido.Text(0, lido.FieldIndex("coment")), "Sonda trocada\r\nPeça nova");
  EXPECT_TRUE(integrity::VerificaCK(pasta + "\\geral.xml", 1));
  EXPECT_NE(TextoPdf(Pdf(pasta)).find("Peça nova"), std::string::npos);
}

TEST_F(ReportWindow, PrintsAndExportsThroughTheChosenDevices) {
  const std::string pasta = GravaTeste(1, rel::kTesteOficial, "ABC1234", kCarro);
  const std::string impresso = dir_ / "impresso.pdf";
  const std::string exportado = dir_ / "exportado.pdf";
  // Turns the printer into a PDF writer, so that the printed pages can be read back as text.
  // Returning true counts as the user's confirmation.
  AcoesRelatorio().escolheImpressora = [&](QPrinter& impressora, QWidget*) {
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(QString::fromStdString(impresso));
    return true;
  };
  QString sugerido;
  AcoesRelatorio().escolheArquivoPdf = [&](QWidget*, const QString& nome) {
    sugerido = nome;
    return QString::fromStdString(exportado);
  };
  // The export ends with a message that names the written file.
  QString mensagem;
  QTimer resposta;
  // Unlike Operador, this keeps polling until the active window is the message box, since the
  // report window is modal too and may be the active one at first.
  QObject::connect(&resposta, &QTimer::timeout, [&] {
    QWidget* caixa = QApplication::activeModalWidget();
    if (!caixa || caixa->objectName() != QStringLiteral("frmCustomMsg")) return;
    resposta.stop();
    mensagem = caixa->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
    Clica(*caixa, "btnOK");
  });
  EXPECT_TRUE(Mostra(pasta, 1, [&](QWidget& janela) {
    Clica(janela, "adbImprimir");
    // Started just before the export click, which does not return until the closing message is
    // answered.
    resposta.start(5);
    Clica(janela, "adbPdf");
    Clica(janela, "adbFechar");
  }));
  EXPECT_NE(TextoPdf(impresso).find("ABC1234"), std::string::npos);
  EXPECT_NE(TextoPdf(exportado).find("ABC1234"), std::string::npos);
  EXPECT_EQ(sugerido, QStringLiteral("ABC1234_p05_03_2016_d14_07_09_t.pdf"));
  EXPECT_TRUE(mensagem.contains(QString::fromStdString(exportado))) << mensagem.toStdString();
  // Exactly one file is opened, the exported one; neither printing nor the PDF written on close
  // opens anything.
  EXPECT_EQ(abertos_, std::vector<std::string>{exportado});
}

TEST_F(ReportWindow, DieselReportShowsEveryAccelerationAndPortraitScreensGetATallBar) {
  const std::string pasta = GravaTeste(1, rel::kTesteOficial, "DSL0001", "\\data\\Normas\\Cendoro\\Diesel\\", "Opa");
  GravaLeituraOpacidade(pasta, 1);
  int alturaBarra = 0, topoComentarios = 0;
  EXPECT_TRUE(Mostra("", 1, [&](QWidget& janela) {
    // Taller than wide, which selects the portrait arrangement. The sizes are copied out here
    // because the window no longer exists once Mostra returns.
    janela.resize(600, 900);
    alturaBarra = janela.findChild<QWidget*>(QStringLiteral("pnlBarra"))->height();
    topoComentarios = janela.findChild<QWidget*>(QStringLiteral("adbComentarios"))->y();
    janela.grab().save(QString::fromStdString(dir_ / "retrato.png"));
    Clica(janela, "adbFechar");
  }));
  EXPECT_EQ(alturaBarra, 128);
  EXPECT_EQ(topoComentarios, 66);
  const std::string texto = TextoPdf(Pdf(pasta));
  // The three peaks with the first and last engine speeds show that the accelerations print from
  // the first to the third, not just their mean.
  for (const char* esperado : {"DSL0001", "1,25", "1,50", "1,75", "4101", "4103", "Reprovado"}) {
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  }
}

TEST_F(ReportWindow, TheInstrumentLineIsTheTestsOwnAlsoWhenACommentRewritesThePdf) {
  // A diesel test reopened while the gas analyser is the configured instrument.
  ASSERT_EQ(config::TConfGeral::GI().Equipamento(), domain::TEquipamento::eqK7);
  // The record names Opa while the configuration names the gas analyser, so the two possible
  // sources of the instrument line give different serial numbers.
  const std::string pasta = GravaTeste(1, rel::kTesteOficial, "DSL0001", "\\data\\Normas\\Cendoro\\Diesel\\", "Opa");
  GravaLeituraOpacidade(pasta, 1);
  const std::string linhaOpacimetro = "Nr. Série: OPA-000456 - Homologação: HOM-2016-02 - PEF: PEF-0002";
  EXPECT_TRUE(Mostra("", 1, [](QWidget& janela) { Clica(janela, "adbFechar"); }));
  std::string texto = TextoPdf(Pdf(pasta));
  EXPECT_NE(texto.find(linhaOpacimetro), std::string::npos) << texto;
  // The absence matters as much as the line above: printing both instruments would satisfy the
  // first check alone.
  EXPECT_EQ(texto.find("K7-000123"), std::string::npos) << texto;

  AcoesRelatorio().abreTelaOpcoes = [](const TPedidoTelaOpcoes& pedido) {
    // The result of WriteString doubles as the confirmation, so the comment counts as accepted
    // only if its answer was written.
    return ini::IniFile(paths::Resolve(pedido.arquivoRespostas)).WriteString("Comentario", "Text", "Fumaça azul");
  };
  EXPECT_TRUE(Mostra(pasta, 1, [](QWidget& janela) {
    Clica(janela, "adbComentarios");
    Clica(janela, "adbFechar");
  }));
  // The comment's presence proves that this is a newly written PDF, so the instrument checks below
  // do not merely read the first one again.
  texto = TextoPdf(Pdf(pasta));
  EXPECT_NE(texto.find("Fumaça azul"), std::string::npos) << texto;
  EXPECT_NE(texto.find(linhaOpacimetro), std::string::npos) << texto;
  EXPECT_EQ(texto.find("K7-000123"), std::string::npos) << texto;
}

TEST_F(ReportWindow, APdfThatCannotBeWrittenOnCloseIsReportedAndLeavesNoPart) {
  const std::string pasta = GravaTeste(1, rel::kTesteOficial, "ABC1234", kCarro);
  const std::string pdf = Pdf(pasta);
  // A directory at that path cannot be replaced by a file, which makes the write fail without
  // touching permissions.
  ASSERT_TRUE(fs::CreateDirectories(pdf));  // a folder where the PDF should go
  std::string aviso;
  EXPECT_TRUE(Mostra("", 1, [&](QWidget& janela) {
    // The warning comes up while the window closes.
    auto* operador = new Operador([&](QWidget& mensagem) {
      if (auto* texto = mensagem.findChild<QLabel*>(QStringLiteral("lblMsg"))) aviso = texto->text().toStdString();
      Clica(mensagem, "btnOK");
    });
    // The warning can appear after the action's own scope has ended, so this Operador lives on the
    // heap and is deleted with the report window, which Mostra destroys before it returns.
    QObject::connect(&janela, &QObject::destroyed, [operador] { delete operador; });
    Clica(janela, "adbFechar");
  }));
  EXPECT_NE(aviso.find("ABC1234_p05_03_2016_d14_07_09_t.pdf"), std::string::npos) << aviso;
  // The failed write must leave the obstacle as it was, remove its temporary .part file and leave
  // an entry in the log.
  EXPECT_TRUE(fs::DirectoryExists(pdf));
  EXPECT_FALSE(fs::FileExists(pdf + ".part"));
  EXPECT_NE(ReadText(dir_ / "log.ini").find("TfrmRelatorio.FormClose"), std::string::npos);
}

TEST_F(ReportWindow, ReportsFollowTheConfiguredLanguage) {
  config::TConfGeral& conf = config::TConfGeral::GI();
  ASSERT_TRUE(conf.SetIdioma("English"));
  conf.ReadConf();
  // The translator is switched separately from the configuration, as it holds its own current
  // language for the whole process.
  services::Dispatcher().SetIdioma("English");
  const std::string pasta = GravaTeste(1, rel::kTesteOficial, "ABC1234", kCarro);
  std::string legenda;
  EXPECT_TRUE(Mostra("", 1, [&](QWidget& janela) {
    legenda = janela.findChild<QPushButton*>(QStringLiteral("adbImprimir"))->text().toStdString();
    Clica(janela, "adbFechar");
  }));
  // Put back before the expectations, so later tests do not inherit English captions; the
  // configuration is read anew in each SetUp.
  services::Dispatcher().SetIdioma("Português");
  EXPECT_EQ(legenda, "&Print");
  const std::string texto = TextoPdf(Pdf(pasta));
  for (const char* esperado : {"Emissions Inspection Report", "Plate: ABC1234",
                               "Serial Number: K7-000123 - Certificate: HOM-2016-01 - PEF: PEF-0001"}) {
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  }
}

TEST_F(ReportWindow, DetailsWindowShowsVersionAndDiagnostics) {
  domain::TDetalhesTeste detalhes;
  detalhes.VersaoSoftware = "2.15";
  // Each <br> becomes a line break and the carriage return one more, so "op<br>\r" leaves an empty
  // line before CRC ERROR in the expected text.
  detalhes.Extra = "Equip: K7<br>USER: op<br>\rCRC ERROR";
  QString mostrado;
  Operador operador([&](QWidget& janela) {
    mostrado = janela.findChild<QTextEdit*>(QStringLiteral("rceDetalhes"))->toPlainText();
    // The cast holds because the one modal window open here is the details dialog. Accepting it
    // ends CarregaDatalhes with the Accepted result checked below.
    static_cast<QDialog&>(janela).accept();
  });
  TfrmDetalhesTeste janela;
  EXPECT_EQ(janela.CarregaDatalhes(detalhes), QDialog::Accepted);
  EXPECT_EQ(mostrado.toStdString(), "Software Version: 2.15\nEquip: K7\nUSER: op\n\nCRC ERROR");
}

}  // namespace
}  // namespace fumetra::testing
