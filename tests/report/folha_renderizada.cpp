/*
 * Produces a stored test's PDF through the real report window and checks the printed pages.
 * CopiaInstalacao prepares an installation to work in, PdfDaJanela opens and closes the window on
 * a test and finds the PDF, and LeFolha reads that PDF into words while checking its layout.
 * PdfDaJanela needs a running QApplication and a configuration that already points to the
 * installation holding the test.
 */
#include "folha_renderizada.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "config/conf_geral.h"
#include "paths/path_resolver.h"
#include "pdf_texto.h"
#include "report/frm_relatorio.h"
#include "report/pasta_relatorio.h"

namespace fumetra::testing {

namespace stdfs = std::filesystem;

std::string CopiaInstalacao(const TempDir& dir, bool plugins) {
  const std::string raiz = dir / "instalacao";
  // Copied, not linked, so that tests can write results without changing the stage.
  for (const char* pasta : {"data", "imgs", "k7", "opa"}) CopyTree(StageDir() + "/" + pasta, raiz + "/" + pasta);
  if (plugins) {
    stdfs::create_directory_symlink(StageDir() + "/library", raiz + "/library");
    stdfs::create_directories(raiz + "/bin/log");
    for (const auto& entrada : stdfs::directory_iterator(StageDir() + "/bin")) {
      // The copy already has its own log folder; linking the stage's one would fail on the
      // existing name.
      if (entrada.path().filename() == "log") continue;
      stdfs::create_symlink(entrada.path(), raiz + "/bin/" + entrada.path().filename().string());
    }
  }
  return raiz;
}

std::string PdfDaJanela(const std::string& pasta, int64_t cod, const std::string& nome) {
  // Showing the window blocks until it is closed, so this timer, which runs inside its event loop,
  // has to press the close button.
  QTimer fecha;
  QObject::connect(&fecha, &QTimer::timeout, [&fecha] {
    QWidget* janela = QApplication::activeModalWidget();
    // Not on screen yet: the next tick, 5 ms later, tries again.
    if (janela == nullptr || !janela->isVisible()) return;
    // Stopped first, so that no further tick presses the button while the window is closing.
    fecha.stop();
    janela->findChild<QPushButton*>(QStringLiteral("adbFechar"))->click();
  });
  fecha.start(5);
  {
    // The inner scope destroys the window before the PDF is looked for.
    ui::relatorio::TfrmRelatorio janela;
    janela.ShowResultado(pasta, cod);
    if (janela.DirRelatorioAtual().empty()) return {};
  }
  const config::TConfGeral& conf = config::TConfGeral::GI();
  const std::string pdf = paths::Resolve(services::relatorio::ArquivoPdfTeste(conf.DirResultados(), pasta));
  if (!stdfs::is_regular_file(pdf)) return {};
  if (const char* amostras = std::getenv("FUMETRA_AMOSTRAS_RELATORIO")) {
    stdfs::create_directories(amostras);
    // Overwriting lets the samples be produced again into the same folder.
    stdfs::copy_file(pdf, std::string(amostras) + "/" + nome + ".pdf", stdfs::copy_options::overwrite_existing);
  }
  return pdf;
}

TFolha LeFolha(const std::string& pdf) {
  TFolha folha;
  const std::vector<TPaginaPdf> paginas = PalavrasPdf(pdf);
  folha.paginas = paginas.size();
  for (size_t p = 0; p < paginas.size(); ++p) {
    SCOPED_TRACE("página " + std::to_string(p + 1));
    const TPaginaPdf& pagina = paginas[p];
    // These are non-fatal checks, so a bad page does not keep the remaining pages from being read.
    EXPECT_EQ(Sobrepostas(pagina), std::vector<std::string>{});
    for (const TPalavraPdf& palavra : pagina.palavras) {
      EXPECT_TRUE(palavra.xMin >= 0 && palavra.yMin >= 0 && palavra.xMax <= pagina.largura &&
                  palavra.yMax <= pagina.altura)
          << palavra.texto << " fora da página";
      folha.palavras.insert(palavra.texto);
    }
    // Compared without blanks, so the header is found even when its name is split into several
    // words.
    const std::string juntas = Juntas(pagina);
    EXPECT_NE(juntas.find("OficinaExemplo"), std::string::npos) << "sem o cabeçalho da página";
    folha.juntas += juntas;
  }
  return folha;
}

}  // namespace fumetra::testing
