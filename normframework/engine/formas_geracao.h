#pragma once
// The option tables through which a framework generation says how it loads limits and writes
// result files. A default-made table is the newest generation's behaviour; an older generation
// changes only the entries in which it differs.
#include <string_view>

namespace fumetra::normframework {

// How TLimites::CarregaLimites reads a regulation's limits files.
struct TFormaLimites {
  // Only the Carro and Moto folders exist for the gas analyser (Utilitario and Caminhao do not).
  bool SoCarroEMoto = false;
  // PreTeste PurgaOpcional and the black-smoke wait (FumacaPreta AguardaEmRotacao, AguardaTempo)
  // are read; without them both stay off.
  bool PurgaOpcional = true;
  bool EsperaFumacaPreta = true;
  // With the opacimeter, VerificaEstabilizacaoML is read from section Rotacao (default off) and
  // the cut-off stability check stays off.
  bool EstabilizacaoDieselEmRotacao = false;
  // Temperatura Ar and Outros default to Min (else to a fixed 60), and the cooling chooses the
  // minimum temperature of every category (else only of cars).
  bool TemperaturaPadraoMin = true;
  bool TemperaturaPorRefrigeracaoEmTodas = true;
  // The search routines that compare the national or imported origin exist.
  bool BuscasNacImport = true;
  // The table of one speed has only seven limits (no DilMin, NOx or lambda); the accelerated
  // table's DilMax_MA defaults to 0 and its CO2Min_MA to the general file's CO2Min_MA.
  bool TabelaSeteLimites = false;
  // The pre-test and test switches (PreTeste, Teste, Aceleracao AguardaSaidaML) are read. Without
  // them every step runs, except those the generation does not have: the cooling question, the
  // visual black-smoke question and the optional purge.
  bool ChavesDePreTeste = true;
};

// How the result files of a test are written.
struct TFormaResultados {
  // The regulation's own modelos_rel folder is preferred to data\conf\modelos_rel.
  bool ModelosRelDaNorma = true;
  // Each vehicle category has its report folder (else, with the gas analyser, every category other
  // than Carro uses Moto's).
  bool PastaDeCadaCategoria = true;
  // leituras.xml carries the lambda values and the dilution-range, NOx and lambda limits.
  bool CamposLambdaENOx = true;
  // ma_rpm and ml_rpm are the out-of-range speed the engine-speed check recorded (else the
  // measured one; 0 with engine-speed capture off) rather than the last valid speed.
  bool RpmForaDaFaixaNasLeituras = false;
  // The information text names the test's engine-speed failure ("msgML: msgRpmForaFaixa").
  bool LinhaRpmNasInformacoes = false;
  // ... in the oldest form: what went wrong, then where, with the registered speeds ("msgRpmForaFaixa
  // msgMLRef (800) / msgVariacaoML (700 - 1300)"); and the reason line names a gas failure too,
  // instead of a separate line for failed samples.
  bool InformacoesComReferencias = false;
  // The readings' engine-speed error texts follow the information text.
  bool ErrosRpmDasLeituras = true;
  // info.xml's extra block holds the plug-in file line and the diagnostic text.
  bool LinhaDllEDiagnostico = true;
  // ... and one line per reading whose purge was cancelled.
  bool LinhaPurgaCancelada = true;
};

// How the phases and the measurement speak to the operator and judge a sample.
struct TFormaMedicao {
  // The engine-speed check of one sample: the older check records the test's first failure with
  // its speed and the reading's out-of-range speed, and writes no failure texts.
  bool VerificaRpmAnterior = false;
  // Every sample of a measurement is registered (else only those that spent none of the
  // unstable-readings allowance), and a reading keeps its own gas reason (else only the test does).
  bool RegistraAmostraDescontada = true;
  bool MotivoGasesNaLeitura = true;
  // The failure name of a dilution above the table's DilMax.
  std::string_view FalhaDilMax = "vDiluicao";
  // The hold's banner names the speed to hold on a second line.
  bool BannerMantemComRotacao = true;
  // The 4000 ms hold at idle without engine-speed capture shows "msgAguardaSemRpmML".
  bool BannerAguardaSemRpmML = false;
  // The black-smoke hold at the cut-off speed shows "msgAguardaSemRpmRC" (else no banner text).
  bool BannerFumacaPretaAcel = false;
  // The gauge ranges include NOx and lambda.
  bool FaixasNOxLambda = true;
  // The opacity cycle explains its verdicts in ValorCampoAdd1.
  bool TextosOpacidade = true;
};

}  // namespace fumetra::normframework
