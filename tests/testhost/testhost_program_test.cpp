// The test host program on a copy of the staged installation: transcript file, exit status for a
// completed run, a bounded run and a bad scenario.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/temp_tree.h"

namespace {

using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// The shell splits the arguments, so paths must not contain spaces. A run that does not exit
// normally gives -1, which no test expects.
int Executa(const std::string& argumentos) {
  const int estado = std::system((std::string(TESTHOST_PROGRAM) + " " + argumentos + " 2>/dev/null").c_str());
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

TEST(TestHostProgram, RunsAPluginFromAScenario) {
  TempDir pasta;
  const std::string instalacao = fumetra::testing::CopyStage(pasta);
  WriteText(pasta / "cancela.scn", "select tipo_teste next Teste.Tipo=1\nselect categoria cancel\n");
  // The '/' of TempDir binds tighter than '+', so each path is complete before it is joined to the
  // command.
  EXPECT_EQ(Executa(instalacao + " " + pasta / "cancela.scn" + " --collapsed --transcript " + pasta / "t.txt"), 0);
  // The installation's path is printed as <inst>, which keeps the text independent of the
  // temporary folder. A cancelled test still counts as a completed run, hence status 0.
  EXPECT_EQ(ReadText(pasta / "t.txt"),
            "  > IniciaTeste\n"
            "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"tipo_teste\") -> 1\n"
            "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"categoria\") -> 2\n"
            "CarregaParams(Oficial)\nMostraPaineis(false, false)\nClearMsg\nFinalizaLeitura\n= IniciaTeste -> 5\n");

  // The default keeps answering selections, so the run ends at the bound with status 1.
  WriteText(pasta / "limite.scn", "limit callbacks 2\ndefault select 7\n");
  EXPECT_EQ(Executa(instalacao + " " + pasta / "limite.scn" + " --transcript " + pasta / "l.txt"), 1);

  WriteText(pasta / "errado.scn", "select tipo_teste\n");
  EXPECT_EQ(Executa(instalacao + " " + pasta / "errado.scn"), 2);
  EXPECT_EQ(Executa(pasta / "nenhuma " + pasta / "cancela.scn"), 2);  // no installation there
  // Without a scenario argument the status is 2 as well.
  EXPECT_EQ(Executa(instalacao), 2);
}

}  // namespace
