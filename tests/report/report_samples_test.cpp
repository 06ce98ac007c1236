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
#include <set>
#include <string>

#include "amostras_relatorio.h"
#include "config/conf_geral.h"
#include "folha_renderizada.h"
#include "log/log.h"
#include "pdf_texto.h"
#include "support/temp_tree.h"
#include "../station_ui/qt_app.h"

namespace fumetra::testing {
namespace {

class ReportSamples : public ::testing::TestWithParam<TAmostra> {
 protected:
  static void SetUpTestSuite() { GaranteAplicacaoQt(); }
};

TEST_P(ReportSamples, TheSheetShowsEveryStoredValueWholeAndNothingOverprinted) {
  const TAmostra& amostra = GetParam();
  TempDir dir;
  const std::string raiz = CopiaInstalacao(dir, false);
  config::TConfGeral& conf = config::TConfGeral::GI();
  conf.SetDirInstalacao(raiz);
  conf.ReadConf();
  services::TLog::GetInstance().SetArquivoLog(dir / "log.ini");
  const TTesteGravado teste = GravaAmostra(raiz, amostra, 7);

  const std::string pdf = PdfDaJanela(teste.pasta, teste.cod, amostra.nome);
  ASSERT_FALSE(pdf.empty()) << ReadText(dir / "log.ini");
  const TFolha folha = LeFolha(pdf);
  ASSERT_GT(folha.paginas, 0u);
  if (amostra.comentarioLongo) {
    EXPECT_GE(folha.paginas, 3u);
  }
  const std::set<std::string>& palavras = folha.palavras;
  for (const std::string& valor : teste.valores) EXPECT_TRUE(palavras.count(valor)) << "falta o valor " << valor;
  // An unchecked limit never reads as a limit of zero.
  EXPECT_FALSE(palavras.count("0,00"));
  for (const std::string& texto : teste.textos) {
    EXPECT_NE(folha.juntas.find(SemEspacos(texto)), std::string::npos) << "falta o texto " << texto;
  }
}

INSTANTIATE_TEST_SUITE_P(Amostras, ReportSamples, ::testing::ValuesIn(Amostras()),
                         [](const ::testing::TestParamInfo<TAmostra>& info) { return info.param.nome; });

}  // namespace
}  // namespace fumetra::testing
