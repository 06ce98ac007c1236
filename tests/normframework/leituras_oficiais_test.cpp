// The engine's official readings and speed checks, in-process on a copy of the staged
// installation with small limits files of the test's own and a virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "selveic/sel_veic.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::normframework {
namespace {

using domain::TCategoriaParam;
using domain::TEquipamento;
using domain::TResultado;
using enum TResultadoLocal;

// Exercises the engine's official-reading methods one at a time instead of through a whole
// official test: ExecutaOficial only reports success, and the using lines open the protected state
// the tests set and inspect. The fixture stages an installation with small limits files, and
// Veiculo rewrites the answers file and reloads it. NovaLeituraOficial then creates the reading
// that Leitura() fetches through fLeituraAtual, so it has to run before Leitura(). After that,
// samples go in through VerificaRpm, ChecaRpm, LeAmostra, RegistraGases or RegistraOpacidade, and
// the results are read from the reading, from fGeral, or from the callbacks' records in faixas_
// and mensagens_.
class MotorDeTeste : public TNormativa {
 public:
  using TNormativa::FEmEstabilizacao;
  using TNormativa::fEscapAtual;
  using TNormativa::fGeral;
  using TNormativa::fLeituraAtual;
  using TNormativa::fLoop;
  using TNormativa::fRpmEnabled;
  using TNormativa::fRpmMaxLido;
  using TNormativa::fRpmMinLido;
  using TNormativa::fRpmRegistradoML;
  using TNormativa::fTentativasDiluicao;
  using TNormativa::vIndexCombAtual;

 protected:
  TResultado ExecutaOficial() override { return TResultado::tErrNone; }
};

// Decimals take a comma in these files: FatorMax=2,5 reaches the callback as 2.5. The tests below
// count on these numbers, for instance the idle tolerance of 100 on each side and the HC ceiling
// of 3000, so a change here moves their expected values.
constexpr const char* kCarroGeral =
    "[Diluicao]\nFatorMax=2,5\nTentativas=3\n[LimitesGeral]\nCO2Min=6\n"
    "[Rotacao]\nMLMin=600\nMLMax=1000\nMAMin=2200\nMAMax=2800\nMLLimInf=100\nMLLimSup=100\nMLVariacaoMax=150\n"
    "WaitEstabML=1\n[Desaceleracao]\nTempoMax=4000\n[Temperatura]\nMin=60\nOutros=80\n[HCGeral]\nHCMaxEquip=3000\n";
// One section wide enough for the 2010 car the tests use. COcMax (0,5) and COcMax_MA (0,4) differ
// on purpose: that is how a test can tell the idle table from the accelerated one.
constexpr const char* kCarroComb1 =
    "[Limite1]\nAnoMin=0\nAnoMax=3000\nCOcMax=0,5\nHCcMax=150\nCOcMax_MA=0,4\nHCMax=200\nCOMax=1\nO2Max=4\n"
    "DilMin=6\nDilMax=16\nNOxMin=1\nNOxMax=900\nLambdaMin=0,97\nLambdaMax=1,03\n";
// Holds tolerances but no speeds for the diesel: the cut-off window comes from the vehicle's typed
// RotCorte, widened by these 100 rpm.
constexpr const char* kDieselGeral = "[Rotacao]\nRCLimSup=100\nRCLimInf=100\n[Temperatura]\nMin=70\n";

// One call of the range callback. The defaulted comparison lets a test compare a whole sequence of
// calls, order included, with exact doubles.
struct Faixa {
  std::string nome;
  TCategoriaParam categoria;
  double inf, sup;
  bool operator==(const Faixa&) const = default;
};

// Members are destroyed in reverse order, so the engine goes before the virtual clock and the
// temporary folder, both of which exist before it is built.
class LeiturasOficiais : public ::testing::Test {
 protected:
  // The order matters: CopyStage supplies root_, the limits files are written under it, and the
  // engine learns the folder before Veiculo makes it reload from there.
  void SetUp() override {
    root_ = fumetra::testing::CopyStage(dir_);
    Write("data/Normas/Cendoro/Carro/Limites_Geral.ini", kCarroGeral);
    Write("data/Normas/Cendoro/Carro/Limites_Comb1.ini", kCarroComb1);
    Write("data/Normas/Cendoro/Diesel/Limites_Geral.ini", kDieselGeral);
    // Gives both instruments an allowance of 3 unstable samples, the number the spent-allowance
    // test counts down from.
    Write("data/conf/equipamento.ini",
          "[Equipamento_K7]\nfLimiteLeiturasInstaveis=3\n[Equipamento_Opa]\nfLimiteLeiturasInstaveis=3\n");
    motor_.SetDirInstalacao(root_);
    // The configuration is one object for the whole process, and the diesel tests switch it to the
    // opacimeter. Setting it again here keeps that choice from leaking into the next test.
    config::TConfGeral::GI().SetEquipamento(TEquipamento::eqK7);
    Veiculo("Tipo=0\nAno=2010\n", "1", "0=1\n");
    motor_.Callbacks().OnDllSetFaixaParam = [this](const std::string& p, TCategoriaParam c, double i, double s) {
      faixas_.push_back({p, c, i, s});
      return true;
    };
    motor_.Callbacks().OnDllMsg = [this](const std::string& m, domain::T_TipoMsg) {
      mensagens_.push_back(m);
      return 1u;
    };
  }

  void Write(const std::string& tail, const std::string& text) { fumetra::testing::WriteText(root_ + "/" + tail, text); }

  // The vehicle answers: Veiculo keys, test type, fuel keys.
  void Veiculo(const std::string& veiculo, const std::string& tipoTeste, const std::string& combustiveis) {
    Write("data/personal/SelVeic.ini", "[Veiculo]\n" + veiculo + "[Teste]\nTipo=" + tipoTeste +
                                           "\nProntoPraTeste=1\n[Combustiveis]\n" + combustiveis);
    // The reload has to follow the write, or the engine would go on with the answers of the
    // previous vehicle.
    motor_.RecarregaConfiguracao();
  }

  // Goes through at(), so an fLeituraAtual past the list throws instead of reading beyond it. The
  // test that moves the index past the end therefore does not call this.
  TLeituraOficial& Leitura() { return *motor_.LeiturasOficiais().at(motor_.fLeituraAtual); }

  fumetra::testing::TempDir dir_;
  fumetra::testing::FakeRuntime clock_{1000, numbers::EncodeDateTime({2026, 3, 15, 12, 0, 0, 0})};
  std::string root_;
  MotorDeTeste motor_;
  std::vector<Faixa> faixas_;
  std::vector<std::string> mensagens_;
};

// The fuel answer 0=1 gives code 1, which selects Limites_Comb1.ini. The reading starts with no
// measurement, its idle gases count as approved, and the dilution attempts come from Tentativas=3.
TEST_F(LeiturasOficiais, NewGasReadingLoadsItsLimitsAndSendsTheGaugeRanges) {
  motor_.fEscapAtual = 1;
  EXPECT_TRUE(motor_.NovaLeituraOficial());
  TLeituraOficial& l = Leitura();
  EXPECT_EQ(l.Escapamento, 1);
  EXPECT_EQ(l.Combustivel.Codigo, 1);
  EXPECT_EQ(l.Combustivel.Descricao, "Gasolina");
  EXPECT_EQ(l.Geral.Resultado, TResultadoTeste::resSemMedicao);
  EXPECT_TRUE(l.GasesCalculadosML.Aprovado);
  EXPECT_EQ(motor_.fTentativasDiluicao, 3);
  EXPECT_EQ(l.Geral.Rpm.LimInfMA, 2200u);
  EXPECT_EQ(l.Geral.Rpm.LimSupMA, 2800u);
  EXPECT_EQ(l.Geral.Rpm.LimInfML, 600u);
  EXPECT_EQ(l.Geral.Rpm.LimSupML, 1000u);
  EXPECT_EQ(l.Geral.Rpm.TempoMaxDesacel, 4000u);
  // The calls are expected in this exact order, with 0 for a bound that has no limit: CO2 has only
  // its minimum of 6, HCc only its maximum of 150. vCOc carries the idle limit 0.5, vTemp the 80
  // of Outros instead of the 60 of Min, and the opacity range is empty in a gas test.
  const std::vector<Faixa> expected{
      {"vCO2", TCategoriaParam::Display, 6, 0},       {"vHCc", TCategoriaParam::Display, 0, 150},
      {"vCOc", TCategoriaParam::Display, 0, 0.5},     {"vFatorDiluicao", TCategoriaParam::Display, 0, 2.5},
      {"vNOx", TCategoriaParam::Display, 1, 900},     {"vLambda", TCategoriaParam::Display, 0.97, 1.03},
      {"vHC", TCategoriaParam::Display, 0, 200},      {"vCO", TCategoriaParam::Display, 0, 1},
      {"vO2", TCategoriaParam::Display, 0, 4},        {"vDiluicao", TCategoriaParam::Display, 6, 16},
      {"vTemp", TCategoriaParam::Analogico, 80, 0},   {"vOpac_Inst", TCategoriaParam::Display, 0, 0},
  };
  EXPECT_EQ(faixas_, expected);
  faixas_.clear();
  // Creating the reading sent the idle table. Asking for rMA sends the same twelve names again,
  // now with COcMax_MA.
  motor_.EnviaFaixasParams(TTipoRotacao::rMA);
  ASSERT_EQ(faixas_.size(), 12u);
  EXPECT_DOUBLE_EQ(faixas_[2].sup, 0.4);  // the accelerated table
}

TEST_F(LeiturasOficiais, DieselReadingSendsTheSameRangesWithNoGasBounds) {
  config::TConfGeral::GI().SetEquipamento(TEquipamento::eqOpacimetro);
  // OpacMax is typed here with a decimal point and in the cut-off test with a comma. This test
  // expects the point to be read as 1.8.
  Veiculo("Tipo=2\nAno=2010\nDigitarRotacao=1\nMLMin=650\nMLMax=900\nRotCorte=2500\nOpacMax=1.8\n", "1", "");
  // The call returns false for the opacimeter even though the reading exists afterwards with its
  // limits loaded, so false does not mean that there is no reading.
  EXPECT_FALSE(motor_.NovaLeituraOficial());
  EXPECT_EQ(Leitura().Combustivel.Codigo, 0);
  // RotCorte 2500 less RCLimInf 100 gives 2400.
  EXPECT_EQ(Leitura().Limites.RCMin(), 2400u);
  ASSERT_EQ(faixas_.size(), 12u);
  const std::vector<std::string> order{"vCO2", "vHCc", "vCOc", "vFatorDiluicao", "vNOx", "vLambda",
                                       "vHC",  "vCO",  "vO2",  "vDiluicao",      "vTemp", "vOpac_Inst"};
  // Index 3, the dilution factor, is checked by name only. The last two entries, temperature and
  // opacity, carry real bounds and are compared after the loop.
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(faixas_[i].nome, order[i]);
    if (i != 3 && i < 10) {
      EXPECT_EQ(std::tie(faixas_[i].inf, faixas_[i].sup), std::make_tuple(0.0, 0.0)) << order[i];
    }
  }
  EXPECT_EQ(faixas_[10], (Faixa{"vTemp", TCategoriaParam::Analogico, 70, 0}));
  EXPECT_EQ(faixas_[11], (Faixa{"vOpac_Inst", TCategoriaParam::Display, 0, 1.8}));
}

TEST_F(LeiturasOficiais, VehicleAgeCountsFromTheClocksYear) {
  // The routine named in [Rotinas] makes AnoMin and AnoMax mean years of use instead of model
  // years. With the plain year search, 2021 would fit neither 0 to 5 nor 6 to 99.
  Write("data/Normas/Cendoro/Carro/Limites_Geral.ini",
        std::string(kCarroGeral) + "[Rotinas]\nBuscaLimites=BuscaTempoUsoCatalisador\n");
  Write("data/Normas/Cendoro/Carro/Limites_Comb1.ini",
        "[Limite1]\nAnoMin=0\nAnoMax=5\nCatalisador=1\nCOcMax=0,3\n"
        "[Limite2]\nAnoMin=6\nAnoMax=99\nCatalisador=1\nCOcMax=1\n");
  Veiculo("Tipo=0\nAno=2021\nCatalisador=1\n", "1", "0=1\n");
  EXPECT_TRUE(motor_.NovaLeituraOficial());
  EXPECT_EQ(Leitura().Limites.SecaoEscolhida(), "Limite1");  // 2026 - 2021 = 5
  // One model year earlier gives 2026 - 2020 = 6, the first age outside Limite1, whose AnoMax=5
  // still includes 5.
  Veiculo("Tipo=0\nAno=2020\nCatalisador=1\n", "1", "0=1\n");
  motor_.NovaLeituraOficial();
  EXPECT_EQ(Leitura().Limites.SecaoEscolhida(), "Limite2");
}

// Tipo=2 in [Teste] is the simple test, which sends no ranges. In the official test that follows,
// a missing callback must not stop the reading from being created.
TEST_F(LeiturasOficiais, NoGaugeRangesInASimpleTestOrWithoutTheCallback) {
  Veiculo("Tipo=0\nAno=2010\n", "2", "0=1\n");
  motor_.NovaLeituraOficial();
  EXPECT_TRUE(faixas_.empty());
  Veiculo("Tipo=0\nAno=2010\n", "1", "0=1\n");
  motor_.Callbacks().OnDllSetFaixaParam = nullptr;
  EXPECT_TRUE(motor_.NovaLeituraOficial());
}

TEST_F(LeiturasOficiais, AReadingAlwaysGetsAFuelThatExists) {
  // The list is emptied after the reload, directly in the shared vehicle object, because a reload
  // would fill it again from the answers file.
  TSelVeic::GI().Combustiveis().Clear();  // a vehicle without fuels
  motor_.NovaLeituraOficial();
  EXPECT_EQ(Leitura().Combustivel.Codigo, 1);
  // The only fuel is now code 2, so the fallback to code 1 can be told apart from simply taking
  // the vehicle's first fuel.
  Veiculo("Tipo=0\nAno=2010\n", "1", "0=2\n");
  motor_.vIndexCombAtual = 4;  // past the vehicle's list
  motor_.NovaLeituraOficial();
  EXPECT_EQ(Leitura().Combustivel.Codigo, 1);
  motor_.vIndexCombAtual = 0;
  motor_.NovaLeituraOficial();
  EXPECT_EQ(Leitura().Combustivel.Descricao, "Álcool");
}

// With one reading at index 0, index 1 points at nothing. Every method called here has to cope
// with that: checks accept the sample, limits read as 0, and registering does nothing.
TEST_F(LeiturasOficiais, IndexPastTheLastReadingIsNeverUsed) {
  motor_.NovaLeituraOficial();
  motor_.fLeituraAtual = 1;  // one past the last reading
  uint32_t contador = 3;
  bool valida = false;
  EXPECT_EQ(motor_.ChecaRpm(5000, TTipoRotacao::rML, contador, valida), rpmOk);
  EXPECT_EQ(motor_.MLMax(), 0u);
  EXPECT_FALSE(motor_.CarregaLimitesLeitura());
  motor_.RegistraGases(TTipoRotacao::rML, TGasesCalculados(), 80, 800);
  motor_.RegistraOpacidade(80, {}, 2, 1.5);
  motor_.EnviaFaixasParams(TTipoRotacao::rML);
  // Drops the twelve ranges that came with the reading, so that the next call alone decides
  // whether the list stays empty.
  faixas_.clear();
  motor_.EnviaFaixasParams(TTipoRotacao::rML);
  EXPECT_TRUE(faixas_.empty());
  // An HC of 9000 is three times the ceiling in the general file, but without a current reading
  // there is no ceiling to apply and the host's answer passes through.
  motor_.Callbacks().OnDllSolicitaGetData = [](domain::TLeituraEquip& l, bool) {
    l.Gases.SetHC(9000);
    return TResultado::tErrNone;
  };
  domain::TLeituraEquip amostra;
  EXPECT_EQ(motor_.LeAmostra(amostra, true), TResultado::tErrNone);
  EXPECT_FALSE(motor_.TimeOutDesaceleracaoAtual());
}

TEST_F(LeiturasOficiais, TheInstrumentsHCCeilingInterruptsAnOfficialTest) {
  domain::TLeituraEquip amostra;
  double hc = 3500;
  TResultado hostResult = TResultado::tErrNone;
  // Captures by reference, so the later changes to hc and hostResult reach the engine on its next
  // sample without installing the callback again.
  motor_.Callbacks().OnDllSolicitaGetData = [&](domain::TLeituraEquip& l, bool) {
    l.Gases.SetHC(hc);
    return hostResult;
  };
  // Before the first reading exists, no ceiling.
  EXPECT_EQ(motor_.LeAmostra(amostra, true), TResultado::tErrNone);
  motor_.NovaLeituraOficial();
  hc = 3000;
  EXPECT_EQ(motor_.LeAmostra(amostra, true), TResultado::tErrNone);  // at the ceiling is fine
  hc = 3001;
  hostResult = TResultado::tErrTimeOut;  // the ceiling applies whatever the host answered
  // Set beforehand so that the test can see the interruption clear it.
  motor_.fLoop = true;
  EXPECT_EQ(motor_.LeAmostra(amostra, true), TResultado::tResLoopInterr);
  EXPECT_FALSE(motor_.fLoop);
  EXPECT_TRUE(motor_.fGeral->Interrompido);
  EXPECT_EQ(motor_.fGeral->Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(motor_.fGeral->MotivoRepInterr, TMotivoRepInterr::inHCElevado);
  // One message in total also proves that the two accepted samples before it sent none.
  ASSERT_EQ(mensagens_.size(), 1u);
  EXPECT_EQ(mensagens_[0], motor_.GetMensagem("msgInHCElevado"));
  // Without this, a message key that cannot be found would make the comparison above pass with two
  // empty texts.
  EXPECT_FALSE(mensagens_[0].empty());

  // A simple test is never checked.
  Veiculo("Tipo=0\nAno=2010\n", "2", "0=1\n");
  // HC is still 3001 and the host still answers tErrTimeOut, so getting the host's answer back
  // shows that the ceiling was not looked at.
  EXPECT_EQ(motor_.LeAmostra(amostra, true), TResultado::tErrTimeOut);
}

TEST_F(LeiturasOficiais, ACeilingOfZeroIsOff) {
  // No reload follows this write: the limits are read when NovaLeituraOficial creates the reading,
  // so changing the file before that call is enough.
  Write("data/Normas/Cendoro/Carro/Limites_Geral.ini",
        "[Rotacao]\nMLMin=600\nMLMax=1000\nMAMin=2200\nMAMax=2800\n[HCGeral]\nHCMaxEquip=0\n");
  motor_.NovaLeituraOficial();
  motor_.Callbacks().OnDllSolicitaGetData = [](domain::TLeituraEquip& l, bool) {
    l.Gases.SetHC(9000);
    return TResultado::tErrNone;
  };
  domain::TLeituraEquip amostra;
  EXPECT_EQ(motor_.LeAmostra(amostra, true), TResultado::tErrNone);
}

TEST_F(LeiturasOficiais, StoredGasesAreTheReadingsOwnCopyWithThePhasesLastValidSpeed) {
  motor_.NovaLeituraOficial();
  uint32_t contador = 3;
  bool valida = true;
  // Starts the idle extremes at 800, so that 820 differs by 20 rpm, well within MLVariacaoMax=150,
  // and counts as a valid idle.
  motor_.fRpmMinLido = motor_.fRpmMaxLido = 800;
  motor_.VerificaRpm(820, TTipoRotacao::rML, contador, valida, false, 0, 0);
  motor_.VerificaRpm(1500, TTipoRotacao::rML, contador, valida, false, 0, 0);  // out, absorbed
  TGasesCalculados gases(&Leitura().Combustivel);
  gases.SetGases(100, 0.5, 14, 0.5, 0);
  // The speed of the last sample (out of range) is not what the newest generation stores.
  motor_.RegistraGases(TTipoRotacao::rML, gases, 85, 1500);
  // Storing has to copy the values: if the reading kept a link to this object, its HC would now be
  // 999 instead of 100.
  gases.SetGases(999, 9, 9, 9, 9);  // the caller's object changes afterwards
  EXPECT_DOUBLE_EQ(Leitura().GasesCalculadosML.HC(), 100);
  EXPECT_EQ(Leitura().GasesCalculadosML.CombustivelAtual(), &Leitura().Combustivel);
  EXPECT_EQ(Leitura().Geral.Rpm.MedidoML, 820u);
  EXPECT_EQ(Leitura().Geral.TempMedidoML, 85u);
  // rNil names no phase, so neither the accelerated nor the cut-off fields may change.
  motor_.RegistraGases(TTipoRotacao::rNil, gases, 99, 800);
  EXPECT_DOUBLE_EQ(Leitura().GasesCalculadosMA.HC(), 0);
  EXPECT_EQ(Leitura().Geral.TempMedidoMA, 0u);
  EXPECT_EQ(Leitura().Geral.TempMedidoRC, 0u);
}

TEST_F(LeiturasOficiais, OpacityPeaksGrowByIndexAndAreOverwrittenInPlace) {
  motor_.NovaLeituraOficial();
  TTemposRPM tempos;
  tempos.RotMax = 2600;
  tempos.SaidaML = 300;
  motor_.RegistraOpacidade(70, tempos, 0, 1.1);
  // Writing index 3 after index 0 grows the list to four entries, and the skipped 1 and 2 hold 0.
  // Writing index 1 later fills its slot and leaves the size alone.
  motor_.RegistraOpacidade(71, tempos, 3, 1.4);
  ASSERT_EQ(Leitura().OpacLida.size(), 4u);
  EXPECT_DOUBLE_EQ(Leitura().OpacLida[1].Valor, 0);
  EXPECT_DOUBLE_EQ(Leitura().OpacLida[3].Valor, 1.4);
  EXPECT_EQ(Leitura().OpacLida[3].RpmMax, 2600u);
  EXPECT_EQ(Leitura().OpacLida[3].TemposRPM.SaidaML, 300u);
  motor_.RegistraOpacidade(72, tempos, 1, 1.2);
  EXPECT_EQ(Leitura().OpacLida.size(), 4u);
  EXPECT_EQ(Leitura().OpacLida[1].Temp, 72u);
}

// --- Speed checks ------------------------------------------------------------------------------

TEST_F(LeiturasOficiais, IdleWindowFollowsTheRegisteredIdle) {
  motor_.NovaLeituraOficial();
  EXPECT_EQ(motor_.MLMin(), 600u);
  EXPECT_EQ(motor_.MLMax(), 1000u);
  // Once an idle speed is registered, the window is that speed with its tolerances: 850 - 100 =
  // 750 and 850 + 100 = 950. While it is 0, the file's MLMin and MLMax apply.
  motor_.fRpmRegistradoML = 850;
  EXPECT_EQ(motor_.MLMin(), 750u);
  EXPECT_EQ(motor_.MLMax(), 950u);
}

// VerificaRpm with its fifth argument false judges a sample without recording a failure, while
// ChecaRpm also records it. The window is 2200 to 2800 and the allowance 3, so 3000 and 3100 are
// absorbed and 3200 fails.
TEST_F(LeiturasOficiais, SpentAllowanceWritesTheFailureAndRecordingFailsTheTest) {
  motor_.NovaLeituraOficial();
  TRpm& rpm = Leitura().Geral.Rpm;
  uint32_t contador = motor_.LimiteLeiturasInstaveis();
  ASSERT_EQ(contador, 3u);
  bool valida = true;
  EXPECT_EQ(motor_.VerificaRpm(2500, TTipoRotacao::rMA, contador, valida, false, 0, 0), rpmOk);
  EXPECT_EQ(rpm.LastValidMA, 2500u);
  EXPECT_EQ(motor_.VerificaRpm(3000, TTipoRotacao::rMA, contador, valida, false, 0, 0), rpmOk);
  // The result is still rpmOk while the allowance lasts, and only this flag tells the caller that
  // the sample itself was out of range.
  EXPECT_FALSE(valida);
  EXPECT_EQ(motor_.VerificaRpm(3100, TTipoRotacao::rMA, contador, valida, false, 0, 0), rpmOk);
  EXPECT_TRUE(rpm.ErroMA.empty());
  // The third bad sample counts: the text and last valid speed are written even without recording.
  EXPECT_EQ(motor_.VerificaRpm(3200, TTipoRotacao::rMA, contador, valida, false, 0, 0), rpmFora);
  EXPECT_EQ(rpm.LastValidMA, 3200u);
  EXPECT_EQ(rpm.ErroMA, motor_.GetMensagem("msgEscapamento") + ": 1 / " + motor_.GetMensagem("msgCombustivel") +
                            ": Gasolina-> " + motor_.GetMensagem("msgMA") + ": 3200 rpm\r\n");
  EXPECT_EQ(rpm.Resultado, rpmOk);
  EXPECT_EQ(motor_.fGeral->Resultado, TResultadoTeste::resSemMedicao);

  // Recording: the first failure fixes the reading's and the test's results.
  motor_.FEmEstabilizacao = true;
  // The allowance is already spent, so this sample fails at once, with no new count of three. The
  // recorded speed is 3300, while the reading's text keeps 3200.
  EXPECT_EQ(motor_.ChecaRpm(3300, TTipoRotacao::rMA, contador, valida), rpmFora);
  EXPECT_FALSE(motor_.FEmEstabilizacao);
  EXPECT_EQ(rpm.LastValidMA, 3200u);  // the first text stays
  EXPECT_EQ(rpm.Resultado, rpmFora);
  EXPECT_EQ(motor_.fGeral->Rpm.Resultado, rpmFora);
  EXPECT_EQ(motor_.fGeral->Resultado, TResultadoTeste::resReprovado);
  EXPECT_EQ(motor_.fGeral->RpmErroIn, TTipoRotacao::rMA);
  EXPECT_EQ(motor_.fGeral->RpmValorErro, 3300u);
  EXPECT_EQ(motor_.fGeral->RpmValorErroStr, "3300");
  EXPECT_EQ(motor_.fGeral->MotivoRepInterr, TMotivoRepInterr::repRpmForaFaixa);
  EXPECT_NE(motor_.ValorCampoAddDebug().find("rep rot 2:3300<br> L: 0"), std::string::npos);

  // The reading has failed already: an unstable idle writes its text but records nothing more.
  motor_.fRpmMinLido = motor_.fRpmMaxLido = 700;
  contador = 0;
  EXPECT_EQ(motor_.ChecaRpm(990, TTipoRotacao::rML, contador, valida), rpmInstavel);
  EXPECT_TRUE(valida);
  EXPECT_EQ(motor_.fGeral->RpmErroIn, TTipoRotacao::rMA);
  EXPECT_EQ(motor_.fGeral->MotivoRepInterr, TMotivoRepInterr::repRpmForaFaixa);
  EXPECT_NE(rpm.ErroML.find(motor_.GetMensagem("msgRpmInstavel")), std::string::npos);
}

TEST_F(LeiturasOficiais, CutOffFailureFailsTheTestOnce) {
  config::TConfGeral::GI().SetEquipamento(TEquipamento::eqOpacimetro);
  Veiculo("Tipo=2\nAno=2010\nDigitarRotacao=1\nMLMin=650\nMLMax=900\nRotCorte=2500\nOpacMax=1,8\n", "1", "");
  motor_.NovaLeituraOficial();
  uint32_t contador = 0;
  bool valida = true;
  EXPECT_EQ(motor_.ChecaRpm(2450, TTipoRotacao::rCorte, contador, valida), rpmOk);
  EXPECT_EQ(Leitura().Geral.Rpm.LastValidRC, 2450u);
  // The caller's bounds replace the cut-off window.
  contador = 0;  // the good sample refilled the allowance
  // The 2450 rpm accepted just before now fails, because the caller's minimum of 2460 takes the
  // place of the vehicle's 2400.
  EXPECT_EQ(motor_.VerificaRpm(2450, TTipoRotacao::rCorte, contador, valida, true, 2460, 0), rpmFora);
  EXPECT_EQ(Leitura().Geral.Rpm.ErroRC, motor_.GetMensagem("msgEscapamento") + ": 1-> " +
                                            motor_.GetMensagem("msgCORTE") + ": 2450 rpm\r\n");
  EXPECT_EQ(motor_.fGeral->Rpm.ResultadoRC, rpmFora);
  EXPECT_EQ(motor_.fGeral->Resultado, TResultadoTeste::resReprovado);
  // A cut-off failure is kept in ResultadoRC and fails the test, but leaves RpmErroIn and the
  // debug field as they were, unlike an accelerated failure.
  EXPECT_EQ(motor_.fGeral->RpmErroIn, TTipoRotacao::rNil);
  EXPECT_TRUE(motor_.ValorCampoAddDebug().empty());
}

TEST_F(LeiturasOficiais, InterruptedTestOrNoCaptureLeaveTheSampleAlone) {
  motor_.NovaLeituraOficial();
  // With no allowance, a sample that was really checked would fail at once, so rpmOk here can only
  // come from the disabled capture.
  uint32_t contador = 0;
  bool valida = false;
  motor_.fRpmEnabled = false;
  EXPECT_EQ(motor_.ChecaRpm(9000, TTipoRotacao::rMA, contador, valida), rpmOk);
  EXPECT_TRUE(valida);
  EXPECT_EQ(Leitura().Geral.Rpm.Atual(), 0u);
  motor_.fRpmEnabled = true;
  motor_.fGeral->Interrompido = true;
  // Set so that the test can see an interrupted check still end the stabilisation.
  motor_.FEmEstabilizacao = true;
  EXPECT_EQ(motor_.ChecaRpm(9000, TTipoRotacao::rMA, contador, valida), TResultadoLocal{0});
  EXPECT_FALSE(motor_.FEmEstabilizacao);
  EXPECT_TRUE(Leitura().Geral.Rpm.ErroMA.empty());
}

TEST_F(LeiturasOficiais, IdleStabilityAndDecelerationUseTheReadingsLimits) {
  motor_.NovaLeituraOficial();
  // The lowest speed starts at the top of the idle window, so the first 800 replaces it. Six more
  // equal samples are then needed, which makes the seventh call the first stable one.
  uint32_t menor = motor_.MLMax(), conta = 0;
  bool estavel = false;
  for (int i = 0; i < 6; ++i) estavel = motor_.EstavelEmML(800, menor, conta);
  EXPECT_FALSE(estavel);  // the first sample set the lowest speed
  EXPECT_TRUE(motor_.EstavelEmML(800, menor, conta));
  uint32_t contador = 3;
  bool valida = true;
  motor_.ChecaRpm(2500, TTipoRotacao::rMA, contador, valida);
  // 1500 rpm is below MAMin=2200 and above MLMax=1000: the engine has left the accelerated speed
  // without reaching idle, which is the stretch the time limit measures.
  motor_.ChecaRpm(1500, TTipoRotacao::rNil, contador, valida);  // below MA, above idle
  // One more than TempoMax=4000, so the limit is just exceeded.
  clock_.Advance(4001);
  EXPECT_TRUE(motor_.TimeOutDesaceleracaoAtual());
}

}  // namespace
}  // namespace fumetra::normframework
