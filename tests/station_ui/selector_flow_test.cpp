// The vehicle selection of the sample regulation answered screen by screen, in the order of its
// step list, and read back the way the plug-in reads it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/conf_geral.h"
#include "fotografia.h"
#include "layout/layout.h"
#include "operador_modal.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "paths/path_resolver.h"
#include "qt_app.h"
#include "selveic/sel_veic.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::ui;
using fumetra::normframework::TCategoriaVeiculo;
using fumetra::normframework::TSelVeic;

// What the operator does on one screen: buttons to press and texts to type, by object name.
struct Passo {
  // The step's name in the step list; it opens the screen, names its picture and marks a failure.
  std::string node;
  std::vector<std::pair<std::string, std::string>> acoes;  // (name, text to type; empty: click)
};

// Opens one selection screen and answers it. AbreSelecionador returns only when the screen is
// done, so the answers come from the operator object created before the call: its first callback
// finds the screen and its second acts on it.
void Responde(const Passo& passo, bool analisadorGases) {
  fumetra::testing::OperadorModal<TfrmOpcoes> operador(
      []() -> TfrmOpcoes* {
        TfrmOpcoes* tela = frmOpcoes();
        // Being visible is not enough: until Tag() is 1 the callback gives null and the screen is
        // left alone.
        return tela && tela->isVisible() && tela->Tag() == 1 ? tela : nullptr;
      },
      [&passo](TfrmOpcoes& tela) {
        // Taken before the first action, so the picture shows the screen as it is offered.
        fumetra::testing::Fotografa(tela, ("selecao_" + passo.node).c_str());
        for (const auto& [nome, texto] : passo.acoes) {
          QWidget* alvo = tela.findChild<QWidget*>(QString::fromStdString(nome));
          // ASSERT leaves only this lambda, not the test; it keeps a null target away from the
          // clicks and keys below.
          ASSERT_TRUE(alvo) << nome;
          // Since an empty text means a click, a field that should stay empty is left out of the
          // step, as the diesel test does with edtProprietario.
          if (texto.empty()) {
            QTest::mouseClick(alvo, Qt::LeftButton);
          } else {
            QTest::keyClicks(alvo, QString::fromStdString(texto));
          }
        }
        // Some screens close on the touch itself, so Return goes only to one that is still open.
        if (tela.isVisible()) QTest::keyClick(&tela, Qt::Key_Return);  // screens with a Next button
      });
  const std::string norma = fumetra::testing::InstalacaoDeTeste() + "\\data\\Normas\\Cendoro";
  EXPECT_EQ(AbreSelecionador(nullptr, norma, passo.node, analisadorGases), 1) << passo.node;
}

class FluxoSelecionador : public ::testing::Test {
 protected:
  void SetUp() override {
    fumetra::testing::GaranteAplicacaoQt();
    instalacao_ = fumetra::testing::InstalacaoDeTeste();
    SetRetanguloTrabalho(QRect(0, 60, 1024, 640));
    // Empties the answers file, so nothing from an earlier test is read back. It must follow
    // InstalacaoDeTeste, which loads the configuration that names the file.
    fumetra::testing::WriteText(fumetra::paths::Resolve(fumetra::config::TConfGeral::GI().IniSelVeic()), "");
  }
  // Reads the answers from disk into a new object, so the checks cover what the screens saved and
  // not what is held in memory.
  TSelVeic Respostas() const {
    TSelVeic sel;
    // ReadConf takes no path, so the folder has to be set first.
    sel.SetDir(instalacao_ + "\\data\\personal");
    sel.ReadConf();
    return sel;
  }
  std::string instalacao_;
};

TEST_F(FluxoSelecionador, ACarOfTwoFuelsAnsweredScreenByScreenReadsBackInThePlugIn) {
  const std::vector<Passo> passos = {
      {"tipo_teste", {{"adb_tipo_teste_1_1", ""}}},
      {"categoria", {{"adb_categoria_1_1", ""}}},
      {"combust", {{"adbOpcoes_01_01_01", ""}, {"adbOpcoes_01_01_02", ""}}},
      {"ano", {{"edtAno", "2015"}}},
      {"escapamentos", {{"adb_escapamentos_1_2", ""}}},
      {"limites_rotacao", {{"edtMLMin", "700"}, {"edtMLMax", "950"}}},
      {"cilindradas_veiculo", {{"adb_cilindradas_veiculo_1_2", ""}}},
      {"alimentacao", {{"adb_alimentacao_1_2", ""}}},
      {"placa", {{"edtPlaca", "abc1d23"}, {"edtProprietario", "Ana"}}},
  };
  // True stands for a gas analyser. The diesel test passes false, and there the first button of
  // the combust screen gives fuel code 4, where here it gives 1.
  for (const Passo& passo : passos) Responde(passo, true);

  const TSelVeic sel = Respostas();
  EXPECT_EQ(sel.TipoTeste(), fumetra::domain::TTipoTeste::Oficial);
  EXPECT_EQ(sel.Tipo(), TCategoriaVeiculo::Carro);
  // ASSERT, because the next two lines index the list.
  ASSERT_EQ(sel.Combustiveis().Count(), 2);
  EXPECT_EQ(sel.Combustiveis().Items()[0].Codigo, 1);
  EXPECT_EQ(sel.Combustiveis().Items()[1].Codigo, 2);
  EXPECT_EQ(sel.Ano(), 2015u);
  EXPECT_EQ(sel.NumEscapamentos(), 2);
  EXPECT_EQ(sel.ConfDiesel().MLMin, 700u);
  EXPECT_EQ(sel.ConfDiesel().MLMax, 950u);
  // What the report prints of the capacity and the fuel system: the buttons' captions.
  EXPECT_EQ(sel.Cilindradas(), 1600);
  // The number kept for a range is its upper end, 1600 for this caption. The open range in the
  // diesel test, above 2.000, gives 2001.
  EXPECT_EQ(sel.CilindradasDesc(), "1.001 a 1.600 cm³");
  EXPECT_EQ(sel.SisAlimentacao(), "Injeção eletrônica");
  // Typed as abc1d23 and Ana: plate and owner both come back in capitals.
  EXPECT_EQ(sel.Placa(), "ABC1D23");
  EXPECT_EQ(sel.Proprietario(), "ANA");
  EXPECT_TRUE(sel.ProntoPraTeste());
}

TEST_F(FluxoSelecionador, ADieselWithTypedSpeedsAndACutOffRange) {
  const std::vector<Passo> passos = {
      {"tipo_teste", {{"adb_tipo_teste_1_1", ""}}},
      {"categoria", {{"adb_categoria_1_1", ""}}},
      {"rotacao_digitada", {{"adb_rotacao_digitada_1_1", ""}}},
      {"combust", {{"adbOpcoes_01_01_01", ""}}},  // the diesel fuel, the only one offered: one touch
      {"ano", {{"edtAno", "2010"}}},
      {"escapamentos", {{"adb_escapamentos_1_1", ""}}},
      {"caracteristicas", {{"adb_caracteristicas_1_1", ""}, {"adb_caracteristicas_2_2", ""}, {"adb_caracteristicas_3_2", ""}}},
      {"alimentacao", {{"adb_alimentacao_1_2", ""}}},
      {"limites_marcha_lenta", {{"edtMLMin", "650"}, {"edtMLMax", "800"}}},
      {"limites_diesel_rot", {{"adb_limites_diesel_rot_1_1", ""}}},
      {"rotacao_corte_faixa", {{"edtRCMin", "2500"}, {"edtRCMax", "3000"}}},
      {"opacidade_max", {{"edtOpacMax", "1.5"}}},
      {"cilindradas_veiculo", {{"adb_cilindradas_veiculo_1_4", ""}}},
      {"placa", {{"edtPlaca", "XYZ9876"}}},
  };
  for (const Passo& passo : passos) Responde(passo, false);

  const TSelVeic sel = Respostas();
  EXPECT_EQ(sel.Tipo(), TCategoriaVeiculo::Diesel);
  ASSERT_EQ(sel.Combustiveis().Count(), 1);
  EXPECT_EQ(sel.Combustiveis().Comb(0)->Codigo, 4);
  // Two choices from separate screens: rotacao_digitada sets this one, and limites_diesel_rot sets
  // the next, after which the cut-off is asked as a minimum and a maximum.
  EXPECT_EQ(sel.DigitarRotacao(), 1);
  EXPECT_EQ(sel.RotacaoPorFaixa(), 1);
  EXPECT_EQ(sel.Ano(), 2010u);
  // The caracteristicas screen takes three answers in one step: its buttons 1_1, 2_2 and 3_2 are
  // read back here as true, 2 and false.
  EXPECT_TRUE(sel.Catalisador());
  EXPECT_EQ(sel.NacImport(), 2u);
  EXPECT_FALSE(sel.InjArTurbo());
  // What a button means depends on the earlier answers: adb_alimentacao_1_2 is electronic
  // injection in the car test and Turbo here.
  EXPECT_EQ(sel.SisAlimentacao(), "Turbo");
  EXPECT_EQ(sel.Cilindradas(), 2001);
  EXPECT_EQ(sel.CilindradasDesc(), "Acima de 2.000 cm³");
  EXPECT_EQ(sel.ConfDiesel().MLMin, 650u);
  EXPECT_EQ(sel.ConfDiesel().RotCorteMin, 2500u);
  EXPECT_EQ(sel.ConfDiesel().RotCorteMax, 3000u);
  EXPECT_DOUBLE_EQ(sel.ConfDiesel().OpacMax, 1.5);  // typed with a point, read as a decimal
  EXPECT_EQ(sel.Placa(), "XYZ9876");
  // Ready although no owner was typed; the last step fills in the plate alone.
  EXPECT_TRUE(sel.ProntoPraTeste());
}

}  // namespace
