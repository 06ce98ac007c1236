// The engine core in-process: the frame of IniciaTeste with its cleanup, refusal and error
// handling, the control operations on the records of a running test, the fuels of the vehicle,
// and the operator texts.
#include <gtest/gtest.h>

#include <functional>

#include "config/conf_geral.h"
#include "datapacket/packet_reader.h"
#include "integrity/record_ck.h"
#include "engine/mensagens.h"
#include "engine/normativa.h"
#include "engine_target.h"
#include "gases/calculation_error.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "selveic/sel_veic.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::normframework {
namespace {

using domain::TResultado;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// An engine whose official branch the test supplies.
class TNormativaTeste : public TNormativa {
 public:
  // Stands in for the official test. Each test replaces it before Executa, and the engine calls it
  // from within IniciaTeste, so a replacement can look at records that exist only while a test
  // runs.
  std::function<TResultado()> oficial = [] { return TResultado::tErrNone; };
  // Appends a blank reading and leaves fLeituraAtual alone, so the first call makes the reading at
  // index 0.
  void NovaLeitura() { fLeiturasOficiais.push_back(std::make_unique<TLeituraOficial>()); }
  // Takes the index unchecked; one past the end is a legal value that the engine itself must cope
  // with.
  void SetLeituraAtual(uint32_t indice) { fLeituraAtual = indice; }

 protected:
  TResultado ExecutaOficial() override { return oficial(); }
};

// A ready official selection of a car.
constexpr const char* kOficialPronto =
    "select tipo_teste next Teste.Tipo=1\nselect categoria next Veiculo.Tipo=0\n"
    "select combust next Combustiveis.0=1\nselect ano next\nselect escapamentos next\n"
    "select limites_rotacao next\nselect cilindradas_veiculo next\nselect alimentacao next\n"
    "select placa next Teste.ProntoPraTeste=1\ndefault msg ok\n";

// What the transcript must show when kOficialPronto is played: nine forms in this order, each
// answered 1, then the parameters of the official test. The tests append the pump, error, cleanup
// and result lines, so a change in the selection order is corrected here only.
constexpr const char* kSelecao =
    "  > IniciaTeste\n"
    "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"tipo_teste\") -> 1\n"
    "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"categoria\") -> 1\n"
    "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"combust\") -> 1\n"
    "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"ano\") -> 1\n"
    "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"escapamentos\") -> 1\n"
    "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"limites_rotacao\") -> 1\n"
    "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"cilindradas_veiculo\") -> 1\n"
    "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"alimentacao\") -> 1\n"
    "SolicitaSelecionador(\"<inst>\\data\\Normas\\Cendoro\", \"placa\") -> 1\n"
    "CarregaParams(Oficial)\n";
// The cleanup in its fixed order, expected alike after a normal end, a time-out and an exception.
constexpr const char* kLimpeza = "MostraPaineis(false, false)\nClearMsg\nFinalizaLeitura\n";

// Plays a text scenario against an in-process engine on a private copy of the installation, so
// tests may rewrite its ini files freely. The members are destroyed in reverse order: the player
// and the engine go before the folder and the clock they were given.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    instalacao_ = fumetra::testing::CopyStage(pasta_);
    engine_.SetDirInstalacao(instalacao_);
  }

  // Runs IniciaTeste under a scenario given as text; returns the collapsed transcript.
  std::string Executa(const std::string& cenario, TResultado& resultado,
                      const std::function<void(domain::TDllCallbacks&)>& ajusta = nullptr) {
    testhost::TErroCenario erro;
    auto lido = testhost::LeCenario(cenario, erro);
    if (!lido) {  // fails the test without playing anything
      ADD_FAILURE() << "scenario line " << erro.Linha << ": " << erro.Texto;
      // Callers pass an uninitialized variable, so it needs a value on this path too.
      resultado = TResultado::tErrDesconhecido;
      return {};
    }
    // The player is a member rather than a local because the engine still holds the handlers taken
    // from it after this call returns.
    reprodutor_.emplace(std::move(*lido), instalacao_, relogio_);
    // The whole callback set is replaced on every run, so a callback removed in one run is back in
    // the next. The adjustment has to follow this assignment, or it would be overwritten.
    engine_.Callbacks() = reprodutor_->Handlers();
    if (ajusta) ajusta(engine_.Callbacks());
    testing::TAlvoEngine alvo(engine_);
    resultado = reprodutor_->Executa(alvo);
    return reprodutor_->Transcricao(true);
  }

  std::string Arquivo(const std::string& cauda) const { return paths::ResolveIn(instalacao_, cauda); }

  fumetra::testing::FakeRuntime relogio_;
  TempDir pasta_;
  std::string instalacao_;
  TNormativaTeste engine_;
  std::optional<testhost::TReprodutor> reprodutor_;
};

TEST_F(EngineTest, NormalEndSwitchesThePumpOffBeforeTheCleanup) {
  TResultado r;
  const std::string t = Executa(kOficialPronto, r);
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_EQ(t, std::string(kSelecao) + "SolicitaBomba(false, feNil) -> 0\n" + kLimpeza + "= IniciaTeste -> 0\n");
  // Geral() is null once IniciaTeste returns, so checks on the general record belong inside the
  // official branch.
  EXPECT_EQ(engine_.Geral(), nullptr);  // released with the readings
  EXPECT_FALSE(engine_.EmTeste());
}

TEST_F(EngineTest, OtherResultsLeaveThePumpAsItIs) {
  // Any result but tErrNone would do here; the expected text is that of the normal end without the
  // SolicitaBomba line.
  engine_.oficial = [] { return TResultado::tErrTimeOut; };
  TResultado r;
  const std::string t = Executa(kOficialPronto, r);
  EXPECT_EQ(r, TResultado::tErrTimeOut);
  EXPECT_EQ(t, std::string(kSelecao) + kLimpeza + "= IniciaTeste -> 1\n");
}

TEST_F(EngineTest, AnExceptionIsShownAndTheTestEndsWith24AfterTheCleanup) {
  // The exception leaves the official branch uncaught; its text, \"101\", reaches the operator as
  // an error message before the cleanup, and the result becomes 24.
  engine_.oficial = []() -> TResultado { throw CalculationError::SemCombustivel(); };
  TResultado r;
  const std::string t = Executa(kOficialPronto, r);
  EXPECT_EQ(r, TResultado::tErrDesconhecido);
  EXPECT_EQ(t, std::string(kSelecao) + "Msg(\"101\", tMsgErro) -> 1\n" + kLimpeza + "= IniciaTeste -> 24\n");
  EXPECT_FALSE(engine_.EmTeste());
}

TEST_F(EngineTest, AFailingHostHandlerEndsTheTestLikeAnEngineError) {
  TResultado r;
  const std::string t = Executa(kOficialPronto, r, [](domain::TDllCallbacks& c) {
    // This handler takes the place of the player's own, so no CarregaParams line is recorded. That
    // is why the check below searches for the message and cleanup instead of comparing with
    // kSelecao.
    c.OnDllCarregaParams = [](domain::TTipoTeste) { throw std::runtime_error("painéis indisponíveis"); };
  });
  EXPECT_EQ(r, TResultado::tErrDesconhecido);
  EXPECT_NE(t.find("Msg(\"painéis indisponíveis\", tMsgErro) -> 1\n" + std::string(kLimpeza)), std::string::npos) << t;
}

TEST_F(EngineTest, AHostWithoutAnUnguardedCallbackIsRefused) {
  for (const char* falta : {"Msg", "PiscaParam", "SolicitaSelecionador", "MostraPaineis"}) {
    TResultado r;
    const std::string t = Executa(kOficialPronto, r, [&](domain::TDllCallbacks&) {
      // Goes through the same call that a scenario uses to unassign a callback, after the handlers
      // were installed and before IniciaTeste is called.
      testing::TAlvoEngine(engine_).Desatribui(falta);
    });
    EXPECT_EQ(r, TResultado::tErrDesconhecido) << falta;
    // Nothing is asked; the assigned cleanup callbacks still run.
    std::string esperado = "  > IniciaTeste\n";
    // The cleanup skips a callback that is unassigned instead of failing on it, so only the
    // missing one's line drops out.
    if (std::string(falta) != "MostraPaineis") esperado += "MostraPaineis(false, false)\n";
    EXPECT_EQ(t, esperado + "ClearMsg\nFinalizaLeitura\n= IniciaTeste -> 24\n") << falta;
  }
}

TEST_F(EngineTest, GuardedCallbacksMayStayUnassigned) {
  TResultado r;
  // The selection and the official branch must still reach tErrNone with these three null; the
  // engine checks them before use rather than refusing the host.
  Executa(kOficialPronto, r, [](domain::TDllCallbacks& c) {
    c.OnDllSolicitaLeituraContinua = nullptr;
    c.OnDllVerificaEquipamento = nullptr;
    c.OnDllSolicitaResetData = nullptr;
  });
  EXPECT_EQ(r, TResultado::tErrNone);
}

TEST_F(EngineTest, CaptureSwitchesClearTheCurrentReadingAndTheTestsRecord) {
  engine_.oficial = [this] {
    engine_.NovaLeitura();
    TLeituraOficial& leitura = *engine_.LeiturasOficiais()[0];
    // Nonzero values in both the reading and the general record, so that the zeros checked below
    // can only come from the switches.
    leitura.Geral.Rpm.SetAtual(900);
    leitura.Geral.TempMedidoML = leitura.Geral.TempMedidoMA = 80;
    engine_.Geral()->TempMedidoML = engine_.Geral()->TempMedidoMA = 85;
    engine_.SetRpmEnabled(false);
    EXPECT_EQ(leitura.Geral.Rpm.Atual(), 0u);
    EXPECT_EQ(leitura.Geral.Rpm.MinLido(), 0u);
    EXPECT_EQ(leitura.Geral.Rpm.MaxLido(), 0u);
    engine_.SetTempEnabled(false);
    // One check covers both fields: if only one were cleared the sum would be 80, and 160 if
    // neither were.
    EXPECT_EQ(leitura.Geral.TempMedidoML + leitura.Geral.TempMedidoMA, 0u);
    EXPECT_EQ(engine_.Geral()->TempMedidoML + engine_.Geral()->TempMedidoMA, 0u);
    // After the last reading the index is one past the end: only the flags change.
    engine_.SetLeituraAtual(1);
    engine_.SetRpmEnabled(true);
    engine_.SetTempEnabled(true);
    return TResultado::tErrNone;
  };
  TResultado r;
  Executa(kOficialPronto, r);
  EXPECT_EQ(r, TResultado::tErrNone);
  // Between tests there is neither a reading nor a general record.
  engine_.SetRpmEnabled(false);
  engine_.SetTempEnabled(false);
  EXPECT_FALSE(engine_.RpmEnabled());
  EXPECT_FALSE(engine_.TempEnabled());
}

// Saving from inside the official branch: the store gets the test and the host is asked to show it.
TEST_F(EngineTest, SavingTheTestWritesTheStoreAndShowsTheResult) {
  engine_.oficial = [this] {
    engine_.NovaLeitura();  // never measured: fails the approved test
    // Set to approved on purpose: saving has to turn the verdict to failed because of the
    // unmeasured reading, which the index shows below.
    engine_.Geral()->Resultado = TResultadoTeste::resAprovado;
    EXPECT_EQ(engine_.SalvaResultados(), 1u);
    // Saving leaves the record as finished, so the verdict can no longer be read from it; the test
    // takes it from the index instead.
    EXPECT_EQ(engine_.Geral()->Resultado, TResultadoTeste::resFinalizado);
    return TResultado::tErrNone;
  };
  TResultado r;
  const std::string t = Executa(kOficialPronto, r);
  EXPECT_EQ(r, TResultado::tErrNone);
  EXPECT_NE(t.find("ShowResultado(1)\n"), std::string::npos) << t;
  const std::string indice = Arquivo("\\data\\Resultados\\indice.xml");
  const datapacket::DataPacket registros = datapacket::LoadDataPacket(indice);
  ASSERT_EQ(registros.RowCount(), 1u);
  EXPECT_EQ(registros.Text(0, registros.FieldIndex("resultado")), engine_.GetMensagem("resReprovado"));
  EXPECT_TRUE(integrity::VerificaCK(indice, 1));
}

TEST_F(EngineTest, VehicleFuelsBecomeTheRegulationsFuelsUnknownCodesLeftOut) {
  // Three vehicle fuels by code. Code 9 is not in the regulation, so two remain. The file is
  // written after SetUp has already configured the engine, hence the explicit reload on the next
  // line.
  WriteText(Arquivo("\\data\\personal\\SelVeic.ini"), "[Combustiveis]\n0=3\n1=9\n2=1\n");
  engine_.RecarregaConfiguracao();
  const auto& combustiveis = TSelVeic::GI().Combustiveis();
  ASSERT_EQ(combustiveis.Count(), 2);
  // One ordering pass by priority: 3 (priority 3) and 1 (priority 1) change places.
  EXPECT_EQ(combustiveis.Comb(0)->Codigo, 1);
  EXPECT_EQ(combustiveis.Comb(0)->Descricao, "Gasolina");
  EXPECT_EQ(combustiveis.Comb(1)->Codigo, 3);
  // The HCV comes with the regulation's fuel; the ini file gives only the code.
  EXPECT_DOUBLE_EQ(combustiveis.Comb(1)->HCV, 2.4);
}

TEST_F(EngineTest, TextsFollowTheLanguageAndAreReadOncePerPlugin) {
  EXPECT_EQ(engine_.GetMensagem("resAprovado"), "Aprovado");
  ini::IniFile(Arquivo("\\data\\conf\\res_opcoes.ini")).WriteString("regional", "idioma", "English");
  // The engine takes the language from this shared configuration, so the new ini value has no
  // effect until it is read again.
  config::TConfGeral::GI().ReadConf();
  // The key is in capitals on purpose: lookups ignore its case.
  EXPECT_EQ(engine_.GetMensagem("RESAPROVADO"), "Passed");
  // A second installation folder rereads the configuration but keeps the texts.
  WriteText(Arquivo("\\data\\conf\\msgs.ini"), "[resAprovado]\nDescricaoEN=changed\n");
  engine_.SetDirInstalacao(instalacao_);
  EXPECT_EQ(engine_.GetMensagem("resAprovado"), "Passed");

  std::string texto = "antes";
  engine_.ResultadoToMsg(TResultadoTeste::resReprovado, texto);
  EXPECT_EQ(texto, "Failed");
  // These two results have no text, and the caller's string must stay as it was instead of being
  // emptied; \"antes\" makes that visible.
  for (TResultadoTeste inalterado : {TResultadoTeste::resNil, TResultadoTeste::resFinalizado}) {
    texto = "antes";
    engine_.ResultadoToMsg(inalterado, texto);
    EXPECT_EQ(texto, "antes");
  }
  engine_.VeiculoToMsg(TCategoriaVeiculo::Caminhao, texto);
  EXPECT_EQ(texto, "Truck");
  // Depends on the call before it: texto still holds \"Truck\", and a diesel must leave it there.
  engine_.VeiculoToMsg(TCategoriaVeiculo::Diesel, texto);
  EXPECT_EQ(texto, "Truck");  // a diesel test has no vehicle-type text
}

TEST(Mensagens, TableOfLookups) {
  TempDir pasta;
  const std::string arquivo = pasta / "msgs.ini";
  // Covers a repeated section, a section whose texts are all empty, one with a single language,
  // and both line-break marks.
  WriteText(arquivo,
            "[msgA]\nDescricaoPT=linha 1<br>linha 2<BR>fim\nDescricaoEN=one\n"
            "[msgVazia]\nDescricaoPT=\nDescricaoEN=\nDescricaoES=\n"
            "[msgA]\nDescricaoPT=segunda seção\n"
            "[msgB]\nDescricaoES=solo\n"
            "[msgMarcas]\nDescricaoEN=Remove the probe¤and press OK<br>¤\n");
  const TMensagens m = TMensagens::Carrega(arquivo);
  struct Caso {
    const char* chave;
    const char* sigla;
    const char* texto;
  };
  // Of the two msgA sections the first wins. Keys match in any case, but the language code must
  // match exactly, so \"pt\" finds nothing. Both <br> and ¤ become a carriage return, so \"<br>¤\"
  // at the end of msgMarcas gives two.
  for (const Caso& c : {Caso{"msgA", "PT", "linha 1\rlinha 2\rfim"}, Caso{"MSGA", "EN", "one"}, Caso{"msgA", "ES", ""},
                        Caso{"msgA", "pt", ""}, Caso{"msgVazia", "PT", ""}, Caso{"msgB", "ES", "solo"},
                        Caso{"msgB", "PT", ""}, Caso{"semChave", "PT", ""},
                        Caso{"msgMarcas", "EN", "Remove the probe\rand press OK\r\r"}}) {
    EXPECT_EQ(m.Texto(c.chave, c.sigla), c.texto) << c.chave << " " << c.sigla;
  }
  // Texto returns an empty string for a missing key and for an empty text alike; Procura shows
  // that the section was dropped altogether.
  EXPECT_EQ(m.Procura("msgVazia"), nullptr);  // three empty texts: as if missing
  // A missing file gives an empty table, not an error.
  EXPECT_EQ(TMensagens::Carrega(pasta / "nenhum.ini").Count(), 0u);

  // A file written by the original platform is Windows-1252: its '¤' is the single byte A4.
  const std::string antigo = pasta / "antigo.ini";
  // The literal is split after \\xA4 because a hex escape takes every hex digit that follows, and
  // the \"e\" of \"e pressione\" is one. The CRLF line ends must not show up in the text either.
  WriteText(antigo, "[msgRetireSonda]\r\nDescricaoPT=Retire a sonda do escapamento\xA4" "e pressione OK\r\n");
  EXPECT_EQ(TMensagens::Carrega(antigo).Texto("msgRetireSonda", "PT"), "Retire a sonda do escapamento\re pressione OK");
}

}  // namespace
}  // namespace fumetra::normframework
