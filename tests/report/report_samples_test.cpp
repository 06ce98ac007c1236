// The sample installation's reports as an inspector reads them: a stored test of every sample
// regulation and kind (cars with two exhausts, motorcycles, diesel tests with the most peaks the
// regulation records, continuous and simple tests) shown by the report window, which writes its
// PDF; the PDF is read back word by word with each word's place on the page. Every value the test
// stored and every inspection answer is on the sheet, unchecked limits show a dash, a 120-character
// owner and a five-line comment are whole, no word is printed over another or off the page, and
// every page carries the page header.
//
// With FUMETRA_AMOSTRAS_RELATORIO set to a folder, the PDFs are copied there to be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/conf_geral.h"
#include "log/log.h"
#include "paths/path_resolver.h"
#include "report/frm_relatorio.h"
#include "report/pasta_relatorio.h"
#include "amostras_relatorio.h"
#include "pdf_texto.h"
#include "support/temp_tree.h"

namespace fumetra::testing {
namespace {

namespace rel = fumetra::services::relatorio;

// The parts of the staged installation a report reads (not its programs).
std::string CopiaDados(const TempDir& dir) {
  const std::string raiz = dir / "instalacao";
  for (const char* pasta : {"data", "imgs", "k7", "opa"}) CopyTree(StageDir() + "/" + pasta, raiz + "/" + pasta);
  return raiz;
}

// Shows the report of the stored test and closes it, which writes its PDF.
void MostraEFecha(const std::string& pasta, int64_t cod) {
  QTimer fecha;
  QObject::connect(&fecha, &QTimer::timeout, [&fecha] {
    QWidget* janela = QApplication::activeModalWidget();
    if (janela == nullptr || !janela->isVisible()) return;
    fecha.stop();
    janela->findChild<QPushButton*>(QStringLiteral("adbFechar"))->click();
  });
  fecha.start(5);
  ui::relatorio::TfrmRelatorio janela;
  janela.ShowResultado(pasta, cod);
}

class ReportSamples : public ::testing::TestWithParam<TAmostra> {
 protected:
  static void SetUpTestSuite() {
    if (!qApp) {
      static int argc = 1;
      static char name[] = "report_samples_tests";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }
};

TEST_P(ReportSamples, TheSheetShowsEveryStoredValueWholeAndNothingOverprinted) {
  const TAmostra& amostra = GetParam();
  TempDir dir;
  const std::string raiz = CopiaDados(dir);
  config::TConfGeral& conf = config::TConfGeral::GI();
  conf.SetDirInstalacao(raiz);
  conf.ReadConf();
  services::TLog::GetInstance().SetArquivoLog(dir / "log.ini");
  const TTesteGravado teste = GravaAmostra(raiz, amostra, 7);

  MostraEFecha(teste.pasta, teste.cod);
  const std::string pdf = paths::Resolve(rel::ArquivoPdfTeste(conf.DirResultados(), teste.pasta));
  ASSERT_TRUE(std::filesystem::is_regular_file(pdf)) << pdf << "\n" << ReadText(dir / "log.ini");
  if (const char* amostras = std::getenv("FUMETRA_AMOSTRAS_RELATORIO")) {
    std::filesystem::create_directories(amostras);
    std::filesystem::copy_file(pdf, std::string(amostras) + "/" + amostra.nome + ".pdf",
                               std::filesystem::copy_options::overwrite_existing);
  }

  const std::vector<TPaginaPdf> paginas = PalavrasPdf(pdf);
  ASSERT_FALSE(paginas.empty());
  std::set<std::string> palavras;
  std::string todas;
  for (size_t p = 0; p < paginas.size(); ++p) {
    SCOPED_TRACE("página " + std::to_string(p + 1));
    const TPaginaPdf& pagina = paginas[p];
    EXPECT_EQ(Sobrepostas(pagina), std::vector<std::string>{});
    for (const TPalavraPdf& palavra : pagina.palavras) {
      EXPECT_TRUE(palavra.xMin >= 0 && palavra.yMin >= 0 && palavra.xMax <= pagina.largura &&
                  palavra.yMax <= pagina.altura)
          << palavra.texto << " fora da página";
      palavras.insert(palavra.texto);
    }
    const std::string juntas = Juntas(pagina);
    EXPECT_NE(juntas.find("OficinaExemplo"), std::string::npos) << "sem o cabeçalho da página";
    todas += juntas;
  }
  for (const std::string& valor : teste.valores) EXPECT_TRUE(palavras.count(valor)) << "falta o valor " << valor;
  // An unchecked limit never reads as a limit of zero.
  EXPECT_FALSE(palavras.count("0,00"));
  for (const std::string& texto : teste.textos) {
    EXPECT_NE(todas.find(SemEspacos(texto)), std::string::npos) << "falta o texto " << texto;
  }
}

INSTANTIATE_TEST_SUITE_P(Amostras, ReportSamples, ::testing::ValuesIn(Amostras()),
                         [](const ::testing::TestParamInfo<TAmostra>& info) { return info.param.nome; });

}  // namespace
}  // namespace fumetra::testing
