// The limits files as the older framework generations read them: the middle generation's seven
// limits per speed and its defaults, and the diesel stability switch of both older generations.
#include <gtest/gtest.h>

#include <string>

#include "geracoes/arvelo/limites_arvelo.h"
#include "geracoes/bracela/limites_bracela.h"
#include "geracoes/bracela/rotinas_bracela.h"
#include "geracoes/dumeli/limites_dumeli.h"
#include "ini/ini_document.h"
#include "limits/limites.h"
#include "measure/compara_limites.h"
#include "config/combustivel.h"
#include <vector>

namespace fumetra::normframework {
namespace {

using domain::TEquipamento;
using ini::IniDocument;

// Feeds short INI texts to the real limits loader through one generation's reading and checks
// which keys count and what replaces the ones that do not. The two builders make the environment
// and the vehicle, Carrega parses both texts and runs CarregaLimites, and Tabela draws one speed's
// limits out of the loaded object. The environment keeps only a pointer to the reading, so that
// object has to live until the load is done. The comparison test skips loading and hands a table
// and a dilution minimum straight to ComparaLimitesBracela.
TAmbienteLimites AmbienteGeracao(const TLeituraLimites& leitura, TEquipamento equipamento = TEquipamento::eqK7) {
  TAmbienteLimites a;
  a.Equipamento = equipamento;
  a.AnoAtual = 2026;
  a.Leitura = &leitura;
  return a;
}

// The fixed year 2010 lies inside the 2000 to 2020 range of kSecao, so a search by year alone
// finds that section.
TVeiculoLimites VeiculoGeracao(TCategoriaVeiculo tipo, TRefrigeracao refrigeracao = TRefrigeracao::Outros) {
  TVeiculoLimites v;
  v.Tipo = tipo;
  v.Ano = 2010;
  v.Refrigeracao = refrigeracao;
  return v;
}

// Both documents die when this returns, so the loaded object has to hold its own values by then.
// The result of CarregaLimites is dropped: a test that cares about the section asks
// SecaoEscolhida.
TLimites Carrega(const std::string& geral, const std::string& tabela, const TVeiculoLimites& v,
                 const TAmbienteLimites& a) {
  const IniDocument g(geral);
  const IniDocument t(tabela);
  TLimites l;
  l.CarregaLimites(&g, &t, v, a);
  return l;
}

TTabelaLimite Tabela(const TLimites& l, TTipoRotacao rpm) {
  TTabelaLimite t;
  l.ReadTabela(rpm, t);
  return t;
}

// Ends inside the section with a line break, so keys appended by a test belong to Limite1.
constexpr const char* kSecao = "[Limite1]\nAnoMin=2000\nAnoMax=2020\n";

TEST(LimitesBracela, SevenLimitsPerSpeedWithTheOlderAcceleratedDefaults) {
  // CO2Min is 6 and 5 in the general file but 7 in the section, so each result shows which file it
  // came from.
  const TLimites l = Carrega("[LimitesGeral]\nCO2Min=6\nCO2Min_MA=5\n",
                             std::string(kSecao) +
                                 "COcMax=0,5\nHCcMax=250\nCO2Min=7\nDilMax=16\nDilMin=8\nNOxMax=900\nLambdaMax=1,03\n"
                                 "DiluicaoMin=10\n",
                             VeiculoGeracao(TCategoriaVeiculo::Carro), AmbienteGeracao(LeituraLimitesBracela()));
  const TTabelaLimite ml = Tabela(l, TTipoRotacao::rML);
  const TTabelaLimite ma = Tabela(l, TTipoRotacao::rMA);
  EXPECT_DOUBLE_EQ(ml.COcMax, 0.5);
  EXPECT_DOUBLE_EQ(ma.COcMax, 0.5);  // the accelerated limits default to the idle ones...
  EXPECT_DOUBLE_EQ(ml.DilMax, 16);
  EXPECT_DOUBLE_EQ(ma.DilMax, 0);    // ... but dilution is checked at idle only
  EXPECT_DOUBLE_EQ(ml.CO2Min, 7);
  EXPECT_DOUBLE_EQ(ma.CO2Min, 5);    // from the general file, not from the section's CO2Min
  // The section does set DilMin=8, NOxMax=900 and LambdaMax=1,03; zero at both speeds shows that
  // this generation leaves those keys unread.
  for (const TTabelaLimite& t : {ml, ma}) {
    EXPECT_DOUBLE_EQ(t.DilMin, 0);
    EXPECT_DOUBLE_EQ(t.NOxMax, 0);
    EXPECT_DOUBLE_EQ(t.LambdaMax, 0);
  }
  // This minimum is written in the table section but is delivered with the dilution settings, not
  // with the per-speed limits.
  EXPECT_DOUBLE_EQ(l.Diluicao().DiluicaoMin, 10);

  // The newest generation reads the same file with every limit and the idle defaults.
  const TLimites atual =
      Carrega("[LimitesGeral]\nCO2Min=6\nCO2Min_MA=5\n", std::string(kSecao) + "CO2Min=7\nDilMax=16\nNOxMax=900\n",
              VeiculoGeracao(TCategoriaVeiculo::Carro), AmbienteGeracao(LeituraLimitesAtual()));
  // With no accelerated keys in the section, both limits copy its idle ones: 16 for dilution, and
  // 7 for CO2 although the general file offers CO2Min_MA=5.
  EXPECT_DOUBLE_EQ(Tabela(atual, TTipoRotacao::rMA).DilMax, 16);
  EXPECT_DOUBLE_EQ(Tabela(atual, TTipoRotacao::rMA).CO2Min, 7);
  EXPECT_DOUBLE_EQ(Tabela(atual, TTipoRotacao::rML).NOxMax, 900);
}

TEST(LimitesBracela, AcceleratedCO2MinimumFallsBackToTheGeneralIdleMinimum) {
  const TLimites l = Carrega("[LimitesGeral]\nCO2Min=6\n", std::string(kSecao) + "CO2Min=7\n",
                             VeiculoGeracao(TCategoriaVeiculo::Carro), AmbienteGeracao(LeituraLimitesBracela()));
  // No CO2Min_MA exists in either text, so the general 6 is used and the section's 7 is passed
  // over.
  EXPECT_DOUBLE_EQ(Tabela(l, TTipoRotacao::rMA).CO2Min, 6);
}

// For a car, a missing cooling key means 60 and not Min: the air-cooled row has Min=70 and still
// expects 60. A motorcycle ignores the cooling type, so the same text that gives a car 80 gives it
// 70.
TEST(LimitesBracela, TemperatureDefaultsAndTheCoolingOfCarsOnly) {
  struct Caso {
    const char* geral;
    TCategoriaVeiculo tipo;
    TRefrigeracao refrigeracao;
    uint32_t tempMin;
  };
  const Caso casos[] = {
      {"[Temperatura]\nMin=70\n", TCategoriaVeiculo::Carro, TRefrigeracao::Outros, 60},  // Outros: fixed 60
      {"[Temperatura]\nMin=70\n", TCategoriaVeiculo::Carro, TRefrigeracao::Ar, 60},
      {"[Temperatura]\nMin=70\nOutros=80\n", TCategoriaVeiculo::Carro, TRefrigeracao::Outros, 80},
      {"[Temperatura]\nMin=70\nOutros=80\n", TCategoriaVeiculo::Moto, TRefrigeracao::Outros, 70},  // keeps Min
  };
  for (const Caso& c : casos) {
    // The first two rows share one text and the last two another, so this trace narrows a failure
    // to a pair of rows.
    SCOPED_TRACE(c.geral);
    const TLimites l =
        Carrega(c.geral, kSecao, VeiculoGeracao(c.tipo, c.refrigeracao), AmbienteGeracao(LeituraLimitesBracela()));
    EXPECT_EQ(l.Temperatura().TempMin, c.tempMin);
  }
}

TEST(LimitesBracela, SearchRoutinesWithTheOriginChooseNoSection) {
  for (const char* rotina : {"BuscaFaixaAnoAltitudeNacImport", "BuscaFaixaAnoTemposNacImport"}) {
    SCOPED_TRACE(rotina);
    const TLimites l =
        Carrega(std::string("[Rotinas]\nBuscaLimites=") + rotina + "\n",
                std::string(kSecao) + "AltitudeMin=-1\nAltitudeMax=5000\nNacImport=0\nTempos=0\nCOcMax=1\n",
                VeiculoGeracao(TCategoriaVeiculo::Carro), AmbienteGeracao(LeituraLimitesBracela()));
    EXPECT_TRUE(l.SecaoEscolhida().empty());
    // The section holds COcMax=1, so a zero here proves that none of its limits leaked in without
    // a chosen section.
    EXPECT_DOUBLE_EQ(Tabela(l, TTipoRotacao::rML).COcMax, 0);
  }
}

TEST(LimitesBracela, NoOptionalPurgeAndNoBlackSmokeWait) {
  const TLimites l =
      Carrega("[PreTeste]\nPurgaOpcional=1\n[FumacaPreta]\nAguardaEmRotacao=1\nAguardaTempo=10000\n", kSecao,
              VeiculoGeracao(TCategoriaVeiculo::Carro), AmbienteGeracao(LeituraLimitesBracela()));
  // Both features are switched on in the text, and the 10000 wait comes back as 0, so neither
  // setting reaches the result.
  EXPECT_FALSE(l.PreTeste().PurgaOpcional);
  EXPECT_EQ(l.FumacaPreta().AguardaTempo, 0u);
}

TEST(LimitesGeracoesAnteriores, DieselIdleStabilityIsSwitchedInSectionRotacaoOnly) {
  struct Caso {
    const char* geral;
    bool estabilizacaoML;
  };
  // The second row puts both switches in PreTeste, where they do nothing. The third moves only the
  // idle one to Rotacao, and only that one takes effect.
  const Caso casos[] = {
      {"", false},
      {"[PreTeste]\nVerificaEstabilizacaoML=1\nVerificaEstabilizacaoCorte=1\n", false},
      {"[Rotacao]\nVerificaEstabilizacaoML=1\n[PreTeste]\nVerificaEstabilizacaoCorte=1\n", true},
  };
  for (const TLeituraLimites* geracao : {&LeituraLimitesBracela(), &LeituraLimitesArvelo()}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.geral);
      const TLimites l = Carrega(c.geral, "", VeiculoGeracao(TCategoriaVeiculo::Diesel),
                                 AmbienteGeracao(*geracao, TEquipamento::eqOpacimetro));
      EXPECT_EQ(l.PreTeste().VerificaEstabilizacaoML, c.estabilizacaoML);
      // Holds for all three rows, including the two that set the cut-off key to 1.
      EXPECT_FALSE(l.PreTeste().VerificaEstabilizacaoCorte);
    }
  }
  // The newest generation reads both from PreTeste, on by default.
  const TLimites atual = Carrega("", "", VeiculoGeracao(TCategoriaVeiculo::Diesel),
                                 AmbienteGeracao(LeituraLimitesAtual(), TEquipamento::eqOpacimetro));
  EXPECT_TRUE(atual.PreTeste().VerificaEstabilizacaoML);
  EXPECT_TRUE(atual.PreTeste().VerificaEstabilizacaoCorte);
}

}  // namespace
}  // namespace fumetra::normframework

namespace fumetra::normframework {
namespace {

// The minimum of 20 is set above the maximum of 10 on purpose: no mixture can satisfy both, so
// both rows fail and only the reported names differ.
TEST(ComparaLimitesGeracoes, TheTableDilutionMaximumHasTheGenerationsName) {
  config::TCombustivel gasolina;
  gasolina.Codigo = 1;
  gasolina.HCV = 1.85;
  gasolina.AF_Ideal = 14.7;
  gasolina.CFator = 1;
  gasolina.DivisorDil = 15;
  gasolina.FatorLambda = 1;
  TTabelaLimite tabela;
  tabela.DilMax = 10;
  TDiluicao diluicao;
  diluicao.DiluicaoMin = 20;
  struct Caso {
    double co2;
    std::vector<std::string> falhas;
  };
  // Dilution is CO + CO2: above the table's maximum, or below the fuel's minimum.
  for (const Caso& c : {Caso{14, {"vDil", "vDiluicao"}}, Caso{8, {"vDiluicao"}}}) {
    SCOPED_TRACE(c.co2);
    // A new object for each row keeps the verdict of the first from carrying over to the second.
    TGasesCalculados gases(&gasolina);
    gases.SetGases(0, 0.5, c.co2, 0.5, 0);
    std::vector<std::string> falhas;
    ComparaLimitesBracela(tabela, diluicao, gases, falhas);
    // Order counts in this comparison. 14 + 0.5 = 14.5 is over 10 and under 20, giving both names,
    // the table's first; 8 + 0.5 = 8.5 is only under 20.
    EXPECT_EQ(falhas, c.falhas);
    EXPECT_FALSE(gases.Aprovado);
  }
}

}  // namespace
}  // namespace fumetra::normframework

namespace fumetra::normframework {
namespace {

// The oldest generation has no pre-test or test switches: whatever the file says, every step runs
// and there is no cooling question, no visual black-smoke question and no optional purge.
TEST(LimitesDumeli, SwitchesInTheFileAreIgnored) {
  // Each switch has the opposite of the value expected from the gas analyser, so reading even one
  // of them would break an assertion.
  const char* desligadas =
      "[PreTeste]\nTipoRegrigeracao=1\nVerificaInspVisual=0\nAguardaTemperatura=0\nVerificaFumacaPreta=1\n"
      "VerificaPurga=0\nPurgaOpcional=1\nDescontaminaHC=0\nVerificaEstabilizacaoML=0\nVerificaEstabilizacaoCorte=0\n"
      "[Teste]\nDescontaminacaoCarter=0\nEnsaioMA=0\nEnsaioML=0\n[Aceleracao]\nAguardaSaidaML=0\n";
  for (TEquipamento equipamento : {TEquipamento::eqK7, TEquipamento::eqOpacimetro}) {
    const TLimites l = Carrega(desligadas, kSecao, VeiculoGeracao(TCategoriaVeiculo::Carro),
                               AmbienteGeracao(LeituraLimitesDumeli(), equipamento));
    // Purge and HC decontamination depend on the equipment, not on the file: on for the gas
    // analyser, off for the opacimeter.
    const bool gases = equipamento == TEquipamento::eqK7;
    EXPECT_FALSE(l.PreTeste().TipoRegrigeracao);
    EXPECT_TRUE(l.PreTeste().VerificaInspVisual);
    EXPECT_TRUE(l.PreTeste().AguardaTemperatura);
    EXPECT_FALSE(l.PreTeste().VerificaFumacaPreta);
    EXPECT_EQ(l.PreTeste().RealizaPurga, gases);
    EXPECT_FALSE(l.PreTeste().PurgaOpcional);
    EXPECT_EQ(l.PreTeste().DescontaminaHC, gases);
    EXPECT_TRUE(l.PreTeste().VerificaEstabilizacaoML);
    EXPECT_TRUE(l.PreTeste().VerificaEstabilizacaoCorte);
    EXPECT_TRUE(l.AguardaSaidaML());
    if (gases) {
      EXPECT_TRUE(l.Teste().DescontaminacaoCarter);
      EXPECT_TRUE(l.Teste().EnsaioMA);
      EXPECT_TRUE(l.Teste().EnsaioML);
    }
  }
  // The middle generation reads the same switches.
  const TLimites bracela =
      Carrega(desligadas, kSecao, VeiculoGeracao(TCategoriaVeiculo::Carro), AmbienteGeracao(LeituraLimitesBracela()));
  // The same text turns these steps off here, which shows that its keys are valid and that the
  // results above come from the oldest reading.
  EXPECT_FALSE(bracela.PreTeste().VerificaInspVisual);
  EXPECT_FALSE(bracela.Teste().EnsaioMA);
}

}  // namespace
}  // namespace fumetra::normframework
