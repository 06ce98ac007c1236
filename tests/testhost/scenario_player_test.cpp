// The player against a scripted stand-in for an engine: readings over virtual time, faults, the
// station's stop, the bounds, answers with their keys, and the collapsed transcript.
#include "scenario_player.h"

#include <gtest/gtest.h>

#include <functional>

#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::testhost {
namespace {

using domain::TResultado;

// Stands in for an engine: its test is a function of the handlers; control calls set flags.
class MotorFalso : public TAlvoControle {
 public:
  MotorFalso(domain::TDllCallbacks& h, std::function<TResultado()> teste) : h_(h), teste_(std::move(teste)) {}
  // The flag is set before the test function runs, so a call made from inside the test gets
  // tResEmLoop instead of starting it again. It is not reset: one engine object runs its test
  // once, and Executa makes a new one for each play.
  TResultado IniciaTeste() override { return emTeste_ ? TResultado::tResEmLoop : (emTeste_ = true, teste_()); }
  // Stops nothing by itself: a test function that should end on a stop has to check loop, as the
  // fault test does.
  void Interrompe() override {
    loop = false;
    ++interrupcoes;
  }
  void SetPausa(bool v) override { pausa = v; }
  bool GetPausa() override { return pausa; }
  void SetRpmEnabled(bool v) override { rpm = v; }
  bool GetRpmEnabled() override { return rpm; }
  void SetTempEnabled(bool v) override { temp = v; }
  bool GetTempEnabled() override { return temp; }
  bool GetCaptacaoRPM() override { return false; }
  void SalvaContinuo() override {}
  // Only Msg can be detached here; other names are ignored.
  void Desatribui(std::string_view callback) override {
    if (callback == "Msg") h_.OnDllMsg = nullptr;
  }
  bool loop = true, pausa = false, rpm = true, temp = true;
  int interrupcoes = 0;

 private:
  // A reference to the fixture's handlers, not a copy, so a handler detached by the engine is also
  // gone for the test function that calls through h_.
  domain::TDllCallbacks& h_;
  std::function<TResultado()> teste_;
  bool emTeste_ = false;
};

class ReprodutorTest : public ::testing::Test {
 protected:
  // WriteText creates the missing folders, so the placeholder file leaves data/personal ready for
  // the ini files that answers write.
  void SetUp() override { fumetra::testing::WriteText(pasta_ / "data/personal/.keep", ""); }

  // Plays the scenario against the stand-in engine. A scenario that does not parse fails the test
  // here; callers wrap the call in ASSERT_NO_FATAL_FAILURE, so nothing after it uses the player.
  void Executa(const std::string& texto, const std::function<TResultado()>& teste) {
    TErroCenario erro;
    auto cenario = LeCenario(texto, erro);
    ASSERT_TRUE(cenario) << erro.Linha << ": " << erro.Texto;
    // A second play in one test replaces the player, and the next two lines refresh the handlers
    // and the engine before anything runs, so no callback of the earlier player is used. The clock
    // and the folder carry over from play to play.
    reprodutor_.emplace(std::move(*cenario), pasta_.Path(), relogio_);
    h_ = reprodutor_->Handlers();
    motor_.emplace(h_, teste);
    reprodutor_->Executa(*motor_);
  }
  std::string Ini(const std::string& nome, const std::string& secao, const std::string& chave) const {
    return ini::IniFile(pasta_ / ("data/personal/" + nome)).ReadString(secao, chave, "<none>");
  }

  fumetra::testing::FakeRuntime relogio_;
  fumetra::testing::TempDir pasta_;
  domain::TDllCallbacks h_;
  std::optional<TReprodutor> reprodutor_;
  std::optional<MotorFalso> motor_;
};

TEST_F(ReprodutorTest, ReadingsFollowTheProfileOverTimeAndCollapse) {
  std::vector<uint32_t> rpms;
  // The scenario mixes the decimal point (0.5) and the decimal comma (0,4) on purpose: both are
  // read, and the transcript below prints both with a comma.
  ASSERT_NO_FATAL_FAILURE(Executa("reading 0 rpm=800 hc=120 co=0.5\nreading 5000 rpm=2500 hc=90 co=0,4\n", [&] {
    for (int i = 0; i < 8; ++i) {
      relogio_.Sleep(1000);
      domain::TLeituraEquip l;
      EXPECT_EQ(h_.OnDllSolicitaGetData(l, true), TResultado::tErrNone);
      rpms.push_back(l.Rpm);
      h_.OnDllProcessaMensagens();
    }
    h_.OnDllClearMsg();
    return TResultado::tErrNone;
  }));
  // The sleeps add up to 5000 ms by the fifth reading, where the second profile line takes over:
  // four readings at 800, then four at 2500.
  EXPECT_EQ(rpms, (std::vector<uint32_t>{800, 800, 800, 800, 2500, 2500, 2500, 2500}));
  // The collapsed form drops the call numbers and folds repeats even when other calls stand
  // between them: the eight ProcessaMensagens calls alternate with readings, yet give one line at
  // the place of the first.
  EXPECT_EQ(reprodutor_->Transcricao(true),
            "  > IniciaTeste\n"
            "SolicitaGetData(true) -> 0 {hc=120 co=0,5 co2=0 o2=0 nox=0 opac=0 opacporc=0 peak=0 peakporc=0 rpm=800 "
            "temp=0} ...\n"
            "ProcessaMensagens ...\n"
            "SolicitaGetData(true) -> 0 {hc=90 co=0,4 co2=0 o2=0 nox=0 opac=0 opacporc=0 peak=0 peakporc=0 rpm=2500 "
            "temp=0} ...\n"
            "ClearMsg\n= IniciaTeste -> 0\n");
}

TEST_F(ReprodutorTest, TheOperatorsReactionsToTextsChangeTheNamedValuesFromThenOn) {
  std::vector<uint32_t> rpms;
  std::vector<double> hcs;
  auto le = [&] {
    domain::TLeituraEquip l;
    h_.OnDllSolicitaGetData(l, true);
    rpms.push_back(l.Rpm);
    hcs.push_back(l.Gases.HC());
  };
  ASSERT_NO_FATAL_FAILURE(
      Executa("reading 0 rpm=800 hc=100\nreading 3000 rpm=900 hc=90\n"
              "on MsgOficial \"Acelere\" rpm=2500\non Msg \"marcha lenta\" rpm=780\n",
              [&] {
                le();
                // A reaction matches on a part of the text: "Acelere" is enough for this longer
                // message.
                h_.OnDllMsgOficial("Acelere at\u00e9 a faixa", 251, -1);
                le();
                relogio_.Sleep(5000);  // the profile's later line changes only what no reaction set
                le();
                h_.OnDllMsg("Mantenha o motor em marcha lenta.", domain::T_TipoMsg::tMsgAviso);
                le();
                return TResultado::tErrNone;
              }));
  // Reading by reading: 800 from the profile; 2500 after "Acelere"; still 2500 at 5000 ms,
  // although the profile now says 900; 780 after "marcha lenta". hc has no reaction, so it follows
  // the profile from 100 to 90.
  EXPECT_EQ(rpms, (std::vector<uint32_t>{800, 2500, 2500, 780}));
  EXPECT_EQ(hcs, (std::vector<double>{100, 100, 90, 90}));
}

TEST_F(ReprodutorTest, EachReadingTakesTheSampleTimeOnTheHostsClock) {
  std::vector<uint32_t> rpms;
  ASSERT_NO_FATAL_FAILURE(Executa("sample 250\nreading 0 rpm=800\nreading 1000 rpm=2500\n", [&] {
    for (int i = 0; i < 5; ++i) {
      // Both reading calls take turns here, so the test shows that each of them spends the sample
      // time.
      domain::TLeituraEquip l;
      if (i % 2)
        h_.OnDllSolicitaGetData(l, true);
      else
        h_.OnDllSolicitaGetDataOpa(l, true, false);
      rpms.push_back(l.Rpm);
    }
    return TResultado::tErrNone;
  }));
  // The time passes before the values are chosen: the fourth reading ends at 4 * 250 = 1000 ms and
  // already gets 2500. With the values taken first, it would still be 800.
  EXPECT_EQ(rpms, (std::vector<uint32_t>{800, 800, 800, 2500, 2500}));
}

TEST_F(ReprodutorTest, FaultsCaptureSwitchesAndTheStationsStop) {
  std::vector<TResultado> resultados;
  ASSERT_NO_FATAL_FAILURE(
      Executa("reading 0 rpm=900 temp=80 opac=-0.5 peak=2.5 peakporc=70\nfault SolicitaGetData 2 1\n"
              "at ProcessaMensagens 3 stop\n",
              [&] {
                // With rpm capture off, the scripted rpm=900 must not reach the record, while
                // temp, still on, arrives as 80.
                motor_->SetRpmEnabled(false);
                // Ends through the scripted stop: the third ProcessaMensagens makes the player
                // call Interrompe, which lowers loop.
                while (motor_->loop) {
                  domain::TLeituraEquip l;
                  l.Temp = 1;  // a failed reading leaves the record as it was
                  resultados.push_back(h_.OnDllSolicitaGetData(l, false));
                  EXPECT_EQ(l.Rpm, 0u);
                  EXPECT_EQ(l.Temp, resultados.back() == TResultado::tErrNone ? 80u : 1u);
                  h_.OnDllProcessaMensagens();
                }
                domain::TLeituraEquip opa;
                // Set by hand to a value the call has to replace: the reading is refused after the
                // stop, yet the field must come back as 0.
                opa.Opacidade.OpacInst = -1;
                EXPECT_EQ(h_.OnDllSolicitaGetDataOpa(opa, true, true), TResultado::tResLoopInterr);
                EXPECT_EQ(opa.Opacidade.OpacInst, 0.0);  // never negative, also after an error
                return TResultado::tResLoopInterr;
              }));
  // The fault line names the call number and the result: the second SolicitaGetData returns 1,
  // seen here as tErrTimeOut, and the third works again.
  EXPECT_EQ(resultados, (std::vector<TResultado>{TResultado::tErrNone, TResultado::tErrTimeOut, TResultado::tErrNone}));
  EXPECT_EQ(motor_->interrupcoes, 1);
  // A stop written in the scenario is an expected end, unlike a bound that is reached.
  EXPECT_FALSE(reprodutor_->Falhou());
}

TEST_F(ReprodutorTest, PeakAndCurrentOpacity) {
  ASSERT_NO_FATAL_FAILURE(Executa("reading 0 opac=0.8 opacporc=30 peak=2.5 peakporc=70\n", [&] {
    domain::TLeituraEquip l;
    // The last argument chooses the value: false gives the current opacity and leaves the peak at
    // 0, true gives the peak.
    h_.OnDllSolicitaGetDataOpa(l, true, false);
    EXPECT_EQ(l.Opacidade.OpacInst, 0.8);
    EXPECT_EQ(l.Opacidade.OpacInstPico, 0.0);
    h_.OnDllSolicitaGetDataOpa(l, true, true);
    EXPECT_EQ(l.Opacidade.OpacInstPico, 2.5);
    EXPECT_EQ(l.Opacidade.OpacPorcPico, 70.0);
    return TResultado::tErrNone;
  }));
}

TEST_F(ReprodutorTest, BoundsInterruptOnceAndFailEveryLaterCallback) {
  // Each limit gets its own player and engine, so interrupcoes starts from 0 in both rounds.
  for (const char* limite : {"limit callbacks 3\n", "limit ms 500\n"}) {
    ASSERT_NO_FATAL_FAILURE(Executa(limite, [&] {
      for (int i = 0; i < 2; ++i) h_.OnDllProcessaMensagens();
      // Passes the 500 ms limit in one step. Under the other limit the clock does not matter, and
      // the fourth ProcessaMensagens goes past the 3 callbacks.
      relogio_.Sleep(1000);
      h_.OnDllProcessaMensagens();
      h_.OnDllProcessaMensagens();
      domain::TLeituraEquip l;
      // From here on each callback answers with a refusal of its own type: tResLoopInterr for
      // results, 2 (cancel) for messages and selections, false for the pump.
      EXPECT_EQ(h_.OnDllSolicitaGetData(l, true), TResultado::tResLoopInterr);
      EXPECT_EQ(h_.OnDllEquipamento(domain::TFuncaoEquipamento::fePurga, 0), TResultado::tResLoopInterr);
      EXPECT_EQ(h_.OnDllMsg("x", domain::T_TipoMsg::tMsgAviso), 2u);
      EXPECT_EQ(h_.OnDllSolicitaSelecionador("d", "n"), 2);
      EXPECT_FALSE(h_.OnDllBombaPronta());
      return TResultado::tResLoopInterr;
    }));
    EXPECT_TRUE(reprodutor_->Falhou()) << limite;
    // The callbacks after the bound are refused without another Interrompe.
    EXPECT_EQ(motor_->interrupcoes, 1) << limite;
  }
}

TEST_F(ReprodutorTest, AnswersWriteTheirKeysAndRunOutIntoCancel) {
  // The checklist callback gets a resolved full path, whereas the form callback below gets the
  // bare file name.
  const std::string selVeic = paths::ResolveIn(pasta_.Path(), "\\data\\personal\\SelVeic.ini");
  ASSERT_NO_FATAL_FAILURE(
      Executa("select tipo_teste next Teste.Tipo=1 Teste.ProntoPraTeste=1\nselect categoria cancel Veiculo.Tipo=3\n"
              "form tipo_refrigeracao 1 Veiculo.Refrigeracao=0\nform interrompe_oficial 1 Interrupcao.Motivo=2\n"
              "checklist 1 preinsp.1=Escapamento\nmsg 1\nmsg 3\ndefault msg 1\n",
              [&] {
                // Selections, forms, checklists and messages each take answers from their own list
                // in script order. The keys are in the file before the callback returns, which is
                // why each one can be checked right after its call.
                EXPECT_EQ(h_.OnDllSolicitaSelecionador("d", "tipo_teste"), 1);
                EXPECT_EQ(Ini("SelVeic.ini", "Teste", "ProntoPraTeste"), "1");
                EXPECT_EQ(h_.OnDllSolicitaSelecionador("d", "categoria"), 2);
                EXPECT_EQ(Ini("SelVeic.ini", "Teste", "ProntoPraTeste"), "0");  // cancel clears it
                EXPECT_EQ(Ini("SelVeic.ini", "Veiculo", "Tipo"), "3");
                EXPECT_EQ(h_.OnDllSolicitaSelecionador("d", "placa"), 2);  // out of answers
                EXPECT_EQ(h_.OnDllSolicitaForm("tipo_refrigeracao", true, "SelVeic.ini"), 1);
                EXPECT_EQ(Ini("SelVeic.ini", "Veiculo", "Refrigeracao"), "0");
                EXPECT_EQ(h_.OnDllSolicitaForm("interrompe_oficial", false, ""), 1);
                // This form's keys go to res_frm.ini, not to SelVeic.ini as with the form before
                // it.
                EXPECT_EQ(Ini("res_frm.ini", "Interrupcao", "Motivo"), "2");
                EXPECT_EQ(h_.OnDllSolicitaPreInspecao("pre_insp.xml", selVeic), 1u);
                EXPECT_EQ(Ini("SelVeic.ini", "preinsp", "1"), "Escapamento");
                // The scenario has one checklist answer, so the second request is cancelled.
                EXPECT_EQ(h_.OnDllSolicitaPreInspecao("insp.xml", selVeic), 2u);
                EXPECT_EQ(h_.OnDllMsg("a", domain::T_TipoMsg::tMsgAviso), 1u);
                EXPECT_EQ(h_.OnDllMsg("b", domain::T_TipoMsg::tMsgAviso), 3u);
                EXPECT_EQ(h_.OnDllMsg("c", domain::T_TipoMsg::tMsgAviso), 1u);  // the default
                return TResultado::tErrNone;
              }));
  // Running out of answers cancels the step but is not a failure; the next test shows that a step
  // of another name is.
  EXPECT_FALSE(reprodutor_->Falhou());
}

TEST_F(ReprodutorTest, AnotherStepThanScriptedCancelsAndFails) {
  ASSERT_NO_FATAL_FAILURE(Executa("select tipo_teste next\n", [&] {
    // The name asked for is compared with the next scripted selection, and a mismatch answers 2
    // instead of using the scripted "next".
    EXPECT_EQ(h_.OnDllSolicitaSelecionador("d", "categoria"), 2);
    return TResultado::tResLoopInterr;
  }));
  EXPECT_TRUE(reprodutor_->Falhou());
  EXPECT_NE(reprodutor_->Transcricao(false).find(
                "! select: the scenario expected 'tipo_teste', the engine asked 'categoria'"),
            std::string::npos);
}

TEST_F(ReprodutorTest, ControlCallsComeBeforeTheirCallbacksLineAndNumbersStayTheCallbacksOwn) {
  // All three actions hang on the first Msg and run in script order. The nested IniciaTeste meets
  // the engine's running flag and returns 6.
  ASSERT_NO_FATAL_FAILURE(Executa("at Msg 1 IniciaTeste\nat Msg 1 SetPausa 1\nat Msg 1 GetPausa\n", [&] {
    h_.OnDllMsg("texto\r\"citado\"", domain::T_TipoMsg::tMsgErro);
    h_.OnDllMsgOficial("Acelere", 251, 4321);
    return TResultado::tErrNone;
  }));
  // Control calls carry no number, so Msg is #1 and MsgOficial #2. Msg returns 2 because no answer
  // is scripted, and the carriage return and quotes in its text are escaped to keep the call on
  // one line.
  EXPECT_EQ(reprodutor_->Transcricao(false),
            "  > IniciaTeste\n  > IniciaTeste (re-entrant)\n  > IniciaTeste -> 6\n  > SetPausa(true)\n"
            "  > GetPausa -> true\n#1 Msg(\"texto\\r\\\"citado\\\"\", tMsgErro) -> 2\n"
            "#2 MsgOficial(\"Acelere\", 251, 4321) -> true\n= IniciaTeste -> 0\n");
  // The collapsed form also puts * for the last argument, here 4321, so that calls differing only
  // there can share a line.
  EXPECT_NE(reprodutor_->Transcricao(true).find("MsgOficial(\"Acelere\", 251, *) -> true ...\n"), std::string::npos);
}

}  // namespace
}  // namespace fumetra::testhost
