// The screen check over every window the station opens: each scene in the three languages on the
// screen this process was given (FUMETRA_TELA, "1280x800" unless set; the suite is registered once
// per orientation), with no text cut, no control outside the screen, cut off by its panel or under
// another panel or window, and no touched control too small or with too small a text.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "aplicacao_telas.h"
#include "cena.h"
#include "palco.h"
#include "support/temp_tree.h"
#include "verificacao_tela.h"

namespace {

using namespace fumetra::telas;

class VerificacaoTelas : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char nome[] = "station_screen_check_tests";
    static char* argv[] = {nome, nullptr};
    const char* tela = std::getenv("FUMETRA_TELA");
    // Like every suite's application, it lives until the process ends.
    if (!qApp) CriaAplicacaoTelas(LeTamanhoTela(tela ? tela : "").value_or(QSize(1280, 800)), argc, argv).release();
    static const fumetra::testing::TempDir pasta;
    static TPalco palco(CopiaInstalacao(pasta.Path()));
    palco_ = &palco;
  }

  static TPalco* palco_;
};

TPalco* VerificacaoTelas::palco_ = nullptr;

TEST_P(VerificacaoTelas, NothingCutHiddenOrTooSmallInAnyLanguage) {
  const TCena* cena = CenaDeNome(GetParam());
  ASSERT_NE(cena, nullptr);
  const QRect tela = QGuiApplication::primaryScreen()->geometry();
  for (const std::string& idioma : IdiomasEstacao()) {
    QString falhas;
    const bool mostrou = palco_->Executa(*cena, idioma, [&](const TTelaMontada& montada) {
      for (const TFalhaTela& f : VerificaTela(montada.janelas, tela)) {
        falhas += QString::fromStdString(montada.rotulo.empty() ? "" : montada.rotulo + ": ") + Descreve(f) + "\n";
      }
    });
    EXPECT_TRUE(mostrou) << idioma << ": the scene showed nothing";
    EXPECT_TRUE(falhas.isEmpty()) << idioma << " on " << tela.width() << "x" << tela.height() << ":\n"
                                  << falhas.toStdString();
  }
}

std::vector<std::string> NomesDasCenas() {
  std::vector<std::string> nomes;
  for (const TCena& c : Cenas()) nomes.push_back(c.nome);
  return nomes;
}

INSTANTIATE_TEST_SUITE_P(Estacao, VerificacaoTelas, ::testing::ValuesIn(NomesDasCenas()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
