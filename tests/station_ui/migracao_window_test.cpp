// The import window over a copy of the staged installation holding an old store.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "datapacket/packet_reader.h"
#include "migracao/frm_migracao.h"
#include "migracao/importa_resultados.h"
#include "qt_app.h"
#include "support/temp_tree.h"

namespace fumetra::ui {
namespace {

namespace stdfs = std::filesystem;
const std::string kFixture = std::string(FUMETRA_SOURCE_DIR) + "/tests/station_services/fixtures/geracao_anterior";

class JanelaMigracaoTest : public ::testing::Test {
 protected:
  // Each test begins with an empty destination folder and a fresh copy of the old store under k7
  // and opa. The removals come before the copies so that results already in the installation
  // cannot mix with the fixture or satisfy an assertion.
  void SetUp() override {
    testing::GaranteAplicacaoQt();
    inst_ = testing::InstalacaoDeTeste();
    stdfs::remove_all(inst_ + "/data/Resultados");
    stdfs::create_directories(inst_ + "/data/Resultados");
    for (const char* instrumento : {"k7", "opa"}) {
      stdfs::remove_all(inst_ + "/" + instrumento + "/data/resultados");
      testing::CopyTree(kFixture + "/" + instrumento, inst_ + "/" + instrumento + "/data/resultados");
    }
  }
  std::string inst_;
};

TEST_F(JanelaMigracaoTest, ImportsOnceAndCloses) {
  TfrmMigracao janela;
  janela.SetTexto([](std::string_view chave) { return std::string(chave); });
  EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Importando dados da versão anterior..."));
  // The import runs to its end inside this call, so the checks below look at the final state: bar
  // at 100 and the last status text still readable on the closed window.
  janela.MigraVersao();

  EXPECT_FALSE(janela.isVisible());
  EXPECT_EQ(janela.ProgressBar1().value(), 100);
  EXPECT_EQ(janela.lblStatus().text(), "Importando teste 2");
  const auto indice = datapacket::LoadDataPacket(inst_ + "/data/Resultados/indice.xml");
  EXPECT_EQ(indice.RowCount(), 5u);
  EXPECT_EQ(indice.Text(0, indice.FieldIndex("teste")), "resTesteK7");

  // The window's tag: a second call does nothing, even with a source under its old name again.
  stdfs::remove_all(inst_ + "/data/Resultados");
  // With the index deleted and a source back in place, a repeated import would write the index
  // again; its absence is what shows that the second call did nothing.
  testing::CopyTree(kFixture + "/k7", inst_ + "/k7/data/resultados");
  janela.MigraVersao();
  EXPECT_FALSE(stdfs::exists(inst_ + "/data/Resultados/indice.xml"));
}

TEST_F(JanelaMigracaoTest, AFailureClosesTheWindowAndReachesTheCaller) {
  // One file less in the k7 store makes the import fail. Geral.xml must then still be at its old
  // path and no index written, so the old results stay where they were.
  stdfs::remove(inst_ + "/k7/data/resultados/leituras.xml");
  TfrmMigracao janela;
  EXPECT_THROW(janela.MigraVersao(), services::migracao::ErroMigracao);
  EXPECT_FALSE(janela.isVisible());
  EXPECT_FALSE(stdfs::exists(inst_ + "/data/Resultados/indice.xml"));
  EXPECT_TRUE(stdfs::exists(inst_ + "/k7/data/resultados/Geral.xml"));
}

}  // namespace
}  // namespace fumetra::ui
