// The framework generations' differences in how they run a test: the holds and waits, the
// engine-speed check, the pre-test, the gas measurement and the opacity cycle. Each row runs the
// same case under the newest generation and under the one that differs, in-process on the virtual
// clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "diferenca_geracao.h"
#include "geracoes/arvelo/geracao_arvelo.h"
#include "geracoes/bracela/geracao_bracela.h"
#include "geracoes/dumeli/geracao_dumeli.h"
#include "geracoes/fiorane/geracao_fiorane.h"

namespace fumetra::testing {
namespace {

using domain::TResultado;
using normframework::TContador;
using normframework::TGeracaoArvelo;
using normframework::TGeracaoBracela;
using normframework::TGeracaoDumeli;
using normframework::TGeracaoFiorane;
using normframework::TTemposRPM;
using normframework::TTipoRotacao;

// The tables compare strings, so a result enters them as the number of its enum value, such as "0"
// or "5".
std::string Codigo(TResultado r) { return std::to_string(static_cast<int>(r)); }

// The text of the first banner (of colour cor, when given), with the texts of these keys marked.
auto PrimeiroBanner(std::vector<std::string> chaves, int cor = -1) {
  // Both values are captured by copy because the returned lambda is kept in the table and runs
  // long after this function's arguments are gone.
  return [chaves, cor](TEnsaioEmProcesso& e, TResultado) {
    for (const TBannerVisto& b : e.Banners()) {
      // A negative cor accepts a banner of whatever colour. Otherwise banners of other colours are
      // passed over, even when they were shown earlier.
      if (cor < 0 || b.Cor == cor) return ComChaves(e.Norma(), b.Texto, chaves);
    }
    // This marker keeps "no banner matched" apart from a banner whose text is empty.
    return std::string("<none>");
  };
}

// How many calls of the callback (a prefix of its transcript line) the host saw: 0 or 1 for none
// or some.
std::string Houve(TEnsaioEmProcesso& e, const std::string& chamada) { return e.Chamadas(chamada).empty() ? "0" : "1"; }

// The host's calls with these prefixes, each on its own.
auto Chamadas(std::vector<std::string> prefixos) {
  return [prefixos](TEnsaioEmProcesso& e, TResultado) {
    std::string texto;
    for (const std::string& prefixo : prefixos) {
      // The text is grouped by prefix and not by time, so the expected strings follow the order of
      // the prefixes. The part from " -> " on is cut off; a line without it stays whole, since
      // find then gives npos. A prefix that was never called adds nothing, which is how a row
      // shows that a gauge got no range.
      for (const std::string& linha : e.Chamadas(prefixo)) texto += linha.substr(0, linha.find(" -> ")) + "; ";
    }
    return texto;
  };
}

// Reports the same failed check from three places: whether the reading holds an error text, the
// speed the reading keeps as out of its window, and the speed kept for the whole test. "text 0 out
// 1500 test 1500" thus means no text, but the speed in both records.
std::string FalhaDeRpmAoMedir(TNormaEnsaio& n) {
  // LeituraCorrente() is dereferenced below, so a reading has to be begun before the check.
  n.NovaLeituraOficial();
  uint32_t contador = 0;
  bool valida = true;
  n.ChecaRpm(1500, TTipoRotacao::rML, contador, valida);
  const auto& rpm = n.LeituraCorrente()->Geral.Rpm;
  return "text " + std::to_string(!rpm.ErroML.empty()) + " out " + std::to_string(rpm.ValorForaML()) + " test " +
         std::to_string(n.Geral()->RpmValorErro);
}

// The gas pre-test and whether the reading records a cancelled purge.
std::string PreTesteComPurgaCancelada(TNormaEnsaio& n) {
  n.NovaLeituraOficial();
  // The result is stored first because C++ does not fix which operand of + is evaluated first; the
  // flag must be read after the pre-test has run.
  const TResultado r = n.PreTesteGases();
  return Codigo(r) + " " + std::to_string(n.Foto().PurgaCancelada);
}

// Idle measurement of the current reading for Tempo ms.
TResultado MedeMarchaLenta(TNormaEnsaio& n, uint32_t tempo) { return n.ExecutaEnsaio(TTipoRotacao::rML, tempo, 600000); }

// A diesel cycle on the cut-off window 2800 .. 3200 rpm with 1-second holds.
constexpr const char* kDieselCiclo =
    "[Rotacao]\nRCLimSup=200\nRCLimInf=200\n[Aceleracao]\nTimeMaxInML=10000\nTempoMax=6000\nTempoMaxValidacao=0\n"
    "AguardaSaidaML=0\n[EnsaioOpac]\nTempoMedicao=1000\nTentativasChegadasRC=1\nTentativasValidacaoRC=1\n";
// The operator reacts to the official messages: "Acelere" brings the engine to 3000 rpm, inside
// the 2800 .. 3200 window, and "marcha lenta" takes it back to 750.
constexpr const char* kOperadorDiesel =
    "reading 0 rpm=750 temp=80 peak=1,0\non MsgOficial \"Acelere\" rpm=3000\non MsgOficial \"marcha lenta\" rpm=750\n";

// Columns of a row: name, generation compared, preparation of the files, script of readings and
// faults, the case, the text expected from the newest generation, the text expected from the other
// one, and an optional observer. The observer runs after the case and its text is appended to the
// case's. With the warm-up row, "0" from the case and " 10s" from the observer make "0 10s".
const TDiferenca kDiferencasFases[] = {
    // ---- Holds and waits ----
    {"MiddleHoldBannerNamesNoSpeed",
     Com<TGeracaoBracela>,
     {},
     "reading 0 rpm=800\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       // The case returns an empty string, so the comparison rests on the observer's banner alone.
       // The newest generation adds the idle message to "Hold" after a carriage return.
       n.MantemRotacao(2000, 0, true, false, "Hold", TContador::Decrescente, TTipoRotacao::rML, false, 0, 0);
       return std::string();
     },
     "Hold\r<msgMantenhaML>",
     "Hold",
     PrimeiroBanner({"msgMantenhaML"})},
    {"MiddleIdleWaitWithoutEngineSpeedSaysSo",
     Com<TGeracaoBracela>,
     {},
     "reading 0 rpm=800\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       // The capture is switched off after the reading has begun and before the wait, so the wait
       // itself has to choose the text for an engine without a speed.
       n.SetRpmEnabled(false);
       n.AguardaML();
       return std::string();
     },
     "<msgMantenhaML>",
     "<msgAguardaSemRpmML>",
     PrimeiroBanner({"msgMantenhaML", "msgAguardaSemRpmML"})},
    {"OldestAccelerationGoesOnWhateverTheWaitForLeavingIdleGives", Com<TGeracaoDumeli>,
     Carro({"Aceleracao.AguardaSaidaML=1"}), "reading 0 rpm=2500\nfault SolicitaGetData 1 1\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       TTemposRPM tempos;
       // The fault injected into SolicitaGetData comes back from the newest generation as 1. The
       // older one drops what the wait gave and ends with 0.
       return Codigo(n.Acelera(tempos, "x", "Acelere", false, 0, 0));
     },
     "1", "0"},
    {"FioraneAlwaysWaitsForTheEngineToLeaveIdle",
     Com<TGeracaoFiorane>,
     {},
     "reading 0 rpm=800\nreading 2000 rpm=2500\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       n.AguardaML();  // a phase before it has set the loop flag, as in every procedure
       TTemposRPM tempos;
       n.Acelera(tempos, "x", "Acelere", false, 0, 0);
       // Only whether SaidaML was filled matters, not its value. The engine goes from 800 to 2500
       // rpm at 2000 ms, and this row does not switch the wait on: the newest leaves the field at
       // 0, the other waits regardless and fills it.
       return std::to_string(tempos.SaidaML > 0);
     },
     "0",
     "1"},
    {"FioraneWaitForLeavingIdleDoesNotSetTheLoopFlag",
     Com<TGeracaoFiorane>,
     {},
     "reading 0 rpm=2500\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       // The interruption has to come before the wait. A wait that sets the loop flag again wipes
       // it out and ends with 0; one that leaves the flag alone sees it and ends with 5.
       n.Interrompe();
       TTemposRPM tempos;
       bool pico = false;
       return Codigo(n.AguardaSaidaML(tempos, "x", "Acelere", pico));
     },
     "0",
     "5"},
    {"FioraneWaitWithoutEngineSpeedShowsTheNoSpeedTextWithTheOpacimeter", Com<TGeracaoFiorane>,
     Diesel("[Aceleracao]\nTimeMaxInML=1000\n"), "reading 0 rpm=800\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       n.SetRpmEnabled(false);
       TTemposRPM tempos;
       bool pico = false;
       // "SemRpm" is a marker passed in as a text, so the banner tells whether the wait showed its
       // argument or the cut-off message. The result is ignored.
       n.AguardaSaidaML(tempos, "SemRpm", "Acelere", pico);
       return std::string();
     },
     "<msgMantenhaRC>", "SemRpm", PrimeiroBanner({"msgMantenhaRC"})},
    {"OldestWarmUpWaitEndsAtItsOwnLongestTime", Com<TGeracaoDumeli>, Carro({"Temperatura.AguardaTempoMax=3000"}),
     "reading 0 rpm=800 temp=40\nreading 10000 rpm=800 temp=90\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       // The engine reaches 90 degrees only at 10000 ms. The newest generation waits for it and
       // gives 0 after 10 s; the oldest stops at AguardaTempoMax, 3000 ms, and gives 5.
       return Codigo(n.AguardaAquecimento());
     },
     "0 10s", "5 3s <msgTempInterrompido>",
     [](TEnsaioEmProcesso& e, TResultado) {
       // The text is taken from the regulation's messages, so rewording it does not break the row.
       // The opening quote in the prefix makes the match start at the beginning of the message.
       const bool aviso = !e.Chamadas("Msg(\"" + e.Norma().GetMensagem("msgTempInterrompido")).empty();
       // Whole seconds of virtual time: the division drops the remainder, so 10000 to 10999 ms all
       // read as 10s. The leading space separates it from the result code.
       return " " + std::to_string(e.Duracao() / 1000) + "s" + (aviso ? " <msgTempInterrompido>" : "");
     }},

    // ---- Engine speed ----
    {"MiddleSpeedCheckRecordsTheSpeedOutOfItsWindowWithoutTexts",
     Com<TGeracaoBracela>,
     {},
     "",
     FalhaDeRpmAoMedir,
     "text 1 out 0 test 1500",
     "text 0 out 1500 test 1500"},
    {"OldestSpeedCheckKeepsNoSpeedOutOfItsWindow",
     Com<TGeracaoDumeli>,
     {},
     "",
     FalhaDeRpmAoMedir,
     "text 1 out 0 test 1500",
     "text 0 out 0 test 1500"},
    {"FioraneSpeedCheckKeepsNoSpeedOutOfItsWindow",
     Com<TGeracaoFiorane>,
     {},
     "",
     FalhaDeRpmAoMedir,
     "text 1 out 0 test 1500",
     "text 0 out 0 test 1500"},
    {"MiddleCutOffStabilityStoresItsLastSpeedAsTheIdleSpeed", Com<TGeracaoDumeli>,
     Diesel("[Rotacao]\nRCLimSup=200\nRCLimInf=200\n[Aceleracao]\nAguardaSaidaML=0\n"), "reading 0 rpm=3000 peak=1\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       n.VerificaEstabilidade(TTipoRotacao::rCorte, 2000, 1);
       // The check is run for the cut-off speed, yet the idle field of the whole test is what is
       // read. It stays 0 in the newest generation and takes the 3000 rpm in the older one.
       return std::to_string(n.Geral()->Rpm.MedidoML);
     },
     "0", "3000"},

    // ---- Pre-test ----
    {"ArveloPurgeHasNoOption", Com<TGeracaoArvelo>, Carro({"PreTeste.VerificaPurga=1", "PreTeste.PurgaOpcional=1"}),
     std::string("fault Equipamento 1 5\nreading 0 rpm=800") + kLimpo, PreTesteComPurgaCancelada, "0 1", "5 0"},
    {"MiddlePurgeHasNoOption", Com<TGeracaoBracela>, Carro({"PreTeste.VerificaPurga=1", "PreTeste.PurgaOpcional=1"}),
     std::string("fault Equipamento 1 5\nreading 0 rpm=800") + kLimpo, PreTesteComPurgaCancelada, "0 1", "5 0"},
    {"OldestPreTestRunsTheStepsWhateverTheFileSays",
     Com<TGeracaoDumeli>,
     {},
     std::string("reading 0 rpm=800") + kLimpo,
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       return Codigo(n.PreTesteGases());
     },
     "0 checklists 0 purge 0 cooling 0",
     "0 checklists 1 purge 1 cooling 0",
     [](TEnsaioEmProcesso& e, TResultado) {
       // Each step shows by its call to the host, matched by a prefix so that the remaining
       // arguments do not matter. The cooling question stays 0 in both generations: the oldest
       // runs the checklists and the purge unasked, but not that form.
       return " checklists " + Houve(e, "SolicitaPreInspecao") + " purge " + Houve(e, "Equipamento(fePurga") +
              " cooling " + Houve(e, "SolicitaForm(\"tipo_refrigeracao\"");
     }},
    {"OldestCrankcaseDecontaminationHasNoSwitch",
     Com<TGeracaoDumeli>,
     {},
     "reading 0 rpm=2500\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       n.DescontaminaCarter(3000);
       return std::string();
     },
     "0",
     "1",
     [](TEnsaioEmProcesso& e, TResultado) {
       for (const TBannerVisto& b : e.Banners()) {
         // The banner is searched for the message and not compared with it, so other text around
         // the message does not hide it.
         if (b.Texto.find(e.Norma().GetMensagem("msgDescontaminacaoCarterMA")) != std::string::npos) return "1";
       }
       return "0";
     }},
    {"MiddleChecklistsHaveTheCarAndMotorcycleFoldersOnly", Com<TGeracaoBracela>,
     [](TEnsaioEmProcesso& e) {
       // The limits are placed in the Utilitario folder and the vehicle is given type 3, so that a
       // generation which knows this type has a folder of its own to look in.
       e.Limites("Utilitario", LimitesGeralCarro(), TabelaCarro());
       e.Veiculo("", 3);
     },
     "",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       n.ExecutaInspecaoVisual();
       return std::string();
     },
     "\\Utilitario\\pre_insp.xml", "\\pre_insp.xml",
     [](TEnsaioEmProcesso& e, TResultado) {
       const std::vector<std::string> chamadas = e.Chamadas("SolicitaPreInspecao(");
       // The explicit std::string is needed: a lambda without a declared return type must return
       // the same type on each path, and substr gives a std::string.
       if (chamadas.empty()) return std::string("<none>");
       const std::string& linha = chamadas.front();
       const size_t fim = linha.find("pre_insp.xml");
       // The search runs backwards from the file name, so an earlier occurrence of the folder name
       // in the installation's path is not taken. The slice starts just after the folder, which
       // leaves "\\Utilitario\\pre_insp.xml" or, without a category folder, "\\pre_insp.xml".
       const size_t inicio = linha.rfind("Cendoro", fim) + std::string("Cendoro").size();
       return linha.substr(inicio, fim + std::string("pre_insp.xml").size() - inicio);
     }},
    {"MiddleBlackSmokeAccelerationHoldSaysTheEngineSpeedIsNotRead", Com<TGeracaoBracela>,
     Diesel("[Rotacao]\nRCLimSup=200\nRCLimInf=200\n[Aceleracao]\nAguardaSaidaML=0\n"), "reading 0 rpm=3000 peak=1\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       // The observer asks for banners of colour 0 only, so a banner of another colour shown
       // before the hold does not answer for it.
       n.VerificaFumacaPretaAcel();
       return std::string();
     },
     "<msgMantenhaRC>", "<msgAguardaSemRpmRC>", PrimeiroBanner({"msgMantenhaRC", "msgAguardaSemRpmRC"}, 0)},

    // ---- Gas measurement ----
    {"MiddleMeasurementJudgesEverySample",
     Com<TGeracaoBracela>,
     {},
     std::string("reading 0 rpm=800") + kCOAlto,
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       // Set before the idle measurement, because the accelerated result decides whether the
       // newest generation judges the idle samples. It leaves them approved (1), while the middle
       // one judges the high CO and fails them (0).
       n.LeituraCorrente()->GasesCalculadosMA.Aprovado = false;  // failed at the accelerated speed
       MedeMarchaLenta(n, 3000);
       return std::to_string(n.LeituraCorrente()->GasesCalculadosML.Aprovado);
     },
     "1",
     "0"},
    {"MiddleStoresEachGasSampleWithItsOwnSpeed", Com<TGeracaoBracela>, Carro({"EnsaioML.Tentativas=1"}),
     std::string("reading 0 rpm=850") + kCOAlto + "reading 10000 rpm=1100" + kCOAlto + "reading 12000 rpm=850" +
         kCOAlto,
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       MedeMarchaLenta(n, 30000);
       // The gases are the same throughout; only the speed changes, to 1100 rpm between 10 and 12
       // s. The newest still has 1100 at the end, the middle one the 850 of the later samples.
       return std::to_string(n.LeituraCorrente()->Geral.Rpm.MedidoML);
     },
     "1100", "850"},
    {"MiddleRegistersOnlySamplesThatSpentNoneOfTheUnstableAllowance", Com<TGeracaoBracela>,
     [](TEnsaioEmProcesso& e) {
       e.LimitesCarro(LimitesGeralCarro({"EnsaioML.Tentativas=1"}), TabelaCarro());
       // Gives the measurement an allowance of unstable readings, so that samples at 1100 rpm can
       // spend from it instead of failing at once.
       e.Configuracao("fLimiteLeiturasInstaveis", 100);
     },
     "reading 0 rpm=850 temp=90 hc=40 co=2,5 co2=13 o2=0,3\nreading 1000 rpm=1100 temp=90 hc=99 co=2,5 co2=13 o2=0,3\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       MedeMarchaLenta(n, 5000);
       // HC tells which sample was registered: 40 belongs to the one at 850 rpm, 99 to the one at
       // 1100 rpm from 1000 ms on.
       return std::to_string(static_cast<int>(n.LeituraCorrente()->GasesCalculadosML.HC()));
     },
     "99", "40"},
    // A diluted sample at 20 s (no CO2 minimum: the low CO2 does not interrupt the test) is retried
    // after the wait for the gases; the retry's count-down starts from the full time in the newest
    // generation, from what was left in the oldest.
    {"OldestRetriesRestoreTheCountDownOnlyAfterAFailure", Com<TGeracaoDumeli>,
     Carro({"EnsaioML.Tentativas=2", "LimitesGeral.CO2Min=0"}),
     std::string("reading 0 rpm=800") + kCOAlto + "reading 20000 rpm=800 temp=90 hc=40 co=0,2 co2=4 o2=12\n" +
         "reading 22000 rpm=800" + kCOAlto,
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       uint32_t tempo = 30000;
       // The diluted sample arrives at 20000 of the 30000 ms, so 10000 are left. The retry then
       // starts from 30 s where the count-down is restored, and from 10 s where it is not.
       n.MedeGasesTentativas(TTipoRotacao::rML, tempo, 600000, 0, 0);
       return std::string();
     },
     "30s", "10s",
     [](TEnsaioEmProcesso& e, TResultado) {
       // The count-down the measurement after the wait for the gases starts from.
       const std::string gases = e.Norma().GetMensagem("msgAguardaGases");
       const std::string medicao = e.Norma().GetMensagem("msgMedicaoML");
       // Guards against the first measurement's own banner, which has the same text and starts at
       // the full time. Without the flag both generations would answer with that one.
       bool esperou = false;
       for (const TBannerVisto& b : e.Banners()) {
         if (b.Texto.find(gases) != std::string::npos) esperou = true;
         if (esperou && b.Texto == medicao) return std::to_string(b.Contador / 1000) + "s";
       }
       return std::string("<none>");
     }},
    {"MiddleHasNoAverageOverExhausts",
     Com<TGeracaoBracela>,
     {},
     "",
     [](TNormaEnsaio& n) {
       // The option is set and read straight back, with no reading begun: a generation without
       // this average keeps answering 0.
       n.SetLimitesOfMediaEscap(true);
       return std::to_string(n.LimitesOfMediaEscap());
     },
     "1",
     "0"},
    {"FioraneHasNoAverageOverExhausts",
     Com<TGeracaoFiorane>,
     {},
     "",
     [](TNormaEnsaio& n) {
       n.SetLimitesOfMediaEscap(true);
       return std::to_string(n.LimitesOfMediaEscap());
     },
     "1",
     "0"},
    {"FioraneMeasuresWithoutAMovingAverage", Com<TGeracaoFiorane>,
     Carro({"EnsaioML.Media=2000", "EnsaioML.Tentativas=1"}), std::string("reading 0 rpm=800") + kLimpo,
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       // The measurement lasts 5000 ms, longer than the 2000 given as EnsaioML.Media, so the
       // averaging has time to act where it exists.
       MedeMarchaLenta(n, 5000);
       return std::string();
     },
     "1", "0",
     [](TEnsaioEmProcesso& e, TResultado) {
       // The gas log is written only by an idle measurement with a moving average.
       return std::to_string(std::filesystem::exists(e.Instalacao() + "/bin/log/gases.ini"));
     }},

    // ---- Gauge ranges ----
    {"MiddleGaugeRangesHaveNoNOxOrLambda", Com<TGeracaoBracela>,
     Carro({}, {"DilMax=16", "DiluicaoMin=10", "NOxMax=900"}), "",
     [](TNormaEnsaio& n) {
       // Beginning the reading is enough to send the gauge ranges, so no measurement follows. With
       // NOxMax=900, DiluicaoMin=10 and DilMax=16 the newest sends NOx 0 to 900 and dilution 0 to
       // 16; the middle one sends no NOx and dilution 10 to 16.
       n.NovaLeituraOficial();
       return std::string();
     },
     "SetFaixaParam(\"vNOx\", Display, 0, 900); SetFaixaParam(\"vDiluicao\", Display, 0, 16); "
     "SetFaixaParam(\"vTemp\", Analogico, 60, 0); ",
     "SetFaixaParam(\"vDiluicao\", Display, 10, 16); SetFaixaParam(\"vTemp\", Display, 60, 0); ",
     Chamadas({"SetFaixaParam(\"vNOx\"", "SetFaixaParam(\"vDiluicao\"", "SetFaixaParam(\"vTemp\""})},
    {"OldestDilutionRangeHasOnlyItsMinimum", Com<TGeracaoDumeli>, Carro({}, {"DilMax=16", "DiluicaoMin=10"}), "",
     [](TNormaEnsaio& n) {
       // DilMax=16 is in the file but does not reach the gauge here: the oldest sends 10 and 0.
       // Its temperature gauge stays Analogico, as in the newest.
       n.NovaLeituraOficial();
       return std::string();
     },
     "SetFaixaParam(\"vNOx\", Display, 0, 0); SetFaixaParam(\"vDiluicao\", Display, 0, 16); "
     "SetFaixaParam(\"vTemp\", Analogico, 60, 0); ",
     "SetFaixaParam(\"vDiluicao\", Display, 10, 0); SetFaixaParam(\"vTemp\", Analogico, 60, 0); ",
     Chamadas({"SetFaixaParam(\"vNOx\"", "SetFaixaParam(\"vDiluicao\"", "SetFaixaParam(\"vTemp\""})},
    {"FioraneGaugeRangesAreTheMiddleOnesWithoutADilutionMaximum", Com<TGeracaoFiorane>,
     Carro({}, {"DilMax=16", "DiluicaoMin=10"}), "",
     [](TNormaEnsaio& n) {
       // Shares one trait with each of the two rows above: the temperature gauge is Display, as in
       // the middle generation, and the dilution maximum is 0, as in the oldest.
       n.NovaLeituraOficial();
       return std::string();
     },
     "SetFaixaParam(\"vNOx\", Display, 0, 0); SetFaixaParam(\"vDiluicao\", Display, 0, 16); "
     "SetFaixaParam(\"vTemp\", Analogico, 60, 0); ",
     "SetFaixaParam(\"vDiluicao\", Display, 10, 0); SetFaixaParam(\"vTemp\", Display, 60, 0); ",
     Chamadas({"SetFaixaParam(\"vNOx\"", "SetFaixaParam(\"vDiluicao\"", "SetFaixaParam(\"vTemp\""})},
    {"ArveloContinuousGaugeForCarsAndMotorcyclesOnly", Com<TGeracaoArvelo>,
     [](TEnsaioEmProcesso& e) {
       e.Limites("Utilitario", LimitesGeralCarro(), TabelaCarro());
       e.Veiculo("", 3);
     },
     "reading 0 rpm=800\nat SolicitaGetData 2 Interrompe\n",
     [](TNormaEnsaio& n) {
       // The continuous test is ended by the script, which interrupts it at the second
       // SolicitaGetData. Both generations send the range 0 to 7000; only the newest follows it
       // with 600 to 2800 for a vehicle of type 3.
       n.TesteContinuoGases();
       return std::string();
     },
     "SetFaixaParam(\"vRpm\", Analogico, 0, 7000); SetFaixaParam(\"vRpm\", Analogico, 600, 2800); ",
     "SetFaixaParam(\"vRpm\", Analogico, 0, 7000); ", Chamadas({"SetFaixaParam(\"vRpm\""})},

    // ---- Opacity cycle ----
    {"OldestCountsEveryArrivalLateAtAZeroValidationTime", Com<TGeracaoDumeli>, Diesel(kDieselCiclo), kOperadorDiesel,
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       n.MedeOpacidade();
       // The reason is reported beside the result, so the row also fixes why the cycle ended. One
       // attempt is configured for the arrivals and one for the validation, so a single arrival
       // counted as late is enough to change the outcome.
       return std::to_string(static_cast<int>(n.Geral()->Resultado)) + " " +
              std::to_string(static_cast<int>(n.Geral()->MotivoRepInterr));
     },
     "2 0", "4 9"},
    {"MiddleOpacityCycleExplainsNothing", Com<TGeracaoBracela>,
     Diesel("[Aceleracao]\nTempoMax=2000\nAguardaSaidaML=0\n[EnsaioOpac]\nTentativasChegadasRC=0\n"),
     "reading 0 rpm=750 temp=80 peak=1,0\n",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       n.MedeOpacidade();
       // The engine stays at 750 rpm and never reaches the cut-off speed. The newest explains that
       // in the additional text, here with the message replaced by its key; the middle one leaves
       // the text empty.
       return ComChaves(n, n.ValorCampoAdd1(), {"msgRotacaoCorteNAtingidaMed"});
     },
     "<msgRotacaoCorteNAtingidaMed> 1", ""},
};

// A fixture of its own gives this table its own suite, apart from the other tables built on the
// same base.
class DiferencasFases : public TTabelaDiferencas {};

TEST_P(DiferencasFases, NewestAndOlderGenerationShowTheirOwn) { Confere(); }

// Makes one test of each row, named by NomeDaLinha. GoogleTest wants these names unique and made
// of letters, digits and underscores, so a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Geracoes, DiferencasFases, ::testing::ValuesIn(kDiferencasFases), NomeDaLinha);

}  // namespace
}  // namespace fumetra::testing
