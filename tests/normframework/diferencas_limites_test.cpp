// The framework generations' differences in what they read: the limits files, the vehicle
// answers, the vehicle types they know, and the code of a fault of their own. Each row runs the
// same case under the newest generation and under the one that differs, in-process.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "diferenca_geracao.h"
#include "geracoes/arvelo/geracao_arvelo.h"
#include "geracoes/bracela/geracao_bracela.h"
#include "geracoes/dumeli/geracao_dumeli.h"
#include "geracoes/fiorane/geracao_fiorane.h"
#include "ini/ini_file.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"
#include "selveic/sel_veic.h"

namespace fumetra::testing {
namespace {

using domain::TEquipamento;
using normframework::TCategoriaVeiculo;
using normframework::TGasesCalculados;
using normframework::TGeracaoArvelo;
using normframework::TGeracaoBracela;
using normframework::TGeracaoDumeli;
using normframework::TGeracaoFiorane;
using normframework::TLimites;
using normframework::TSelVeic;
using normframework::TTabelaLimite;
using normframework::TTipoRotacao;

// Numbers come out with a decimal comma, so 1.03 must be expected as "1,03".
std::string N(double valor) { return numbers::FormatGeneral(valor); }

// Begins a reading on each call and returns a reference into it. A case that needs several values
// should keep the reference, as a second call starts another reading.
const TLimites& Limites(TNormaEnsaio& n) {
  n.NovaLeituraOficial();
  return n.LeituraCorrente()->Limites;
}

// The brackets make an empty choice visible: "[]" means that no section was found.
std::string SecaoEscolhida(TNormaEnsaio& n) { return "[" + Limites(n).SecaoEscolhida() + "]"; }

// The failed checks of a car's idle sample: CO 0.5 %, CO2 14 % (dilution 14.5).
std::string FalhasDeAmostraDiluida(TNormaEnsaio& n) {
  // Called for its effect of beginning the reading whose fuel is used next; the cast to void below
  // only silences the unused-variable warning.
  const TLimites& limites = Limites(n);
  (void)limites;
  // Holds a pointer to the current reading's fuel, so it must be created after the reading and not
  // outlive it.
  TGasesCalculados gases(&n.LeituraCorrente()->Combustivel);
  gases.SetGases(40, 0.5, 14, 0.3, 0);
  std::vector<std::string> falhas;
  // Adds the name of each failed check to falhas. With DilMax=10 the dilution of 14.5 is too high:
  // the newest reports "vDiluicao", the middle "vDil", and the oldest, which has no maximum,
  // nothing.
  n.VerificaLimites(gases, falhas, TTipoRotacao::rML);
  std::string texto;
  // Each name is followed by a space, the last one too, so the expected texts end in a space.
  for (const std::string& f : falhas) texto += f + " ";
  return texto;
}

// The columns are those of the other difference tables. The script is empty in each row, since the
// cases compare what is read from or written to files, or how an exception ends, and need no
// engine or gas data.
const TDiferenca kDiferencasLimites[] = {
    // ---- Limits ----
    {"OldestSearchHasOnlyFourRoutines", Com<TGeracaoDumeli>, Carro({"Rotinas.BuscaLimites=BuscaFaixaAnoCatalisador"}),
     "", SecaoEscolhida, "[Limite1]", "[]"},
    {"FioraneSearchHasOnlyFourRoutines", Com<TGeracaoFiorane>,
     Carro({"Rotinas.BuscaLimites=BuscaTempoUsoCatalisador"}, {"AnoMin=0", "AnoMax=100"}), "", SecaoEscolhida,
     "[Limite1]", "[]"},
    {"MiddleSearchHasNoOriginRoutines", Com<TGeracaoBracela>,
     Carro({"Rotinas.BuscaLimites=BuscaFaixaAnoAltitudeNacImport"},
           {"AltitudeMin=-1", "AltitudeMax=9000", "NacImport=1"}),
     "", SecaoEscolhida, "[Limite1]", "[]"},
    {"MiddleHasOnlyTheCarAndMotorcycleFolders", Com<TGeracaoBracela>,
     [](TEnsaioEmProcesso& e) {
       // The section exists only in the Utilitario folder and the vehicle has type 3. A generation
       // that does not know the folder finds nothing and gives "[]".
       e.Limites("Utilitario", LimitesGeralCarro(), TabelaCarro());
       e.Veiculo("", 3);
     },
     "", SecaoEscolhida, "[Limite1]", "[]"},
    {"OldestTableHasNoDilutionNOxOrLambdaLimits", Com<TGeracaoDumeli>,
     Carro({}, {"DilMin=8", "DilMax=16", "NOxMax=900", "LambdaMax=1,03"}), "",
     [](TNormaEnsaio& n) {
       TTabelaLimite t;
       Limites(n).ReadTabela(TTipoRotacao::rML, t);
       // The file sets all four limits, so the zeros of the oldest generation mean that it does
       // not read them, not that they are absent.
       return N(t.DilMin) + " " + N(t.DilMax) + " " + N(t.NOxMax) + " " + N(t.LambdaMax);
     },
     "8 16 900 1,03", "0 0 0 0"},
    {"MiddleTableHasSevenLimitsAndTheOlderAcceleratedDefaults", Com<TGeracaoBracela>,
     Carro({"LimitesGeral.CO2Min_MA=5"}, {"CO2Min=7", "DilMax=16", "DilMin=8", "NOxMax=900"}), "",
     [](TNormaEnsaio& n) {
       TTabelaLimite ml, ma;
       Limites(n).ReadTabela(TTipoRotacao::rML, ml);
       // The same table is read again for the accelerated speed, where the general section
       // competes with it: CO2Min is 7 in the table and CO2Min_MA is 5 in LimitesGeral. The newest
       // takes 7, the middle one 5.
       Limites(n).ReadTabela(TTipoRotacao::rMA, ma);
       return "ML " + N(ml.DilMax) + " " + N(ml.DilMin) + " " + N(ml.NOxMax) + " MA " + N(ma.DilMax) + " " +
              N(ma.CO2Min);
     },
     "ML 16 8 900 MA 16 7", "ML 16 0 0 MA 0 5"},
    {"OldestComparisonHasOnlyTheDilutionMinimum", Com<TGeracaoDumeli>, Carro({}, {"DilMax=10"}), "",
     FalhasDeAmostraDiluida, "vDiluicao ", ""},
    {"MiddleComparisonNamesTheTableDilutionMaximum", Com<TGeracaoBracela>, Carro({}, {"DilMax=10"}), "",
     FalhasDeAmostraDiluida, "vDiluicao ", "vDil "},
    {"OldestHasNoOpacBy", Com<TGeracaoDumeli>, Diesel("[EnsaioOpac]\nOpacBy=1\n"), "",
     [](TNormaEnsaio& n) { return std::to_string(static_cast<int>(Limites(n).EnsaioOpac().OpacBy)); }, "1", "0"},
    {"OldestHasNoDieselCleaningSteps", Com<TGeracaoDumeli>,
     Diesel("[LimpesaDiesel]\nQtdPassos=1\nRotacao1=1\nTempo1=3000\nMsg1=msgMantenhaML\n"), "",
     [](TNormaEnsaio& n) { return std::to_string(Limites(n).EnsaioOpac().Limpesa.Passos.size()); }, "1", "0"},
    {"OldestHasNoMovingAverageWindow", Com<TGeracaoDumeli>, Carro({"EnsaioML.Media=3000", "EnsaioMA.Media=2000"}), "",
     [](TNormaEnsaio& n) {
       return std::to_string(Limites(n).EnsaioML().Media) + " " + std::to_string(Limites(n).EnsaioMA().Media);
     },
     "3000 2000", "0 0"},
    {"OldestTemperatureWaitsAreTheSameWhateverTheCatalyst", Com<TGeracaoDumeli>,
     Carro({"Temperatura.AguardaTempoMin=1000", "Temperatura.AguardaTempoMax=5000", "Temperatura.TipoRotacaoAguarda=1",
            "Temperatura.AguardaTempoMaxSCat=7000"}),
     "",
     [](TNormaEnsaio& n) {
       const auto& t = Limites(n).Temperatura();
       // The plain keys and the SCat key change places. The newest shows 0 for the three plain
       // ones although the file sets them, and reads 7000 for SCat; the oldest reads 1000, 5000
       // and 1, and shows 0 for SCat.
       return std::to_string(t.AguardaTempoMin) + " " + std::to_string(t.AguardaTempoMax) + " " +
              std::to_string(static_cast<int>(t.TipoRotacaoAguarda)) + " SCat " + std::to_string(t.AguardaTempoMaxSCat);
     },
     "0 0 0 SCat 7000", "1000 5000 1 SCat 0"},
    {"OldestHasNoSwitches", Com<TGeracaoDumeli>,
     Carro({"PreTeste.TipoRegrigeracao=1", "PreTeste.PurgaOpcional=1", "PreTeste.VerificaFumacaPreta=1"}), "",
     [](TNormaEnsaio& n) {
       // One reference serves all the values below. The file sets only the first three, which the
       // oldest generation reports as 0. The other four are not in the file: they are 0 in the
       // newest and fixed at 1 in the oldest.
       const TLimites& l = Limites(n);
       const auto& p = l.PreTeste();
       return "cooling " + std::to_string(p.TipoRegrigeracao) + " optional " + std::to_string(p.PurgaOpcional) +
              " smoke " + std::to_string(p.VerificaFumacaPreta) + " checklists " + std::to_string(p.VerificaInspVisual) +
              " stability " + std::to_string(p.VerificaEstabilizacaoML) + " crankcase " +
              std::to_string(l.Teste().DescontaminacaoCarter) + " leave-idle " + std::to_string(l.AguardaSaidaML());
     },
     "cooling 1 optional 1 smoke 1 checklists 0 stability 0 crankcase 0 leave-idle 0",
     "cooling 0 optional 0 smoke 0 checklists 1 stability 1 crankcase 1 leave-idle 1"},
    {"MiddleHasNoOptionalPurgeNorBlackSmokeHold", Com<TGeracaoBracela>,
     Carro({"PreTeste.PurgaOpcional=1", "FumacaPreta.AguardaTempo=5000", "FumacaPreta.AguardaEmRotacao=1"}), "",
     [](TNormaEnsaio& n) {
       const TLimites& l = Limites(n);
       // Two absences in one row: both keys are set in the file, and the middle generation answers
       // 0 to each.
       return std::to_string(l.PreTeste().PurgaOpcional) + " " + std::to_string(l.FumacaPreta().AguardaTempo);
     },
     "1 5000", "0 0"},
    {"ArveloReadsTheDieselIdleStabilityInSectionRotacao", Com<TGeracaoArvelo>,
     Diesel("[PreTeste]\nVerificaEstabilizacaoML=1\nVerificaEstabilizacaoCorte=1\n"), "",
     [](TNormaEnsaio& n) {
       const auto& p = Limites(n).PreTeste();
       // Both keys stand in section PreTeste of the file. The newest finds them there; Arvelo does
       // not and gives 0 for both.
       return std::to_string(p.VerificaEstabilizacaoML) + " " + std::to_string(p.VerificaEstabilizacaoCorte);
     },
     "1 1", "0 0"},
    {"MiddleTemperatureDefaultsAndTheCoolingOfCarsOnly", Com<TGeracaoBracela>,
     [](TEnsaioEmProcesso& e) {
       // The file offers two minimum temperatures, Min=70 and Outros=80, and the answers of this
       // motorcycle (type 1) give a cooling type. The newest lets the cooling choose and takes 80;
       // the middle one does so for cars only and stays at 70.
       e.Limites("Moto", LimitesGeralCarro({"Temperatura.Min=70", "Temperatura.Outros=80"}), TabelaCarro());
       e.Veiculo("Refrigeracao=1\n", 1);
     },
     "", [](TNormaEnsaio& n) { return std::to_string(Limites(n).Temperatura().TempMin); }, "80", "70"},

    // ---- Vehicle answers ----
    {"OldestAnswerWithoutFuelsHasNoFuel", Com<TGeracaoDumeli>,
     Respostas("[Veiculo]\nTipo=0\nAno=2010\nNumEscapamentos=1\n[Teste]\nTipo=1\nProntoPraTeste=1\n"), "",
     [](TNormaEnsaio& n) {
       // TSelVeic::GI() is one shared object, so the answers are loaded again before it is read.
       // The file has no fuel section: the newest still ends with one fuel, the oldest with none.
       n.RecarregaConfiguracao();
       return std::to_string(TSelVeic::GI().Combustiveis().Count());
     },
     "1", "0"},
    {"MiddleAnswersHaveNoOriginNorAirInjection", Com<TGeracaoBracela>,
     Respostas("[Veiculo]\nTipo=0\nAno=2010\nNacImport=2\ninj_ar_turbo=1\nCatalisador=1\n[Teste]\nTipo=1\n"
               "ProntoPraTeste=1\n[Combustiveis]\n0=1\n"),
     "",
     [](TNormaEnsaio& n) {
       n.RecarregaConfiguracao();
       const TSelVeic& s = TSelVeic::GI();
       // The catalyst is 1 in both generations and works as a control: the answers were read, so
       // the two zeros before it are keys that the middle generation passes over.
       return std::to_string(s.NacImport()) + " " + std::to_string(s.InjArTurbo()) + " " + std::to_string(s.Catalisador());
     },
     "2 1 1", "0 0 1"},
    {"OldestAnswersHaveNoCatalyst", Com<TGeracaoDumeli>,
     Respostas("[Veiculo]\nTipo=0\nAno=2010\nCatalisador=1\n[Teste]\nTipo=1\nProntoPraTeste=1\n[Combustiveis]\n0=1\n"),
     "",
     [](TNormaEnsaio& n) {
       n.RecarregaConfiguracao();
       return std::to_string(TSelVeic::GI().Catalisador());
     },
     "1", "0"},
    {"MiddleWritesOnlyItsVehicleKeys",
     Com<TGeracaoBracela>,
     {},
     "",
     [](TNormaEnsaio&) {
       TSelVeic& s = TSelVeic::GI();
       s.SetCatalisador(true);
       s.SetInjArTurbo(true);
       s.SetNacImport(2);
       // The section is erased before the write. Keys already in the file would otherwise be
       // counted below as written by WriteConf.
       ini::IniFile(paths::Resolve(s.FileName())).EraseSection("Veiculo");
       s.WriteConf();
       // Read back from the file and not from the object, which holds the three values set above
       // whether or not they were written.
       const ini::IniDocument arquivo = ini::IniFile(paths::Resolve(s.FileName())).ReadDocument();
       std::string chaves;
       for (const char* chave : {"Tipo", "Catalisador", "inj_ar_turbo", "NacImport"}) {
         // Only the presence of a key counts, not its value. The fixed order of the list keeps the
         // text the same wherever the keys stand in the file.
         if (arquivo.Value("Veiculo", chave)) chaves += std::string(chave) + " ";
       }
       return chaves;
     },
     "Tipo Catalisador inj_ar_turbo NacImport ",
     "Tipo Catalisador "},

    // ---- Vehicle types and codes ----
    {"MiddleKnowsThreeVehicleTypes",
     Com<TGeracaoBracela>,
     {},
     "",
     [](TNormaEnsaio& n) {
       std::string texto;
       // texto starts empty and is left so by a generation that does not know the type; the
       // brackets then show "[]".
       n.VeiculoToMsg(TCategoriaVeiculo::Utilitario, texto);
       return ComChaves(n, "[" + texto + "]", {"veicUtilitario"});
     },
     "[<veicUtilitario>]",
     "[]"},
    {"OldestFaultOfItsOwnEndsLikeAnInterruption",
     Com<TGeracaoDumeli>,
     {},
     "",
     [](TNormaEnsaio&) -> std::string { throw std::runtime_error("falha interna"); },
     "24",
     "5",
     [](TEnsaioEmProcesso&, domain::TResultado codigo) { return std::to_string(static_cast<int>(codigo)); }},
    {"FioraneFaultOfItsOwnEndsLikeAnInterruption",
     Com<TGeracaoFiorane>,
     {},
     "",
     [](TNormaEnsaio&) -> std::string { throw std::runtime_error("falha interna"); },
     "24",
     "5",
     [](TEnsaioEmProcesso&, domain::TResultado codigo) { return std::to_string(static_cast<int>(codigo)); }},
};

class DiferencasLimites : public TTabelaDiferencas {};

TEST_P(DiferencasLimites, NewestAndOlderGenerationShowTheirOwn) { Confere(); }

// Binds this table to its own fixture, one test for each row, so a failure names the row that
// differs.
INSTANTIATE_TEST_SUITE_P(Geracoes, DiferencasLimites, ::testing::ValuesIn(kDiferencasLimites), NomeDaLinha);

}  // namespace
}  // namespace fumetra::testing
