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
  std::string node;
  std::vector<std::pair<std::string, std::string>> acoes;  // (name, text to type; empty: click)
};

void Responde(const Passo& passo) {
  fumetra::testing::OperadorModal<TfrmOpcoes> operador(
      []() -> TfrmOpcoes* {
        TfrmOpcoes* tela = frmOpcoes();
        return tela && tela->isVisible() && tela->Tag() == 1 ? tela : nullptr;
      },
      [&passo](TfrmOpcoes& tela) {
        for (const auto& [nome, texto] : passo.acoes) {
          QWidget* alvo = tela.findChild<QWidget*>(QString::fromStdString(nome));
          ASSERT_TRUE(alvo) << nome;
          if (texto.empty()) {
            QTest::mouseClick(alvo, Qt::LeftButton);
          } else {
            QTest::keyClicks(alvo, QString::fromStdString(texto));
          }
        }
        if (tela.isVisible()) QTest::keyClick(&tela, Qt::Key_Return);  // screens with a Next button
      });
  const std::string norma = fumetra::testing::InstalacaoDeTeste() + "\\data\\Normas\\Cendoro";
  EXPECT_EQ(AbreSelecionador(nullptr, norma, passo.node, true), 1) << passo.node;
}

TEST(FluxoSelecionador, ACarOfTwoFuelsAnsweredScreenByScreenReadsBackInThePlugIn) {
  fumetra::testing::GaranteAplicacaoQt();
  const std::string instalacao = fumetra::testing::InstalacaoDeTeste();
  SetRetanguloTrabalho(QRect(0, 60, 1024, 640));
  fumetra::testing::WriteText(fumetra::paths::Resolve(fumetra::config::TConfGeral::GI().IniSelVeic()), "");

  const std::vector<Passo> passos = {
      {"tipo_teste", {{"adb_tipo_teste_1_1", ""}}},
      {"categoria", {{"adb_categoria_1_1", ""}}},
      {"combust", {{"adbOpcoes_01_01_01", ""}, {"adbOpcoes_01_01_02", ""}}},
      {"ano", {{"edtAno", "2015"}}},
      {"escapamentos", {{"adb_escapamentos_1_2", ""}}},
      {"limites_rotacao", {{"edtMLMin", "700"}, {"edtMLMax", "950"}}},
      {"placa", {{"edtPlaca", "abc1d23"}, {"edtProprietario", "Ana"}}},
  };
  for (const Passo& passo : passos) Responde(passo);

  TSelVeic sel;
  sel.SetDir(instalacao + "\\data\\personal");
  sel.ReadConf();
  EXPECT_EQ(sel.TipoTeste(), fumetra::domain::TTipoTeste::Oficial);
  EXPECT_EQ(sel.Tipo(), TCategoriaVeiculo::Carro);
  ASSERT_EQ(sel.Combustiveis().Count(), 2);
  EXPECT_EQ(sel.Combustiveis().Items()[0].Codigo, 1);
  EXPECT_EQ(sel.Combustiveis().Items()[1].Codigo, 2);
  EXPECT_EQ(sel.Ano(), 2015u);
  EXPECT_EQ(sel.NumEscapamentos(), 2);
  EXPECT_EQ(sel.ConfDiesel().MLMin, 700u);
  EXPECT_EQ(sel.ConfDiesel().MLMax, 950u);
  EXPECT_EQ(sel.Placa(), "ABC1D23");
  EXPECT_EQ(sel.Proprietario(), "ANA");
  EXPECT_TRUE(sel.ProntoPraTeste());
}

}  // namespace
