// Equipment recognition and its hooks over scripted instrument probes and a temporary
// installation's configuration.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/conf_geral.h"
#include "fs/fault_hook.h"
#include "fs/file_io.h"
#include "log/log.h"
#include "messages/language_form.h"
#include "reconhecimento/equip_geral.h"
#include "support/exibicao_gravada.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::testing {
namespace {

using fumetra::config::TConfGeral;
using fumetra::domain::T_TipoMsg;
using fumetra::domain::TEquipamento;
using fumetra::domain::TResultado;
using fumetra::services::TRetangulo;
using namespace fumetra::services::reconhecimento;

// Probes answering from a script, each call written to a journal.
class SondasRoteiro : public TSondasEquipamento {
 public:
  // The journal is a reference to the fixture's vector, so a test can still read the calls after
  // TEquipGeral has taken ownership of the probes.
  explicit SondasRoteiro(std::vector<std::string>& diario) : diario_(diario) {}
  TResultado ConectaK7() override {
    diario_.push_back("ConectaK7");
    // The callback runs while the search is still inside this probe, which is how a test re-enters
    // it. The answer is read only afterwards.
    if (aoConectar) aoConectar();
    return k7;
  }
  void DesconectaK7() override { diario_.push_back("DesconectaK7"); }
  TResultado IdentificaOpacimetro() override {
    diario_.push_back("IdentificaOpacimetro");
    return opacimetro;
  }
  void FinalizaOpacimetro() override { diario_.push_back("FinalizaOpacimetro"); }
  void SimulaOpacimetro() override { diario_.push_back("SimulaOpacimetro"); }
  bool K7Simulado() override { return k7Simulado; }

  // Both probes time out unless a test says otherwise, so an unscripted run is one where nothing
  // is found.
  TResultado k7 = TResultado::tErrTimeOut;
  TResultado opacimetro = TResultado::tErrTimeOut;
  bool k7Simulado = true;  // a simulator window answers for the gas analyser
  // Empty unless a test sets it; ConectaK7 checks it first because calling an empty std::function
  // throws.
  std::function<void()> aoConectar;

 private:
  std::vector<std::string>& diario_;
};

// Builds a TEquipGeral over a temporary installation with no instrument chosen and both
// recognition switches on. Tests script the probes through sondas, run a search, then compare the
// journal, the messages shown, the hook records and the files on disk.
class Reconhecimento : public ::testing::Test {
 protected:
  Reconhecimento() {
    WriteText(dir / "data/conf/res_opcoes.ini", "[Geral]\r\nEquipamento=0\r\n");
    // The stored answers of the previous vehicle. Whether this file survives a search shows
    // whether the search treated the result as a change of instrument.
    WriteText(dir / "data/personal/SelVeic.ini", "[veiculo]\r\ncategoria=1\r\n");
    conf.SetDirInstalacao(dir.Path());
    conf.ReadConf();
    conf.SetReconhecerEquip(TEquipamento::eqK7, true);
    conf.SetReconhecerEquip(TEquipamento::eqOpacimetro, true);
    auto roteiro = std::make_unique<SondasRoteiro>(diario);
    // The raw pointer is taken before the move empties roteiro. It owns nothing and is valid only
    // while equip keeps the probes alive.
    sondas = roteiro.get();
    equip = std::make_unique<TEquipGeral>(conf, std::move(roteiro));
    // Each call becomes "state:percentage", so state 1 at 40 percent is recorded as "1:40".
    equip->Ganchos.OnProgresso = [this](int estado, int pct) {
      progresso.push_back(std::to_string(estado) + ":" + std::to_string(pct));
    };
    equip->Ganchos.OnSetEquip = [this](bool configurado) { setEquip.push_back(configurado); };
  }

  // The instrument stored in res_opcoes.ini, read by a fresh store.
  TEquipamento Gravado() {
    // A second store knows nothing of what conf holds in memory, so its answer shows what was
    // really written to res_opcoes.ini.
    TConfGeral outra;
    outra.SetDirInstalacao(dir.Path());
    return outra.Equipamento();
  }
  bool SelVeicExiste() { return fumetra::fs::FileExists(dir / "data/personal/SelVeic.ini"); }

  FakeRuntime runtime;
  // Members are destroyed in reverse order, so equip goes before the configuration and the journal
  // that it and its probes use, and the folder goes after them.
  TempDir dir;
  TConfGeral conf;
  ExibicaoGravada exibicao;
  std::vector<std::string> diario;
  SondasRoteiro* sondas = nullptr;
  std::unique_ptr<TEquipGeral> equip;
  std::vector<std::string> progresso;
  std::vector<bool> setEquip;
};

using Textos = std::vector<std::string>;

TEST_F(Reconhecimento, TheConfiguredAnalyserFoundAgainChangesNothing) {
  conf.SetEquipamento(TEquipamento::eqK7);
  sondas->k7 = TResultado::tErrNone;
  EXPECT_EQ(equip->ReconheceEquipamento(), TResultado::tErrNone);
  // The opacimeter is closed before the analyser's port is tried. Once the analyser answers it is
  // disconnected again, and the opacimeter is not probed.
  EXPECT_EQ(diario, (Textos{"FinalizaOpacimetro", "ConectaK7", "DesconectaK7"}));
  // A search that finds the analyser passes 40 and 80; the one that probes only the opacimeter,
  // further down, passes 50 instead.
  EXPECT_EQ(progresso, (Textos{"0:10", "1:40", "1:80", "1:90", "1:100"}));
  EXPECT_TRUE(exibicao.vistas.empty());
  EXPECT_EQ(conf.Equipamento(), TEquipamento::eqK7);
  EXPECT_TRUE(SelVeicExiste());
  EXPECT_EQ(setEquip, (std::vector<bool>{true}));
}

TEST_F(Reconhecimento, TheAnalyserFoundWhereTheOpacimeterWasConfiguredBecomesTheInstrument) {
  fumetra::services::TfrmIdioma idioma(dir.Path());
  conf.SetEquipamento(TEquipamento::eqOpacimetro);
  sondas->k7 = TResultado::tErrNone;
  EXPECT_EQ(equip->ReconheceEquipamento(), TResultado::tErrNone);
  // Here the opacimeter is closed twice before the analyser is tried, once more than when the
  // analyser was the configured instrument.
  EXPECT_EQ(diario, (Textos{"FinalizaOpacimetro", "FinalizaOpacimetro", "ConectaK7", "DesconectaK7"}));
  // The recorded form is kind, a second number and text; kind 1 is a notice. This text is the one
  // for an instrument that differs from the configured one.
  EXPECT_EQ(exibicao.vistas, (Textos{"1|0|" + idioma.GetMsg("msgAtualXEncontradoK7")}));
  // Proves that a real text was loaded and not just the key echoed on both sides. Tests that
  // create no TfrmIdioma see the bare keys in their messages.
  EXPECT_NE(idioma.GetMsg("msgAtualXEncontradoK7"), "msgAtualXEncontradoK7");
  EXPECT_EQ(conf.Equipamento(), TEquipamento::eqK7);
  EXPECT_EQ(Gravado(), TEquipamento::eqK7);
  // The stored answers belonged to a test with the other instrument, so the change removes them.
  EXPECT_FALSE(SelVeicExiste());
  EXPECT_EQ(setEquip, (std::vector<bool>{true}));
}

TEST_F(Reconhecimento, WithoutAnySerialPortTheOpacimeterIsNotProbedAndMessage1501IsShown) {
  sondas->k7 = TResultado::tErrConexPort;
  // The opacimeter would answer if asked, so the journal and the unchanged eqNil below show that
  // the port error ended the search before it.
  sondas->opacimetro = TResultado::tErrNone;
  EXPECT_EQ(equip->BuscaEquipamento(), TResultado::tErrConexPort);
  EXPECT_EQ(diario, (Textos{"FinalizaOpacimetro", "ConectaK7"}));
  // With no OnErroEquip hook set, the error number goes to the display; the time-out test below
  // sets the hook and the display stays empty.
  EXPECT_EQ(exibicao.vistas, (Textos{"except|1501"}));
  EXPECT_EQ(conf.Equipamento(), TEquipamento::eqNil);
  // OnSetEquip reports whether an instrument is configured after the search, not whether one was
  // found: false here with eqNil, true in the time-out test that keeps eqK7.
  EXPECT_EQ(setEquip, (std::vector<bool>{false}));
  EXPECT_EQ(progresso.back(), "2:0");
  EXPECT_FALSE(equip->Reconhecendo());
}

TEST_F(Reconhecimento, WithTheAnalysersSwitchOffOnlyTheOpacimeterIsProbed) {
  conf.SetReconhecerEquip(TEquipamento::eqK7, false);
  // The analyser is scripted to answer as well, so its absence from the journal is due to the
  // switch alone.
  sondas->k7 = TResultado::tErrNone;
  sondas->opacimetro = TResultado::tErrNone;
  EXPECT_EQ(equip->ReconheceEquipamento(), TResultado::tErrNone);
  EXPECT_EQ(diario, (Textos{"FinalizaOpacimetro", "IdentificaOpacimetro"}));
  EXPECT_EQ(progresso, (Textos{"0:10", "1:50", "1:90", "1:100"}));
  EXPECT_EQ(exibicao.vistas, (Textos{"1|0|msgEncontradoOpac"}));
  EXPECT_EQ(Gravado(), TEquipamento::eqOpacimetro);
  // Going from no instrument to the opacimeter counts as a change too, so the answers are removed.
  EXPECT_FALSE(SelVeicExiste());
}

// Answers of the previous instrument that stay would start the next test: the operator is told,
// with the file, and the log keeps it.
TEST_F(Reconhecimento, AnswersThatCannotBeRemovedAfterAChangeOfInstrumentAreSaidAndLogged) {
  fumetra::services::TfrmIdioma idioma(dir.Path());
  fumetra::services::TLog::GetInstance().SetArquivoLog(dir / "Log/log.ini");
  const std::string selVeic = dir / "data/personal/SelVeic.ini";
  // The hook returns true to let a step proceed and false to make it fail. Only the removal of
  // this one path fails; the write of the new instrument to res_opcoes.ini still goes through.
  fumetra::fs::SetWriteFaultHookForTests(
      [&](fumetra::fs::WriteStep step, const std::string& path) { return !(step == fumetra::fs::WriteStep::RemoveFile && path == selVeic); });
  sondas->k7 = TResultado::tErrNone;
  // A failed removal does not undo the recognition: the result is still tErrNone and the new
  // instrument is stored.
  EXPECT_EQ(equip->ReconheceEquipamento(), TResultado::tErrNone);
  // The hook is global and its lambda refers to locals of this test, so it must be cleared before
  // the test ends.
  fumetra::fs::SetWriteFaultHookForTests(nullptr);
  EXPECT_EQ(Gravado(), TEquipamento::eqK7);
  EXPECT_TRUE(SelVeicExiste());
  // Fatal on purpose, because the next check reads the second message by index.
  ASSERT_EQ(exibicao.vistas.size(), 2u);
  EXPECT_EQ(exibicao.vistas[1], "0|0|" + idioma.GetMsg("msgFalhaRemocaoSelVeic") + "\r" + selVeic);  // an error
  EXPECT_NE(idioma.GetMsg("msgFalhaRemocaoSelVeic"), "");
  const std::string log = ReadText(dir / "Log/log.ini");
  EXPECT_NE(log.find("não removido: " + selVeic), std::string::npos) << log;
}

TEST_F(Reconhecimento, NothingFoundKeepsTheConfiguredInstrumentAndShowsTheTimeOutThroughTheHook) {
  conf.SetEquipamento(TEquipamento::eqK7);
  std::vector<uint32_t> erros;
  equip->Ganchos.OnErroEquip = [&](uint32_t n) { erros.push_back(n); };
  EXPECT_EQ(equip->BuscaEquipamento(), TResultado::tErrTimeOut);
  EXPECT_EQ(diario, (Textos{"FinalizaOpacimetro", "ConectaK7", "IdentificaOpacimetro"}));
  EXPECT_EQ(erros, (std::vector<uint32_t>{106}));
  EXPECT_TRUE(exibicao.vistas.empty());
  EXPECT_EQ(conf.Equipamento(), TEquipamento::eqK7);
  EXPECT_TRUE(SelVeicExiste());
  // Nothing was found, but eqK7 is still configured, so the hook reports true.
  EXPECT_EQ(setEquip, (std::vector<bool>{true}));
}

TEST_F(Reconhecimento, TheSimulatorAsksForItsInstrumentOncePerRun) {
  equip->DebugAtivo = true;
  conf.SetEquipamento(TEquipamento::eqOpacimetro);
  int perguntas = 0;
  equip->Ganchos.OnDebugEquip = [&] {
    ++perguntas;
    return TEquipamento::eqK7;
  };
  // The probe times out on both runs, yet both succeed: in simulation the chosen instrument
  // decides the result.
  for (int vez = 0; vez < 2; ++vez) {
    EXPECT_EQ(equip->BuscaEquipamento(), TResultado::tErrNone);  // whatever the probe answered
  }
  // The second run reuses the first answer, which EquipamentoSimulado keeps, instead of asking
  // again.
  EXPECT_EQ(perguntas, 1);
  EXPECT_EQ(equip->EquipamentoSimulado(), TEquipamento::eqK7);
  EXPECT_EQ(diario, (Textos{"FinalizaOpacimetro", "ConectaK7", "FinalizaOpacimetro", "ConectaK7"}));
  EXPECT_EQ(exibicao.vistas, (Textos{"1|0|msgEncontradoK7", "1|0|msgEncontradoK7"}));
  EXPECT_EQ(conf.Equipamento(), TEquipamento::eqK7);
}

TEST_F(Reconhecimento, ASimulatedGasAnalyserIsProbedOnlyWhileASimulatorAnswersForIt) {
  equip->DebugAtivo = true;
  equip->Ganchos.OnDebugEquip = [] { return TEquipamento::eqK7; };
  sondas->k7Simulado = false;  // the start-up, before any test opened the simulator window
  EXPECT_EQ(equip->BuscaEquipamento(), TResultado::tErrNone);
  // With no simulator window to answer, ConectaK7 is skipped and the chosen analyser is still
  // accepted and configured.
  EXPECT_EQ(diario, (Textos{"FinalizaOpacimetro"}));
  EXPECT_EQ(conf.Equipamento(), TEquipamento::eqK7);
}

TEST_F(Reconhecimento, ASimulatedOpacimeterIsServedByTheSimulatorBeforeItIsProbed) {
  equip->DebugAtivo = true;
  conf.SetEquipamento(TEquipamento::eqK7);
  equip->Ganchos.OnDebugEquip = [] { return TEquipamento::eqOpacimetro; };
  // The opacimeter probe is left at its default time-out, so this success comes from the
  // simulation and not from the probe's answer.
  EXPECT_EQ(equip->BuscaEquipamento(), TResultado::tErrNone);
  // Probed only once in simulation: no port is searched for a simulated instrument.
  EXPECT_EQ(diario, (Textos{"FinalizaOpacimetro", "SimulaOpacimetro", "IdentificaOpacimetro"}));
  EXPECT_EQ(conf.Equipamento(), TEquipamento::eqOpacimetro);
}

TEST_F(Reconhecimento, ASecondSearchDuringTheFirstReturnsAtOnce) {
  // Starts at a value the inner search does not return, so the check below also proves that the
  // nested call took place.
  TResultado interna = TResultado::tErrDesconhecido;
  sondas->k7 = TResultado::tErrNone;
  // The callback fires on each ConectaK7. If the nested search probed again it would re-enter
  // itself without end, so the single ConectaK7 in the journal shows that it returned first.
  sondas->aoConectar = [&] { interna = equip->BuscaEquipamento(); };  // a second click while the probe pumps
  EXPECT_EQ(equip->BuscaEquipamento(), TResultado::tErrNone);
  EXPECT_EQ(interna, TResultado::tErrNone);
  EXPECT_EQ(diario, (Textos{"FinalizaOpacimetro", "ConectaK7", "DesconectaK7"}));
  EXPECT_FALSE(equip->Reconhecendo());
}

TEST_F(Reconhecimento, InstrumentResultsBecomeMessages) {
  std::vector<uint32_t> erros;
  equip->Ganchos.OnErroEquip = [&](uint32_t n) { erros.push_back(n); };
  // A zero erro means that no error number is expected, and a null informacao that no notice is.
  // The last four results expect neither.
  const struct {
    TResultado resultado;
    uint32_t erro;
    const char* informacao;
  } casos[] = {
      {TResultado::tErrTimeOut, 106, nullptr},
      {TResultado::tErrConexPort, 1501, nullptr},
      {TResultado::tErrConexEcho, 1501, nullptr},
      {TResultado::tNACK, 111, nullptr},
      {TResultado::tResLoopInterr, 0, "msgLoopInterrompido"},
      {TResultado::tEstanqAprovado, 0, "msgEstanqueidadeAprovado"},
      {TResultado::tEstanqReprovado, 0, "msgEstanqueidadeReprovado"},
      {TResultado::tAutoZeroOk, 0, "msgAutoZeroOk"},
      {TResultado::tAutoZeroErro, 0, "msgAutoZeroErro"},
      {TResultado::tO2Erro, 0, "msgO2Erro"},
      {TResultado::tO2Ok, 0, "msgO2Ok"},
      {TResultado::tErrNone, 0, nullptr},
      {TResultado::tResAquecido, 0, nullptr},
      {TResultado::tErrHeaters, 0, nullptr},
      {TResultado::tErrDesconhecido, 0, nullptr},
  };
  for (const auto& c : casos) {
    erros.clear();
    exibicao.vistas.clear();
    equip->MensagemResultado(c.resultado);
    // Both records are compared for every case, so a result that gives an error is also shown to
    // give no notice, and the reverse.
    EXPECT_EQ(erros, c.erro ? std::vector<uint32_t>{c.erro} : std::vector<uint32_t>{}) << static_cast<int>(c.resultado);
    EXPECT_EQ(exibicao.vistas, c.informacao ? Textos{std::string("1|0|") + c.informacao} : Textos{})
        << static_cast<int>(c.resultado);
  }
}

TEST_F(Reconhecimento, TypedMessagesBreakTheirLinesAndGiveThePressedButton) {
  int pumps = 0;
  equip->Ganchos.OnProcessMessages = [&] { ++pumps; };
  // The button the recorded display answers with; MostraMsgTipo must hand the same number back.
  exibicao.botao = 2;
  EXPECT_EQ(equip->MostraMsgTipo("Primeira frase.<BR>Segunda frase.", T_TipoMsg::tMsgConfirmacao), 2u);
  EXPECT_EQ(equip->MostraMsgTipo("Aviso<br>x", T_TipoMsg::tMsgAviso), 2u);
  EXPECT_EQ(equip->MostraMsgTipo("Erro", T_TipoMsg::tMsgErro), 2u);
  // 7 matches no message kind: nothing is shown and the result is 0, but messages are still
  // pumped, hence four pumps for three displays.
  EXPECT_EQ(equip->MostraMsgTipo("Nada", static_cast<T_TipoMsg>(7)), 0u);
  // The first number follows the kind: 2 for a confirmation, 1 for a notice, 0 for an error. <BR>
  // in either case becomes a carriage return.
  EXPECT_EQ(exibicao.vistas, (Textos{"2|1|Primeira frase.\rSegunda frase.", "1|0|Aviso\rx", "0|0|Erro"}));
  EXPECT_EQ(pumps, 4);
}

TEST_F(Reconhecimento, AnOptionFormForAPlugInIsPlacedAndPointedAtItsFiles) {
  WriteText(dir / "data/conf/res_opcoes.ini", "[Geral]\r\nEquipamento=1\r\n[regional]\r\nidioma=English\r\n");
  // The constructor has already read the earlier file, so the new instrument and language need a
  // second read.
  conf.ReadConf();
  conf.Regional().NormaAtual.Diretorio = dir.Path() + "\\data\\Normas\\Cendoro";
  EXPECT_EQ(equip->SolicitaFormOpcoes("fumaca_preta", false, ""), 0);  // no option window installed
  std::vector<TPedidoFormOpcoes> pedidos;
  equip->AbreFormOpcoes = [&](const TPedidoFormOpcoes& p) {
    pedidos.push_back(p);
    return 1;
  };
  equip->Ganchos.OnGetRect = [](TRetangulo& r) { r = TRetangulo{0, 40, 1024, 700}; };
  // With true the descriptions come from the current norm's Geral folder; with false, as in the
  // next call, from the installation's data\conf.
  EXPECT_EQ(equip->SolicitaFormOpcoes("tipo_refrigeracao", true, "SelVeic.ini"), 1);
  EXPECT_EQ(equip->SolicitaFormOpcoes("interrompe_oficial", false, ""), 1);
  // Two and not three: the first request came before AbreFormOpcoes was set and reached no window.
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].node, "tipo_refrigeracao");
  EXPECT_EQ(pedidos[0].descricao, dir.Path() + "\\data\\Normas\\Cendoro\\Geral\\library_norma.xml");
  EXPECT_EQ(pedidos[0].respostas, dir.Path() + "\\data\\personal\\SelVeic.ini");
  // The configured language name English reaches the form as the code EN.
  EXPECT_EQ(pedidos[0].idioma, "EN");
  EXPECT_EQ(pedidos[0].retangulo, (TRetangulo{0, 40, 1024, 700}));
  EXPECT_EQ(pedidos[1].descricao, dir.Path() + "\\data\\conf\\library.xml");
  EXPECT_EQ(pedidos[1].respostas, dir.Path() + "\\data\\personal\\res_frm.ini");
}

}  // namespace
}  // namespace fumetra::testing
