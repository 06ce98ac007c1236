// Limits tables: the general file's read order and defaults, the table search routines, the
// idle and cut-off windows, and which files a reading opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "ini/ini_document.h"
#include "limits/busca_limites.h"
#include "limits/limites.h"
#include "support/temp_tree.h"

namespace fumetra::normframework {
namespace {

using domain::TEquipamento;
using ini::IniDocument;

// Exercises the limits loader, the section search and the speed windows on INI texts held in
// memory, then on real folders. Load parses a general and a table text and runs CarregaLimites,
// which takes the search routine's name from the general values, picks a section with it and fills
// the limits that ReadTabela later hands out per speed. The search is also called directly through
// BuscaSecaoLimites. A loaded object is not frozen: SetRotacaoCorte and SetFaixaCorte work out its
// cut-off and accelerated windows again from the tolerances it kept.
TAmbienteLimites GasAnalyser() {
  TAmbienteLimites a;
  a.Equipamento = TEquipamento::eqK7;
  a.Altitude = 800;
  a.AnoAtual = 2026;
  return a;
}

// Differs from the gas analyser only in the equipment, so any change in the results comes from the
// opacimeter's own path through the loader.
TAmbienteLimites Opacimeter() {
  TAmbienteLimites a = GasAnalyser();
  a.Equipamento = TEquipamento::eqOpacimetro;
  return a;
}

// Everything but the year stays at its default; tests that need cooling, capacity or diesel speeds
// set them on the returned value.
TVeiculoLimites Car(uint32_t ano) {
  TVeiculoLimites v;
  v.Ano = ano;
  return v;
}

TLimites Load(const std::string& geral, const std::string& tabela, const TVeiculoLimites& v,
              const TAmbienteLimites& a = GasAnalyser(), bool* found = nullptr) {
  const IniDocument g(geral);
  const IniDocument t(tabela);
  TLimites l;
  const bool r = l.CarregaLimites(&g, &t, v, a);
  // Callers start their flag at the opposite of what they expect, so a result that was not passed
  // on would show.
  if (found) *found = r;
  return l;
}

TEST(Limites, MissingFilesGiveEveryDefault) {
  TLimites l;
  // Null documents are accepted. The return value tells whether a table section was chosen, not
  // whether loading worked, so false still comes with a fully usable set of defaults.
  EXPECT_FALSE(l.CarregaLimites(nullptr, nullptr, Car(2010), GasAnalyser()));
  EXPECT_DOUBLE_EQ(l.Diluicao().FatorMax, 2.5);
  EXPECT_EQ(l.Diluicao().Tentativas, 2);
  EXPECT_EQ(l.EnsaioMA().Tempo, 150000);
  EXPECT_EQ(l.EnsaioMA().Tentativas, 1u);
  EXPECT_EQ(l.EnsaioML().Tempo, 30000);
  EXPECT_EQ(l.EnsaioML().Tentativas, 2u);
  EXPECT_TRUE(l.PreTeste().TipoRegrigeracao);
  EXPECT_TRUE(l.PreTeste().VerificaInspVisual);
  EXPECT_TRUE(l.PreTeste().AguardaTemperatura);
  EXPECT_FALSE(l.PreTeste().VerificaFumacaPreta);
  EXPECT_TRUE(l.PreTeste().RealizaPurga);
  EXPECT_FALSE(l.PreTeste().PurgaOpcional);
  EXPECT_TRUE(l.PreTeste().DescontaminaHC);
  EXPECT_TRUE(l.PreTeste().VerificaEstabilizacaoML);
  EXPECT_TRUE(l.PreTeste().VerificaEstabilizacaoCorte);
  EXPECT_TRUE(l.Teste().DescontaminacaoCarter && l.Teste().EnsaioMA && l.Teste().EnsaioML);
  EXPECT_EQ(l.TentativasDesacel(), 1);
  EXPECT_TRUE(l.AguardaSaidaML());
  EXPECT_EQ(l.TentativasEstabilizacao(), 1);
  EXPECT_EQ(l.EnsaioOpac().TempoMedicao, 5000);
  EXPECT_EQ(l.EnsaioOpac().QtdMedicoesMax, 10);
  EXPECT_EQ(l.EnsaioOpac().QtdMedicoesMin, 4);
  EXPECT_EQ(l.EnsaioOpac().Media, 3);
  EXPECT_EQ(l.EnsaioOpac().Descarte, 1);
  EXPECT_DOUBLE_EQ(l.EnsaioOpac().VariacaoMax, 0.5);
  EXPECT_EQ(l.EnsaioOpac().TentativasRpmMedicao, 1);
  EXPECT_TRUE(l.EnsaioOpac().Limpesa.Passos.empty());
  EXPECT_EQ(l.Temperatura().TempAr, 60u);
  EXPECT_EQ(l.Temperatura().TempOutros, 60u);
  EXPECT_EQ(l.Temperatura().TempMin, 60u);
  EXPECT_EQ(l.TempoDescont2500(), 30000u);
  EXPECT_EQ(l.HCMaxDescont(), 20u);
  EXPECT_EQ(l.HCMaxEquip(), 5000u);
  // Without a Rotinas section the search goes by model year alone.
  EXPECT_EQ(l.BuscaLimites(), "BuscaFaixaAno");
  EXPECT_FALSE(l.Recalcular().Enabled);
  // Zero stands for no window at all, which is why the tolerance tests further down never let a
  // widened idle bound reach it.
  EXPECT_EQ(l.MLMin(), 0u);
  EXPECT_EQ(l.MAMax(), 0u);
  TTabelaLimite ml, ma;
  l.ReadTabela(TTipoRotacao::rML, ml);
  l.ReadTabela(TTipoRotacao::rMA, ma);
  EXPECT_EQ(ml, TTabelaLimite{});
  EXPECT_EQ(ma, TTabelaLimite{});
}

TEST(Limites, DefaultsFollowTheValuesReadBefore) {
  const std::string geral =
      "[LimitesGeral]\nCO2Min=6\n[Temperatura]\nMin=70\nOutros=80\n[HCGeral]\nHCMaxEquip=4000\nHCMaxDescont=30\n";
  // HCMax_MA and CO2Min_MA are given their own values to show that an accelerated key wins over
  // its fallback, while COMax_MA is left out to show the fallback itself.
  const std::string tabela = "[Limite1]\nAnoMin=2000\nAnoMax=2030\nCOMax=4,5\nHCMax=700\nHCMax_MA=600\n"
                             "LambdaMin=0,97\nLambdaMax=1,03\nCO2Min_MA=7\n";
  TVeiculoLimites v = Car(2010);
  v.Refrigeracao = TRefrigeracao::Ar;
  bool found = false;
  const TLimites l = Load(geral, tabela, v, GasAnalyser(), &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(l.SecaoEscolhida(), "Limite1");
  EXPECT_EQ(l.Temperatura().TempAr, 70u);      // from Min
  EXPECT_EQ(l.Temperatura().TempOutros, 80u);
  // The vehicle's cooling is applied during the load: TempMin is already the one temperature to
  // wait for. Ar is missing, so it became Min, 70, and not the 80 of Outros.
  EXPECT_EQ(l.Temperatura().TempMin, 70u);     // cooled by air
  EXPECT_EQ(l.HCMaxEquip(), 4000u);            // the table has no key of its own
  EXPECT_EQ(l.HCMaxDescont(), 30u);
  TTabelaLimite ml, ma;
  l.ReadTabela(TTipoRotacao::rML, ml);
  l.ReadTabela(TTipoRotacao::rMA, ma);
  EXPECT_DOUBLE_EQ(ml.COMax, 4.5);
  EXPECT_DOUBLE_EQ(ma.COMax, 4.5);   // no COMax_MA: the idle value
  EXPECT_DOUBLE_EQ(ml.HCMax, 700);
  EXPECT_DOUBLE_EQ(ma.HCMax, 600);
  EXPECT_DOUBLE_EQ(ml.CO2Min, 6);    // the general CO2Min
  EXPECT_DOUBLE_EQ(ma.CO2Min, 7);
  EXPECT_DOUBLE_EQ(ma.LambdaMin, 0.97);  // lambda always applies at both speeds
  EXPECT_DOUBLE_EQ(ma.LambdaMax, 1.03);

  TTabelaLimite untouched;
  // A marker value: there is no gas table for the cut-off speed, so ReadTabela writes nothing and
  // the caller keeps whatever the structure held before.
  untouched.COMax = 99;
  l.ReadTabela(TTipoRotacao::rCorte, untouched);
  EXPECT_DOUBLE_EQ(untouched.COMax, 99);
}

TEST(Limites, GeneralAcceleratedCO2HasNoEffectOnGasReadings) {
  const std::string geral = "[LimitesGeral]\nCO2Min=6\nCO2Min_MA=9\n";
  // The empty table leaves only general values, so a 9 could come from nowhere but CO2Min_MA. The
  // middle generation does use that key as its accelerated default.
  const TLimites noSection = Load(geral, "", Car(2010));
  TTabelaLimite ma;
  noSection.ReadTabela(TTipoRotacao::rMA, ma);
  EXPECT_DOUBLE_EQ(ma.CO2Min, 6);  // the table's default is its idle CO2Min, the general 6
}

TEST(Limites, TableValuesAcceptACommaOnly) {
  // O2Max=3.5 has a decimal point, so it counts as unreadable and falls back to 0, not to 3.
  // FatorMax=3.0 likewise ends at its default of 2.5, and the load carries on.
  const std::string tabela = "[Limite1]\nAnoMin=0\nAnoMax=3000\nCOMax=4,5\nO2Max=3.5\n";
  const TLimites l = Load("[Diluicao]\nFatorMax=3.0\n", tabela, Car(2010));
  TTabelaLimite ml;
  l.ReadTabela(TTipoRotacao::rML, ml);
  EXPECT_DOUBLE_EQ(ml.COMax, 4.5);
  EXPECT_DOUBLE_EQ(ml.O2Max, 0);
  EXPECT_DOUBLE_EQ(l.Diluicao().FatorMax, 2.5);
}

TEST(Limites, CoolingChoosesTheTemperature) {
  struct Case {
    std::string temperatura;
    TRefrigeracao refrigeracao;
    uint32_t tempMin;
  };
  // Min is a fallback and not a floor: in the last row the air-cooled vehicle gets 50 although Min
  // is 60.
  const Case cases[] = {
      {"Min=60\nOutros=80\n", TRefrigeracao::Outros, 80},
      {"Min=60\n", TRefrigeracao::Outros, 60},
      {"Min=60\nOutros=80\nAr=50\n", TRefrigeracao::Ar, 50},
  };
  for (const auto& c : cases) {
    TVeiculoLimites v = Car(2010);
    v.Refrigeracao = c.refrigeracao;
    EXPECT_EQ(Load("[Temperatura]\n" + c.temperatura, "", v).Temperatura().TempMin, c.tempMin) << c.temperatura;
  }
}

// Numbers wider than their field keep only the low bits instead of being refused or limited. In 16
// bits 65537 becomes 1, 70000 becomes 4464 and 65546 becomes 10; in 8 bits 256 becomes 0, the
// calculated tolerance; and -1 in an unsigned 32-bit field becomes 4294967295.
TEST(Limites, ValuesAreCutToTheirWidths) {
  const std::string geral =
      "[Diluicao]\nTentativas=65537\n[Rotacao]\nMLLimInf=70000\nTipoToleranciaML=256\nMLMin=-1\n"
      "[EnsaioOpac]\nQtdMedicoesMax=65546\n";
  const TLimites l = Load(geral, "", Car(2010));
  EXPECT_EQ(l.Diluicao().Tentativas, 1);
  EXPECT_EQ(l.MLLimInf(), 70000 - 65536);
  EXPECT_EQ(l.TipoToleranciaML(), TTipoToleranciaML::tolCalculada);
  EXPECT_EQ(l.MLMin(), 4294967295u);
  EXPECT_EQ(l.EnsaioOpac().QtdMedicoesMax, 10);
}

TEST(Limites, MisspeltKeysAndCleaningSteps) {
  // The odd spelling TipoRegrigeracao is the key the loader looks for, and VerificaPurga is what
  // fills RealizaPurga. Tidying either name in the loader would silently turn these settings back
  // to their defaults.
  const std::string geral =
      "[PreTeste]\nTipoRegrigeracao=0\nVerificaPurga=0\n[LimpesaDiesel]\nQtdPassos=2\nRotacao1=2\nTempo1=5000\n"
      "Msg1=msgLimpa\n[Recalcular]\nO2=1+1\n";
  const TLimites l = Load(geral, "", Car(2010));
  EXPECT_FALSE(l.PreTeste().TipoRegrigeracao);
  EXPECT_FALSE(l.PreTeste().RealizaPurga);
  // QtdPassos alone sets the length of the list. Only step 1 has keys here, so step 2 exists with
  // default values and a time of 0.
  ASSERT_EQ(l.EnsaioOpac().Limpesa.Passos.size(), 2u);
  EXPECT_EQ(l.EnsaioOpac().QtdPassosLimpesa, 2);
  // The number in the file is taken directly as the enumeration value, so renumbering TTipoRotacao
  // would change what existing files mean.
  EXPECT_EQ(l.EnsaioOpac().Limpesa.Passos[0].Rotacao, TTipoRotacao::rMA);
  EXPECT_EQ(l.EnsaioOpac().Limpesa.Passos[0].Tempo, 5000);
  EXPECT_EQ(l.EnsaioOpac().Limpesa.Passos[0].Msg, "msgLimpa");
  EXPECT_EQ(l.EnsaioOpac().Limpesa.Passos[1].Tempo, 0);
  // The formula is read only when recalculation is switched on.
  EXPECT_FALSE(l.Recalcular().O2.Enabled);
  const TLimites on = Load("[Recalcular]\nEnabled=1\nO2=1+1\n", "", Car(2010));
  EXPECT_TRUE(on.Recalcular().O2.Enabled);
  EXPECT_EQ(on.Recalcular().O2.Formula, "1+1");
  // A negative count is treated as zero steps, and the stored count agrees with the empty list.
  const TLimites negative = Load("[LimpesaDiesel]\nQtdPassos=-3\n", "", Car(2010));
  EXPECT_TRUE(negative.EnsaioOpac().Limpesa.Passos.empty());
  EXPECT_EQ(negative.EnsaioOpac().QtdPassosLimpesa, 0);
}

// --- The table search --------------------------------------------------------------------------

struct SearchCase {
  // Printed when the row fails, as the loop sets no other trace.
  const char* name;
  std::string rotina;
  std::string tabela;
  TCriteriosBusca criterios;
  // The section name without brackets; empty means that no section may be chosen.
  std::string expected;
};

// The braces fill the criteria by position, so this order has to follow the structure's. The
// closing 2026 is the current year, from which the age routine subtracts the model year.
TCriteriosBusca Vehicle(uint32_t ano, int32_t cil = -1, uint16_t tempos = 4, uint32_t nac = 1, bool cat = false,
                        uint32_t altitude = 800) {
  return {ano, cil, tempos, nac, cat, altitude, 2026};
}

TEST(BuscaLimites, RoutinesChooseTheFirstMatchingSection) {
  // The ranges touch without overlapping, so 1997 and 2008 test both inclusive ends of Limite2,
  // and 2101 lies just past the last range.
  const std::string anos = "[Limite1]\nAnoMin=0\nAnoMax=1996\n[Limite2]\nAnoMin=1997\nAnoMax=2008\n"
                           "[Limite3]\nAnoMin=2009\nAnoMax=2100\n";
  // The walk counts upwards from Limite1 and stops at the first number that is absent. Limite4
  // would admit 2010 but is never reached, because there is no Limite3.
  const std::string gap = "[Limite1]\nAnoMin=0\nAnoMax=1990\n[Limite2]\nAnoMin=1991\nAnoMax=2000\n"
                          "[Limite4]\nAnoMin=0\nAnoMax=3000\n";
  // A header with only a comment under it counts as absent, so the walk ends at Limite2 although
  // Limite3 would match.
  const std::string emptySection = "[Limite1]\nAnoMin=0\nAnoMax=1990\n[Limite2]\n;nothing\n"
                                   "[Limite3]\nAnoMin=0\nAnoMax=3000\n";
  // A capacity of -1 is compared as unsigned, 4294967295, and so exceeds even the 99999 of the
  // second section.
  const std::string cilindradas = "[Limite1]\nAnoMin=2000\nAnoMax=2100\nCilMin=0\nCilMax=1000\n"
                                  "[Limite2]\nAnoMin=2000\nAnoMax=2100\nCilMin=1001\nCilMax=99999\n";
  // Guards against returning the last section walked: 2010 fits the years of Limite2, but 1600 is
  // over its 1000, so the answer has to be empty.
  const std::string lastMatchesYearOnly = "[Limite1]\nAnoMin=1900\nAnoMax=1990\nCilMin=0\nCilMax=99999\n"
                                          "[Limite2]\nAnoMin=2000\nAnoMax=2100\nCilMin=0\nCilMax=1000\n";
  // Year bounds compare as signed numbers: 2010 is above -1, so Limite1 refuses it and Limite2
  // accepts it. Read as unsigned, the outcome would be reversed.
  const std::string negativeBounds = "[Limite1]\nAnoMin=0\nAnoMax=-1\n[Limite2]\nAnoMin=-1\nAnoMax=2100\n";
  // Limite2 and Limite3 differ only in origin. The strokes routine ignores it and stops at
  // Limite2, while the routine that also checks origin 1 goes on to Limite3.
  const std::string tempos = "[Limite1]\nAnoMin=0\nAnoMax=3000\nTempos=2\nNacImport=1\n"
                             "[Limite2]\nAnoMin=0\nAnoMax=3000\nTempos=4\nNacImport=2\n"
                             "[Limite3]\nAnoMin=0\nAnoMax=3000\nTempos=4\nNacImport=1\n";
  // Altitude, unlike the year, compares as unsigned. A signed -3 would fit the -5 to 9000 of
  // Limite3, but as 4294967293 it is above every upper bound that could admit it.
  const std::string altitude = "[Limite1]\nAnoMin=0\nAnoMax=3000\nAltitudeMin=0\nAltitudeMax=1500\nNacImport=2\n"
                               "[Limite2]\nAnoMin=0\nAnoMax=3000\nAltitudeMin=-1\nAltitudeMax=-1\n"
                               "[Limite3]\nAnoMin=0\nAnoMax=3000\nAltitudeMin=-5\nAltitudeMax=9000\n";
  // The same bounds serve two routines. One compares the model year, so 2010 with a catalyst
  // matches nothing; the other compares the age, so 2022 gives 4 and Limite1, 2000 gives 26 and
  // Limite2, and 2028 gives -2 and again Limite1.
  const std::string catalisador = "[Limite1]\nAnoMin=-5\nAnoMax=5\nCatalisador=1\n"
                                  "[Limite2]\nAnoMin=6\nAnoMax=100\nCatalisador=1\n"
                                  "[Limite3]\nAnoMin=-10\nAnoMax=3000\nCatalisador=0\n";
  const SearchCase cases[] = {
      {"year, first range", "BuscaFaixaAno", anos, Vehicle(1990), "Limite1"},
      {"year, inclusive lower bound", "BuscaFaixaAno", anos, Vehicle(1997), "Limite2"},
      {"year, inclusive upper bound", "BuscaFaixaAno", anos, Vehicle(2008), "Limite2"},
      {"year, no range", "BuscaFaixaAno", anos, Vehicle(2101), ""},
      {"Limite4 after a gap is never examined", "BuscaFaixaAno", gap, Vehicle(2010), ""},
      {"a section without keys ends the walk", "BuscaFaixaAno", emptySection, Vehicle(2010), ""},
      {"negative upper bound admits none, negative lower every year", "BuscaFaixaAno", negativeBounds,
       Vehicle(2010), "Limite2"},
      {"capacity", "BuscaFaixaAnoCilindradas", cilindradas, Vehicle(2010, 1600), "Limite2"},
      {"capacity at the bound", "BuscaFaixaAnoCilindradas", cilindradas, Vehicle(2010, 1000), "Limite1"},
      {"no capacity given is a huge unsigned value", "BuscaFaixaAnoCilindradas", cilindradas, Vehicle(2010, -1), ""},
      {"last section matches the year only", "BuscaFaixaAnoCilindradas", lastMatchesYearOnly, Vehicle(2010, 1600),
       ""},
      {"strokes", "BuscaTempos", tempos, Vehicle(2010, -1, 4), "Limite2"},
      {"strokes and origin", "BuscaFaixaAnoTemposNacImport", tempos, Vehicle(2010, -1, 4, 1), "Limite3"},
      {"altitude", "BuscaFaixaAnoAltitude", altitude, Vehicle(2010, -1, 4, 1, false, 800), "Limite1"},
      {"altitude and origin", "BuscaFaixaAnoAltitudeNacImport", altitude, Vehicle(2010, -1, 4, 1, false, 800), ""},
      {"negative altitude falls outside non-negative ranges", "BuscaFaixaAnoAltitude", altitude,
       Vehicle(2010, -1, 4, 1, false, static_cast<uint32_t>(-3)), ""},
      {"catalyst, signed year", "BuscaFaixaAnoCatalisador", catalisador, Vehicle(2010, -1, 4, 1, true), ""},
      {"catalyst answer", "BuscaFaixaAnoCatalisador", catalisador, Vehicle(2010, -1, 4, 1, false), "Limite3"},
      {"age of a catalyst car", "BuscaTempoUsoCatalisador", catalisador, Vehicle(2022, -1, 4, 1, true), "Limite1"},
      {"older catalyst car", "BuscaTempoUsoCatalisador", catalisador, Vehicle(2000, -1, 4, 1, true), "Limite2"},
      {"model year after the current year is a negative age", "BuscaTempoUsoCatalisador", catalisador,
       Vehicle(2028, -1, 4, 1, true), "Limite1"},
      {"routine name in another letter case", "buscafaixaano", anos, Vehicle(1990), ""},
      {"unknown routine", "BuscaQualquer", anos, Vehicle(1990), ""},
  };
  for (const auto& c : cases) {
    const IniDocument doc(c.tabela);
    // Routine names have to match exactly. A wrong letter case or an unknown name finds nothing
    // and does not fall back to the search by year.
    EXPECT_EQ(BuscaSecaoLimites(doc, c.rotina, c.criterios), c.expected) << c.name;
  }
}

// The vehicle's 1600 is outside the only section's 0 to 1000. Its COMax and HCMaxEquip must
// therefore both be ignored, leaving 0 and the built-in 5000.
TEST(BuscaLimites, NoSectionLeavesEveryGasLimitAtZero) {
  const std::string geral = "[Rotinas]\nBuscaLimites=BuscaFaixaAnoCilindradas\n[LimitesGeral]\nCO2Min=6\n";
  const std::string tabela = "[Limite1]\nAnoMin=2000\nAnoMax=2100\nCilMin=0\nCilMax=1000\nCOMax=1\nHCMaxEquip=1\n";
  TVeiculoLimites v = Car(2010);
  v.Cilindradas = 1600;
  bool found = true;
  const TLimites l = Load(geral, tabela, v, GasAnalyser(), &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(l.SecaoEscolhida(), "");
  TTabelaLimite ml;
  l.ReadTabela(TTipoRotacao::rML, ml);
  EXPECT_DOUBLE_EQ(ml.COMax, 0);
  EXPECT_DOUBLE_EQ(ml.CO2Min, 6);  // every table key at its default
  EXPECT_EQ(l.HCMaxEquip(), 5000u);
}

// --- Windows -----------------------------------------------------------------------------------

TEST(Limites, AdditionalIdleToleranceWidensAClosedWindow) {
  struct Case {
    std::string rotacao;
    uint32_t mlMin, mlMax;
  };
  // The first row widens to 600 - 100 = 500 and 1000 + 50 = 1050. An upper bound of 7000 or a
  // lower bound of 0 marks an open window, which is left alone at both ends, and type 0 applies no
  // tolerance.
  const Case cases[] = {
      {"TipoToleranciaML=1\nMLMin=600\nMLMax=1000\nMLLimInf=100\nMLLimSup=50\n", 500, 1050},
      {"TipoToleranciaML=1\nMLMin=600\nMLMax=7000\nMLLimInf=100\nMLLimSup=50\n", 600, 7000},
      {"TipoToleranciaML=0\nMLMin=600\nMLMax=1000\nMLLimInf=100\nMLLimSup=50\n", 600, 1000},
      {"TipoToleranciaML=1\nMLMin=0\nMLMax=1000\nMLLimInf=100\nMLLimSup=50\n", 0, 1000},
      // A tolerance larger than the bound stops at 1: 0 would mean "no idle window".
      {"TipoToleranciaML=1\nMLMin=80\nMLMax=1000\nMLLimInf=100\nMLLimSup=50\n", 1, 1050},
      {"TipoToleranciaML=1\nMLMin=100\nMLMax=1000\nMLLimInf=100\nMLLimSup=0\n", 1, 1000},
  };
  for (const auto& c : cases) {
    const TLimites l = Load("[Rotacao]\n" + c.rotacao, "", Car(2010));
    EXPECT_EQ(l.MLMin(), c.mlMin) << c.rotacao;
    EXPECT_EQ(l.MLMax(), c.mlMax) << c.rotacao;
  }
}

TEST(Limites, OpacimeterTakesTheTypedDieselSpeeds) {
  TVeiculoLimites v = Car(2010);
  v.Tipo = TCategoriaVeiculo::Diesel;
  // In order: idle minimum and maximum, a single cut-off speed, the lower and upper ends of a
  // cut-off range, and the opacity maximum.
  v.ConfDiesel = {700, 900, 2400, 2000, 2600, 1.7};
  v.DigitarRotacao = 1;
  v.RotacaoPorFaixa = 0;
  // MLMin=1 and MAMin=5 are decoys: the typed speeds have to replace them, while the two cut-off
  // tolerances are still taken from the file.
  const std::string geral = "[Rotacao]\nRCLimSup=100\nRCLimInf=200\nMLMin=1\nMAMin=5\n[Teste]\nEnsaioMA=1\n"
                            "[PreTeste]\nVerificaPurga=1\nVerificaEstabilizacaoCorte=0\n";
  bool found = true;
  TLimites l = Load(geral, "[Limite1]\nAnoMin=0\nAnoMax=3000\n", v, Opacimeter(), &found);
  // The table's section would admit 2010, but an opacimeter reading chooses none, so false is its
  // normal result and not an error.
  EXPECT_FALSE(found);
  EXPECT_EQ(l.MLMin(), 700u);
  EXPECT_EQ(l.MLMax(), 900u);
  EXPECT_EQ(l.RotacaoCorte(), 2400u);
  // The window is the typed speed with the file's tolerances: 2400 - 200 = 2200 and 2400 + 100 =
  // 2500. The accelerated window repeats it.
  EXPECT_EQ(l.RCMin(), 2200u);
  EXPECT_EQ(l.RCMax(), 2500u);
  EXPECT_EQ(l.MAMin(), 2200u);
  EXPECT_EQ(l.MAMax(), 2500u);
  EXPECT_DOUBLE_EQ(l.OpacMax(), 1.7);
  // Purge and accelerated test stay off although the file sets both to 1, since the equipment
  // decides them; the cut-off stability switch does follow the file.
  EXPECT_FALSE(l.PreTeste().RealizaPurga);
  EXPECT_FALSE(l.PreTeste().DescontaminaHC);
  EXPECT_FALSE(l.PreTeste().VerificaEstabilizacaoCorte);
  EXPECT_FALSE(l.Teste().EnsaioMA);

  // With a range, the tolerances apply to its outer ends, 2000 - 200 = 1800 and 2600 + 100 = 2700,
  // and the upper end becomes the cut-off speed.
  v.RotacaoPorFaixa = 1;
  l = Load(geral, "", v, Opacimeter());
  EXPECT_EQ(l.RotacaoCorte(), 2600u);
  EXPECT_EQ(l.RCMin(), 1800u);
  EXPECT_EQ(l.RCMax(), 2700u);
}

TEST(Limites, CutOffWindow) {
  TVeiculoLimites v = Car(2010);
  v.ConfDiesel = {700, 900, 0, 0, 0, 0};
  TLimites l = Load("[Rotacao]\nRCLimSup=100\nRCLimInf=300\n", "", v, Opacimeter());
  EXPECT_EQ(l.RCMin(), 700u);  // cut-off 0: MLMin .. 7000
  EXPECT_EQ(l.RCMax(), 7000u);
  EXPECT_EQ(l.MAMin(), 700u);
  EXPECT_EQ(l.MAMax(), 7000u);
  // Setting the speed later replaces the open window with 2500 - 300 = 2200 and 2500 + 100 = 2600,
  // using the tolerances kept from the load.
  l.SetRotacaoCorte(2500);
  EXPECT_EQ(l.RCMin(), 2200u);
  EXPECT_EQ(l.RCMax(), 2600u);
  // A tolerance larger than the speed stops at 0 instead of wrapping.
  l.SetRotacaoCorte(200);
  EXPECT_EQ(l.RCMin(), 0u);
  EXPECT_EQ(l.MAMin(), 0u);
  EXPECT_EQ(l.RCMax(), 300u);
  // The lower end stops at 0 because 250 is less than the tolerance of 300. The upper end gives
  // 400 + 100 = 500, and the accelerated window follows.
  l.SetFaixaCorte(250, 400);
  EXPECT_EQ(l.RotacaoCorte(), 400u);
  EXPECT_EQ(l.RCMin(), 0u);
  EXPECT_EQ(l.RCMax(), 500u);
  EXPECT_EQ(l.MAMax(), 500u);
}

// --- Files -------------------------------------------------------------------------------------

class LimitesFiles : public ::testing::Test {
 protected:
  void Write(const std::string& tail, const std::string& text) { fumetra::testing::WriteText(dir_ / tail, text); }
  TAmbienteLimites Ambiente(TEquipamento eq) {
    TAmbienteLimites a = GasAnalyser();
    a.Equipamento = eq;
    // The folder is given with a backslash while the files are written with forward slashes, so
    // the loader has to translate the path.
    a.DiretorioNorma = dir_.Path() + "\\Norma";
    return a;
  }
  fumetra::testing::TempDir dir_;
};

TEST_F(LimitesFiles, GasAnalyserReadsTheCategoryAndFuelFiles) {
  // The lower-case name is deliberate: the general file has to be found whatever its letter case,
  // even on a case-sensitive file system.
  Write("Norma/Moto/limites_geral.ini", "[HCGeral]\nHCMaxEquip=3000\n");
  Write("Norma/Moto/Limites_Comb2.ini", "[Limite1]\nAnoMin=0\nAnoMax=3000\nCOMax=3,5\n");
  Write("Norma/Moto/Limites_Comb1.ini", "[Limite1]\nAnoMin=0\nAnoMax=3000\nCOMax=1\n");
  TLimites l;
  // The category picks the folder and the fuel number picks the table. Comb1 is a decoy whose
  // COMax of 1 would reveal the wrong file.
  EXPECT_TRUE(l.CarregaLimites(TCategoriaVeiculo::Moto, 2, Car(2010), Ambiente(TEquipamento::eqK7)));
  EXPECT_EQ(l.HCMaxEquip(), 3000u);
  TTabelaLimite ml;
  l.ReadTabela(TTipoRotacao::rML, ml);
  EXPECT_DOUBLE_EQ(ml.COMax, 3.5);

  TLimites noFuelFile;
  // A fuel without a table file gives false, yet the general file is still read and its 3000
  // applies.
  EXPECT_FALSE(noFuelFile.CarregaLimites(TCategoriaVeiculo::Moto, 7, Car(2010), Ambiente(TEquipamento::eqK7)));
  EXPECT_EQ(noFuelFile.HCMaxEquip(), 3000u);
}

TEST_F(LimitesFiles, OpacimeterReadsTheDieselFolderWhateverTheCategory) {
  Write("Norma/Diesel/Limites_Geral.ini", "[EnsaioOpac]\nQtdMedicoesMax=7\n");
  Write("Norma/Carro/Limites_Geral.ini", "[EnsaioOpac]\nQtdMedicoesMax=3\n");
  TLimites l;
  // The category asks for Carro, whose file says 3; getting 7 proves that the equipment decides
  // the folder.
  EXPECT_FALSE(l.CarregaLimites(TCategoriaVeiculo::Carro, 0, Car(2010), Ambiente(TEquipamento::eqOpacimetro)));
  EXPECT_EQ(l.EnsaioOpac().QtdMedicoesMax, 7);
}

TEST_F(LimitesFiles, GasReadingOfADieselVehicleOpensNoFile) {
  // Each decoy has its own number, so a wrong result tells whether the Diesel folder (1) or the
  // working directory (2) was read.
  Write("Norma/Diesel/Limites_Geral.ini", "[HCGeral]\nHCMaxEquip=1\n");
  Write("work/Limites_Geral.ini", "[HCGeral]\nHCMaxEquip=2\n");
  Write("work/Limites_Comb1.ini", "[Limite1]\nAnoMin=0\nAnoMax=3000\n");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  // Moving into the folder with the decoys catches a loader that builds an empty directory and
  // then opens a bare file name.
  ASSERT_EQ(chdir((dir_ / "work").c_str()), 0);
  TLimites l;
  const bool found = l.CarregaLimites(TCategoriaVeiculo::Diesel, 1, Car(2010), Ambiente(TEquipamento::eqK7));
  // The old directory is restored before the expectations, so later tests do not run from inside
  // this temporary tree.
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_FALSE(found);
  EXPECT_EQ(l.HCMaxEquip(), 5000u);
}

TEST(SampleInstallation, EveryCategoryFolderGivesUsableLimits) {
  TAmbienteLimites gas = GasAnalyser();
  gas.DiretorioNorma = fumetra::testing::StageDir() + "\\data\\Normas\\Cendoro";
  struct Case {
    TCategoriaVeiculo categoria;
    int32_t combustivel;
    uint32_t ano;
    const char* secao;
  };
  // Each row pairs a fuel and a model year with the section that the sample files must yield, so
  // renumbering or changing year ranges there means updating this list.
  const Case cases[] = {
      {TCategoriaVeiculo::Carro, 1, 2010, "Limite7"}, {TCategoriaVeiculo::Carro, 2, 1990, "Limite3"},
      {TCategoriaVeiculo::Carro, 3, 2004, "Limite6"}, {TCategoriaVeiculo::Moto, 1, 2015, "Limite4"},
      {TCategoriaVeiculo::Moto, 2, 2005, "Limite2"},  {TCategoriaVeiculo::Moto, 3, 1995, "Limite1"},
  };
  for (const auto& c : cases) {
    TLimites l;
    EXPECT_TRUE(l.CarregaLimites(c.categoria, c.combustivel, Car(c.ano), gas)) << c.secao;
    EXPECT_EQ(l.SecaoEscolhida(), c.secao);
    EXPECT_GT(l.Diluicao().Tentativas, 0);  // else the gas measurement never retries
    EXPECT_GT(l.MLMin(), 0u);
    // The idle and accelerated windows must not even touch, or one engine speed would satisfy
    // both.
    EXPECT_GT(l.MAMin(), l.MLMax());
    TTabelaLimite ml;
    l.ReadTabela(TTipoRotacao::rML, ml);
    // A zero limit would load without complaint but leave the gas unchecked, so the sample tables
    // have to give real values.
    EXPECT_GT(ml.COcMax, 0);
    EXPECT_GT(ml.HCcMax, 0);
  }
  TAmbienteLimites opa = gas;
  opa.Equipamento = TEquipamento::eqOpacimetro;
  TVeiculoLimites diesel = Car(2010);
  diesel.ConfDiesel = {700, 900, 2500, 0, 0, 2.5};
  TLimites l;
  EXPECT_FALSE(l.CarregaLimites(TCategoriaVeiculo::Diesel, 0, diesel, opa));
  EXPECT_EQ(l.EnsaioOpac().Limpesa.Passos.size(), 3u);
  // The typed cut-off of 2500 less the sample file's lower tolerance of 200.
  EXPECT_EQ(l.RCMin(), 2300u);
  EXPECT_TRUE(l.PreTeste().VerificaFumacaPreta);
}

}  // namespace
}  // namespace fumetra::normframework
