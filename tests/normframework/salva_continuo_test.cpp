// The operator's save request and pause during an official procedure, in-process: the
// interruption form's reasons, one save per test, the pause that leaves the pump alone, and
// requests that arrive when no test branch runs.
#include <gtest/gtest.h>

#include <optional>

#include "engine/normativa.h"
#include "engine_target.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "scenario_player.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

// An official branch that stands for a phase: one reading, then two waits inside Msg, during which
// the scenario's buttons act. It reports an interruption as a phase would.
class TProcedimentoEspera : public TNormativa {
 public:
  bool depoisDaUltimaLeitura = false;  // wait with the reading index one past the last reading

 protected:
  TResultado ExecutaOficial() override {
    fEscapAtual = vIndexCombAtual = fLeituraAtual = 0;
    NovaLeituraOficial();
    if (depoisDaUltimaLeitura) ++fLeituraAtual;
    fLoop = true;
    fCallbacks.OnDllMsg("fase 1", domain::T_TipoMsg::tMsgAviso);
    fCallbacks.OnDllMsg("fase 2", domain::T_TipoMsg::tMsgAviso);
    return fLoop ? TResultado::tErrNone : TResultado::tResLoopInterr;
  }
};

constexpr const char* kSelecaoOficial =
    "select tipo_teste next Teste.Tipo=1\nselect categoria next Veiculo.Tipo=0\n"
    "select combust next Combustiveis.0=1\nselect ano next Veiculo.Ano=2012\nselect escapamentos next\n"
    "select limites_rotacao next\nselect cilindradas_veiculo next\nselect alimentacao next\n"
    "select placa next Veiculo.placa=ABC1234 Teste.ProntoPraTeste=1\n"
    "default msg ok\n";

struct Execucao {
  TResultado resultado;
  std::string transcricao;
};

class InterrupcaoOficial : public ::testing::Test {
 protected:
  void SetUp() override { NovaInstalacao(); }

  // A fresh copy of the stage for each case of a table.
  void NovaInstalacao() {
    pasta_.emplace();
    instalacao_ = fumetra::testing::CopyStage(*pasta_);
    engine_.SetDirInstalacao(instalacao_);
  }

  Execucao Executa(const std::string& cenario) {
    testhost::TErroCenario erro;
    auto lido = testhost::LeCenario(std::string(kSelecaoOficial) + cenario, erro);
    if (!lido) {  // fails the test without playing anything
      ADD_FAILURE() << "scenario line " << erro.Linha << ": " << erro.Texto;
      return {TResultado::tErrDesconhecido, {}};
    }
    testhost::TReprodutor reprodutor(std::move(*lido), instalacao_, relogio_);
    engine_.Callbacks() = reprodutor.Handlers();
    TAlvoEngine alvo(engine_);
    const TResultado resultado = reprodutor.Executa(alvo);
    EXPECT_FALSE(reprodutor.Falhou()) << reprodutor.Transcricao(false);
    return {resultado, reprodutor.Transcricao(true)};
  }

  ini::IniFile ResFrm() const { return ini::IniFile(paths::ResolveIn(instalacao_, "\\data\\personal\\res_frm.ini")); }

  std::optional<fumetra::testing::TempDir> pasta_;
  std::string instalacao_;
  fumetra::testing::FakeRuntime relogio_;
  TProcedimentoEspera engine_;
};

TEST_F(InterrupcaoOficial, TheReasonDecidesWhetherAndHowTheTestIsSaved) {
  struct Caso {
    const char* formulario;  // the form's answer, with what it writes
    const char* resultado;   // the saved verdict; nullptr: nothing saved
  };
  const Caso casos[] = {
      {"form interrompe_oficial 1 Interrupcao.Motivo=1", "Reprovado"},
      {"form interrompe_oficial 1 Interrupcao.Motivo=2", "Rejeitado"},
      {"form interrompe_oficial 1 Interrupcao.Motivo=0", nullptr},
      {"form interrompe_oficial 1 Interrupcao.Motivo=7", nullptr},
      {"form interrompe_oficial cancel", nullptr},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.formulario);
    NovaInstalacao();
    // A reason left by an earlier interruption never decides this one.
    ASSERT_TRUE(ResFrm().WriteInteger("Interrupcao", "Motivo", 2));
    const Execucao e = Executa(std::string(caso.formulario) + "\nat Msg 1 SalvaContinuo\n");
    // The running phase ended: the procedure saw its loop flag cleared.
    EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
    EXPECT_NE(e.transcricao.find("  > SalvaContinuo\nSolicitaForm(\"interrompe_oficial\", false, \"\")"), std::string::npos)
        << e.transcricao;
    if (caso.resultado) {
      EXPECT_EQ(RegistrosIndice(instalacao_), 1u);
      EXPECT_EQ(Campo(instalacao_, "indice.xml", 1, "resultado"), caso.resultado);
      const auto pastas = PastasDeTestes(instalacao_);
      ASSERT_EQ(pastas.size(), 1u);
      ConfereConjunto(instalacao_, pastas[0], 1);
      EXPECT_NE(Campo(instalacao_, pastas[0] + "\\info.xml", 1, "info").find("Teste interrompido pelo operador."),
                std::string::npos);
      EXPECT_NE(e.transcricao.find("ShowResultado(1)"), std::string::npos);
    } else {
      EXPECT_EQ(RegistrosIndice(instalacao_), 0u);
      EXPECT_TRUE(PastasDeTestes(instalacao_).empty());
    }
  }
}

TEST_F(InterrupcaoOficial, AfterTheLastReadingTheInterruptionTouchesNoReadingAndStillSaves) {
  engine_.depoisDaUltimaLeitura = true;
  const Execucao e = Executa(
      "form interrompe_oficial 1 Interrupcao.Motivo=1\nat Msg 1 SalvaContinuo\nat Msg 1 SetRpmEnabled 0\n"
      "at Msg 1 SetTempEnabled 0\n");
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  EXPECT_EQ(RegistrosIndice(instalacao_), 1u);
  EXPECT_EQ(Campo(instalacao_, "indice.xml", 1, "resultado"), "Reprovado");
}

TEST_F(InterrupcaoOficial, ASecondRequestAfterTheSaveAsksNothingAndSavesNothing) {
  const Execucao e = Executa(
      "form interrompe_oficial 1 Interrupcao.Motivo=2\nat Msg 1 SalvaContinuo\nat Msg 2 SalvaContinuo\n");
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  EXPECT_EQ(RegistrosIndice(instalacao_), 1u);
  size_t formularios = 0;
  for (size_t p = e.transcricao.find("SolicitaForm("); p != std::string::npos; p = e.transcricao.find("SolicitaForm(", p + 1)) {
    ++formularios;
  }
  EXPECT_EQ(formularios, 1u);
}

TEST_F(InterrupcaoOficial, PauseDuringAnOfficialProcedureKeepsThePumpAsItIs) {
  const Execucao e = Executa("at Msg 1 SetPausa 1\nat Msg 1 GetPausa\nat Msg 2 SetPausa 0\n");
  EXPECT_NE(e.transcricao.find("  > GetPausa -> true"), std::string::npos);
  // The only pump call is the frame's switch-off after the normal end.
  EXPECT_NE(e.transcricao.find("  > SetPausa(false)\nMsg(\"fase 2\", tMsgAviso) -> 1\nSolicitaBomba(false, feNil)"),
            std::string::npos)
      << e.transcricao;
  EXPECT_EQ(e.transcricao.find("SolicitaBomba(true"), std::string::npos);
}

TEST_F(InterrupcaoOficial, RequestsDuringTheSelectionDoNothing) {
  testhost::TErroCenario erro;
  auto lido = testhost::LeCenario("at SolicitaSelecionador 1 SalvaContinuo\nselect tipo_teste cancel\n", erro);
  ASSERT_TRUE(lido);
  testhost::TReprodutor reprodutor(std::move(*lido), instalacao_, relogio_);
  engine_.Callbacks() = reprodutor.Handlers();
  TAlvoEngine alvo(engine_);
  EXPECT_EQ(reprodutor.Executa(alvo), TResultado::tResLoopInterr);
  EXPECT_EQ(reprodutor.Transcricao(true).find("SolicitaForm"), std::string::npos);
  EXPECT_EQ(RegistrosIndice(instalacao_), 0u);
}

}  // namespace
}  // namespace fumetra::normframework::testing
