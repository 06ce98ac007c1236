#pragma once
// TNormativa: the test engine of a regulation plug-in. One object exists per loaded plug-in,
// reached through its regulation class's GI (the regulation class derives from TNormativa and adds
// only its procedures). The engine holds the host's 23 callbacks, the flags that the host flips
// re-entrantly while a test runs (loop, pause, engine-speed and temperature capture), the operator
// texts of msgs.ini, the readings of the running test, and the state that the phases share.
//
// The operations are grouped by concern; each group is implemented in the folder of its concern:
//   engine/      construction, control operations, texts, the frame of IniciaTeste
//   selection/   the vehicle-selection dialogue (ControlaSelecionador)
//   results/     saving the test into the result store (SalvaResultados)
//   continuous/  the continuous and simple tests and the operator's save request (SalvaContinuo)
//   opacity/     the diesel free-acceleration cycle (MedeOpacidade, MedeRC)
//   rpm/         engine-speed supervision (windows, sample checks, idle stability)
//   records/     the official readings: creation, limits, samples, stored values
// The operations are those of the newest framework generation. Where an older generation differs,
// the operation (or the step of it that differs) is virtual, and the generation's class template
// in geracoes/<generation>/ overrides it; an operation that is not overridden is the newest one.
// A test runs on the host's thread inside IniciaTeste; the only concurrency is re-entrancy: while
// the engine waits inside a callback, the host may call the control operations, which change flags
// that the running phase reads on its next pass.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/enumerations.h"
#include "domain/plugin_callbacks.h"
#include "engine/mensagens.h"
#include "gases/gases_calculados.h"
#include "gases/gases_calculados_media.h"
#include "limits/arquivos_limites.h"
#include "measure/media_gases_escapamentos.h"
#include "phases/contador.h"
#include "opacity/tentativas_corte.h"
#include "records/faixas_params.h"
#include "records/framework_enumerations.h"
#include "records/geral.h"
#include "records/leitura_oficial.h"
#include "rpm/supervisao_rpm.h"
#include "selveic/vehicle_enumerations.h"

namespace fumetra::normframework {

class TChavesSelVeic;
class TEscritaResultados;
class TLeituraLimites;
struct TesteEmGravacao;

// The engine-speed gauge of the continuous gas test: none, the idle window, or from idle up to the
// accelerated window.
enum class TFaixaContinuo : uint8_t { Nenhuma, MarchaLenta, AteAcelerada };

class TNormativa {
 public:
  TNormativa();
  virtual ~TNormativa();
  TNormativa(const TNormativa&) = delete;
  TNormativa& operator=(const TNormativa&) = delete;

  // ---- Control operations (the plug-in's exports) ----

  // Sets the configuration's installation folder and the vehicle answers' folder, rereads the
  // configuration, and loads msgs.ini the first time.
  void SetDirInstalacao(const std::string& dir);
  // Runs the whole test that the vehicle selection describes and returns its result. Called again
  // while a test runs (from inside a callback) it answers tResEmLoop and changes nothing.
  domain::TResultado IniciaTeste();
  // Ends every running phase loop at its next check (the phase returns tResLoopInterr).
  void Interrompe() { fLoop = false; }
  // Stores the pause and switches the pump accordingly: off while paused, on when resumed. While
  // an official procedure runs only the flag is stored: its phases do not honour the pause and
  // would go on measuring with the pump off.
  void SetPausa(bool valor);
  bool Pausa() const { return fPausa; }
  // Engine-speed capture; switching it forgets the speeds seen by the current reading.
  void SetRpmEnabled(bool valor);
  bool RpmEnabled() const { return fRpmEnabled; }
  // Temperature capture; switching it forgets the measured temperatures of the test and of the
  // current reading.
  void SetTempEnabled(bool valor);
  bool TempEnabled() const { return fTempEnabled; }
  // True when the engine speed is captured by the instrument rather than typed in.
  bool GetCaptacaoRPM() const;
  // The operator's request to save the running test: a continuous or simple test is saved and
  // goes on; an official procedure is stopped, the operator gives the reason on the form
  // interrompe_oficial, and a failed or rejected test is saved. Nothing happens while no test
  // branch runs, while a save runs, or once the official test was saved (continuous/).
  void SalvaContinuo();

  // The callback slots, filled by the setters of the exports (or directly by in-process hosts).
  domain::TDllCallbacks& Callbacks() { return fCallbacks; }
  const domain::TDllCallbacks& Callbacks() const { return fCallbacks; }

  // ---- Texts ----

  // The text of a msgs.ini key in the configured language ("<br>" and '¤' as carriage returns);
  // empty for a key that is not there.
  std::string GetMensagem(std::string_view chave) const;
  // The translated verdict; resNil and resFinalizado leave the text as it is.
  void ResultadoToMsg(TResultadoTeste resultado, std::string& texto) const;
  // The translated vehicle category; a category without a text leaves it as it is.
  void VeiculoToMsg(TCategoriaVeiculo categoria, std::string& texto) const;

  // ---- Preparation of a test ----

  // Rereads the configuration and the vehicle answers, replaces the vehicle's fuel codes by the
  // configured fuels (a code the regulation does not know is left out) and orders them.
  void RecarregaConfiguracao();
  // The vehicle-selection dialogue; true when it ended ready for the test.
  bool ControlaSelecionador();
  // The selection, then the host builds its panels for the chosen kind of test.
  bool PreparaTeste();
  // Releases the test's general record and every reading.
  void LiberaLeituras();

  // ---- Results (normframework/results/) ----

  // Writes the running test's result files into the result store (the index record last), asks
  // the host to show them and returns the test's code; the test's result then reads
  // resFinalizado. Errors of the store are thrown (DataPacketError) and nothing is shown.
  uint32_t SalvaResultados();
  // The running test as the result writers see it (the engine's records, lent, not copied).
  TesteEmGravacao TesteParaGravacao();

  // ---- Continuous and simple tests (continuous/) ----

  // The free-running tests: each reads samples until Interrompe or a failed read, honours the
  // pause, and returns the last read result.
  domain::TResultado TesteContinuoGases();
  domain::TResultado TesteContinuoOpacidade();
  domain::TResultado TesteSimples();

  // ---- State of the running test ----

  bool EmTeste() const { return fEmTeste; }
  bool Loop() const { return fLoop; }
  TGeral* Geral() { return fGeral.get(); }
  const std::vector<std::unique_ptr<TLeituraOficial>>& LeiturasOficiais() const { return fLeiturasOficiais; }
  // The reading at LeituraAtual; null when there is none (before the first one is made, and
  // after the last one, when the index is one past the end).
  TLeituraOficial* LeituraCorrente();
  uint32_t LeituraAtual() const { return fLeituraAtual; }
  const TMensagens* Mensagens() const { return fMensagens ? &*fMensagens : nullptr; }

  // ---- Engine-speed supervision (rpm/) ----

  // The idle window of the current reading, around the registered idle speed once one is
  // captured; 0 .. 0 while there is no current reading.
  uint32_t MLMin();
  uint32_t MLMax();
  // Classifies one sample at the speed Tipo (see rpm/normativa_rpm.cpp). Contador is the caller's
  // allowance of unstable readings; Valida comes back false for a bad sample it absorbed; Registra
  // records a counted failure in the reading's and the test's results; RCMin and RCMax replace the
  // cut-off window's bounds when not 0.
  virtual TResultadoLocal VerificaRpm(uint32_t Rpm, TTipoRotacao Tipo, uint32_t& Contador, bool& Valida,
                                      bool Registra, uint32_t RCMin, uint32_t RCMax);
  TResultadoLocal ChecaRpm(uint32_t Rpm, TTipoRotacao Tipo, uint32_t& Contador, bool& Valida);
  // The idle spread since the capture (the current reading's MLVariacaoMax).
  bool AtualizaFaixaRpmLida(uint32_t V);
  // Settled at idle while waiting for it; the caller starts with Menor = MLMax() and Conta = 0.
  bool EstavelEmML(uint32_t V, uint32_t& Menor, uint32_t& Conta);
  bool TimeOutDesaceleracaoAtual();
  // The allowance of unstable readings that a phase starts with.
  uint32_t LimiteLeiturasInstaveis() const;

  // ---- Official readings (records/) ----

  // Creates the reading of the current exhaust and fuel at LeituraAtual and loads its limits;
  // true when a limits section was found.
  bool NovaLeituraOficial();
  // Loads the current reading's limits, fills its speed windows and sends the gauge ranges.
  bool CarregaLimitesLeitura();
  // The gauge ranges of the current reading's limits at the speed Rpm (twelve SetFaixaParam).
  void EnviaFaixasParams(TTipoRotacao Rpm);
  // One sample from the host, with the instrument's HC ceiling of official tests.
  domain::TResultado LeAmostra(domain::TLeituraEquip& Leitura, bool AtualizaRpmTemp);
  // Stores a measured gas sample (a copy) with the phase's last valid speed and the temperature
  // (Rpm, the sample's own speed, is not stored in this generation).
  virtual void RegistraGases(TTipoRotacao Tipo, const TGasesCalculados& Gases, uint32_t Temp, uint32_t Rpm);
  // Stores the opacity peak of acceleration Index.
  void RegistraOpacidade(uint32_t Temp, const TTemposRPM& Tempos, uint32_t Index, double Valor);

  // ---- Timed phases (phases/) ----
  // Each phase sets the loop flag when it starts and reads it on every pass: an Interrompe ends
  // the running phase with tResLoopInterr. A phase entered while the test is interrupted does
  // nothing and returns tErrNone. Read errors are returned as the host gave them.

  // Holds the engine at a speed for Tempo ms; the hold starts again whenever the speed leaves its
  // window. Min and Max replace the window's bounds when not 0.
  domain::TResultado MantemRotacao(uint32_t Tempo, int32_t Deslocamento, bool LeAmostras, bool MostraCalculados,
                                   const std::string& Texto, TContador Contador, TTipoRotacao Tipo,
                                   bool SaiComDiluicaoOk, uint32_t Min, uint32_t Max);
  domain::TResultado MantemRotacaoTexto(uint32_t Tempo, int32_t Deslocamento, bool LeAmostras, bool MostraCalculados,
                                        const std::string& Texto, TContador Contador, TTipoRotacao Tipo, uint32_t Min,
                                        uint32_t Max);
  // Holds the speed up to 15 s and ends as soon as the dilution factor is acceptable.
  domain::TResultado AguardaGases(TTipoRotacao Tipo);
  // Waits for a settled idle, timing the deceleration into Tempos.Desaceleracao.
  domain::TResultado AguardaMLTempo(TTemposRPM& Tempos);
  domain::TResultado AguardaML();
  // Waits for the speed to leave idle (Tempos.SaidaML); LePico: read the peak values once it did.
  domain::TResultado AguardaSaidaML(TTemposRPM& Tempos, const std::string& TextoSemRpm, const std::string& Banner,
                                    bool& LePico);
  // Accelerates into [Min, Max] (0: the MA window's bound); writes ChegadaRMAC and Corte.
  domain::TResultado Acelera(TTemposRPM& Tempos, const std::string& TextoSemRpm, const std::string& Banner,
                             bool LePico, uint32_t Min, uint32_t Max);
  domain::TResultado AceleraMA();
  // Captures the registered idle (CapturaML) or cut-off (CapturaRC) speed after Tempo ms in place.
  domain::TResultado CapturaML(uint32_t Tempo);
  domain::TResultado CapturaRC(uint32_t Tempo);
  domain::TResultado CapturaRotacao(TTipoRotacao Tipo);
  bool FatorDiluicaoOk(const TGasesCalculados& Calc);

  // ---- Pre-test steps (pretest/) ----

  domain::TResultado ExecutaPreTeste();
  domain::TResultado PreTesteGases();
  domain::TResultado PreTesteOpacidade();
  domain::TResultado ExecutaInspecaoVisual();
  domain::TResultado ExecutaDescontaminacaoHC(TTipoRotacao Tipo, uint32_t Limite, bool& HCOk);
  virtual domain::TResultado AguardaAquecimento();
  void ExibeMsgsPreTeste();
  domain::TResultado VerificaFumacaPreta();
  domain::TResultado VerificaEstabilidadeML(uint32_t Tempo, uint32_t Tentativas);
  domain::TResultado VerificaEstabilidade(TTipoRotacao Tipo, uint32_t Tempo, uint32_t Tentativas);
  domain::TResultado ExecutaLimpesaDiesel();
  domain::TResultado VerificaFumacaPretaAcel();
  domain::TResultado DescontaminaCarter(uint32_t Tempo);
  domain::TResultado VerificaSonda();

  // ---- Gas measurement and verdict (measure/) ----

  // The gases of the current reading at one speed, with its retries; Tempo comes back as the
  // time left of the last attempt.
  virtual domain::TResultado ExecutaEnsaio(TTipoRotacao Tipo, uint32_t& Tempo, uint32_t X);
  virtual domain::TResultado MedeGasesTentativas(TTipoRotacao Rpm, uint32_t& Tempo, uint32_t TempoTotal,
                                                 int32_t Media, int32_t Delay);
  domain::TResultado MedeGases(uint32_t& Tempo, uint32_t TempoTotal, TTipoRotacao Rpm, int32_t Media, int32_t Delay);
  void AvaliaResultadoGases(uint32_t Tentativas, uint32_t TentativasDiluicao);
  TResultadoLocal VerificaLimites(TGasesCalculados& Gases, std::vector<std::string>& Falhas, TTipoRotacao Rpm);
  TResultadoTeste VerificaInterrupcaoGases(TResultadoTeste Atual, const TGasesCalculados& Gases, TTipoRotacao Rpm);
  void GravaLogGases(const TGasesCalculadosMedia& Amostras);
  // Judges the gases on the mean over the exhausts (a framework mode no Cendoro test uses).
  bool LimitesOfMediaEscap() const { return FLimitesOfMediaEscap; }
  virtual void SetLimitesOfMediaEscap(bool valor) { FLimitesOfMediaEscap = valor; }
  const std::string& IgnorarVar() const { return FIgnorarVar; }
  void SetIgnorarVar(std::string nome) { FIgnorarVar = std::move(nome); }
  // The recalculation hook of the limit check: new gas values for a sample that failed on O2.
  void SetRecalculaValores(TFormulaCalculados hook) { fRecalculaValores = std::move(hook); }

  // ---- Opacity measurement (opacity/) ----

  // The free-acceleration cycle of the current reading: accelerations until the last peaks agree
  // or the maximum number is reached, then the reading's verdict. Missing the cut-off speed too
  // often fails the test, reaching it too late too often rejects it, and leaving it during a hold
  // fails it. An exception inside the cycle ends it like an interruption, then the verdict runs.
  domain::TResultado MedeOpacidade();
  // The hold at the cut-off speed of acceleration Indice (from 0), widening Tempos.RotMin and
  // RotMax with the valid speeds; RpmResultado is the speed check's outcome.
  domain::TResultado MedeRC(TResultadoLocal& RpmResultado, uint32_t Indice, TTemposRPM& Tempos);

  const std::string& ValorCampoAdd1() const { return fValorCampoAdd1; }
  void SetValorCampoAdd1(std::string valor) { fValorCampoAdd1 = std::move(valor); }
  const std::string& ValorCampoAddDebug() const { return FValorCampoAddDebug; }
  void SetValorCampoAddDebug(std::string valor) { FValorCampoAddDebug = std::move(valor); }

 protected:
  // The official branch of the frame, after a ready selection: the regulation unit's procedures
  // and its rule for saving the results.
  virtual domain::TResultado ExecutaOficial() = 0;
  // The continuous branch: the instrument's free-running test.
  virtual domain::TResultado ExecutaContinuo();

  // Shows an error text to the operator (Msg, tMsgErro), when Msg is assigned.
  void MostraErro(const std::string& texto);
  // What an official test reads before it judges anything, checked before its first step (at its
  // first reading): the limits of the vehicle's category for every fuel of the vehicle (and the
  // reading's fuel code, with the gas analyser), as the readings will load them, with the speed
  // windows the procedure holds (ELimitesInvalidos naming the first fault); then every template
  // its save will copy (EModeloInvalido naming the template).
  void ExigeLimitesDoTeste(int32_t codigoCombustivelLeitura);
  void ExigeModelosDoTeste();
  // A phase about to wait for the engine in [min, max] at the speed Tipo: a window no engine can
  // hold (an upper bound of 0, a lower bound above the upper) throws ELimitesInvalidos instead of
  // waiting for ever. Checked only once the test has a reading (its limits).
  void ExigeFaixaAtingivel(TTipoRotacao Tipo, uint32_t min, uint32_t max);

  // The speeds the official procedure of the category holds and judges the engine at with these
  // limits, so that their windows are checked before the test starts. Here the procedures of the
  // newest regulation units: idle when it is measured or its stability checked, the accelerated
  // speed for a car that is measured or decontaminated there; with the opacimeter idle and the
  // cut-off speed. A regulation whose procedures hold other speeds says so.
  virtual TRotacoesDoTeste RotacoesDoProcedimento(TCategoriaVeiculo categoria, const TLimites& limites) const;

  // ---- Values and steps that a framework generation may own (newest generation's here) ----

  // The code of a fault of the engine's own (an exception inside a test, a missing callback).
  virtual domain::TResultado ErroDesconhecido() const { return domain::TResultado::tErrDesconhecido; }
  // Whether the generation knows the vehicle category (the newest knows all five). A category it
  // does not know has no vehicle steps, no text, no checklist folder and no continuous gauge.
  virtual bool CategoriaDaGeracao(TCategoriaVeiculo) const { return true; }
  // The NodesK7.ini section with the vehicle steps of a category; empty when it has none.
  virtual std::string SequenciaDaCategoria(TCategoriaVeiculo categoria) const;
  // The message key of a vehicle category's text in the result files; empty for none.
  virtual std::string_view ChaveVeiculo(TCategoriaVeiculo categoria) const;
  // The checklist folder of a category with the gas analyser ("\" for a category without one).
  virtual std::string_view PastaInspecao(TCategoriaVeiculo categoria) const;
  // The engine-speed gauge of the continuous gas test for a category.
  virtual TFaixaContinuo FaixaRpmContinuo(TCategoriaVeiculo categoria) const;
  // What follows the caller's text on the banner of a hold at the speed Tipo.
  virtual std::string SufixoMantemRotacao(const std::string& Texto, TTipoRotacao Tipo);
  // The banner of the idle hold that stands in for the wait for idle without engine-speed capture.
  virtual std::string TextoAguardaSemRpmML() { return {}; }
  // The banner of the hold at the cut-off speed of the black-smoke acceleration check.
  virtual std::string TextoFumacaPretaAcel() { return {}; }
  // The gauge ranges of a reading's limits (EnviaFaixasParams), with the table of the speed.
  virtual std::vector<TFaixaParam> FaixasParams(const TLimites& limites, const TTabelaLimite& tabela,
                                                double opacMax) const;
  // The failed checks of one sample against the table of its speed (VerificaLimites).
  virtual void ComparaLimites(const TTabelaLimite& tabela, const TDiluicao& diluicao, TGasesCalculados& Gases,
                              std::vector<std::string>& Falhas);
  // The older engine-speed check's record of the speed that left the idle or accelerated window.
  virtual void RegistraValorForaDaFaixa(TRpm& rpm, TTipoRotacao Tipo, uint32_t Rpm) { rpm.RegistraValorFora(Tipo, Rpm); }
  // Marks the next speed check as part of a stability check (its failure text says so).
  virtual void MarcaEstabilizacao() { FEmEstabilizacao = true; }
  // What the stability check at the speed Tipo leaves in the test's speed record: the last speed
  // sampled (idle) or the cut-off result.
  virtual void GuardaRpmEstabilidade(TTipoRotacao Tipo, uint32_t UltimaRpm, TResultadoLocal Estado);
  // The purge of the gas pre-test; 0 lets the pre-test go on.
  virtual domain::TResultado PurgaPreTeste();
  // AguardaSaidaML: the loop flag set before the wait (with engine-speed capture), and the banner of
  // the timed hold that stands in for the wait without engine-speed capture.
  virtual void IniciaEsperaSaidaML() { fLoop = true; }
  virtual std::string TextoSemRpmSaidaML(const std::string& TextoSemRpm) {
    return AnalisadorGases() ? TextoSemRpm : std::string();
  }
  // The wait for the engine to leave idle before an acceleration; a non-zero result ends Acelera.
  virtual domain::TResultado EsperaSaidaAntesDeAcelerar(TTemposRPM& Tempos, const std::string& TextoSemRpm,
                                                        const std::string& Banner, bool& LePico);
  // One sample of a gas measurement judged against the limits: its verdict, and whether it counts
  // for the reading (a reading that failed at one speed is not judged at the other).
  virtual void JulgaAmostraGases(TLeituraOficial& leitura, TGasesCalculados& amostra, TTipoRotacao Rpm,
                                 TResultadoTeste& veredito, bool& julgado);
  // Stores one sample of a gas measurement in the reading (Valida: the speed check counted it).
  virtual void GuardaAmostraGases(TTipoRotacao Rpm, const TGasesCalculados& amostra, uint32_t Temp, uint32_t RpmAmostra,
                                  bool Valida);
  // The explanation, in ValorCampoAdd1, of an opacity cycle ended at acceleration numero.
  virtual void ExplicaFimDoCiclo(std::string_view chave, uint32_t numero);
  // The arrival rules of the free accelerations of one opacity cycle.
  virtual TTentativasCorte TentativasDoCorte(const TLimites& limites) const;
  // How the generation reads its limits files, writes its result files and keeps its vehicle answers.
  virtual const TLeituraLimites& LeituraLimites() const;
  virtual const TEscritaResultados& EscritaResultados() const;
  virtual const TChavesSelVeic& ChavesSelVeic() const;

  // Which branch of the frame runs: the control calls behave differently during an official
  // procedure (SetPausa, SalvaContinuo).
  enum class TRamo : uint8_t { Nenhum, Continuo, Oficial, Simples };
  TRamo RamoEmExecucao() const { return fRamo; }
  // Saves the running test for the operator (SalvaResultados); a failing store is shown to the
  // operator and leaves the test unsaved. False when nothing was saved.
  bool SalvaParaOperador();

  // Phase helpers (phases/fase_base.cpp): callbacks sent only when assigned.
  const TLimites& LimitesAtuais();
  bool AnalisadorGases() const;
  bool TesteInterrompido() const { return fGeral && fGeral->Interrompido; }
  void Banner(const std::string& texto, int32_t cor, int32_t contador);
  void EnviaFaixaRpm(uint32_t min, uint32_t max);
  void EnviaRpm(uint32_t rpm);
  void EnviaCalculados(const TGasesCalculados& gases);
  uint32_t Msg(const std::string& chave, domain::T_TipoMsg tipo = domain::T_TipoMsg::tMsgAviso);
  // The fuel of the current reading, else the vehicle's current fuel; null when there is none.
  const config::TCombustivel* CombustivelAtual();
  // One pass of a wait that reads nothing: the host runs its messages, then a short sleep.
  void EsperaPasso();
  void LimpaBanner();
  // The average over the exhausts after the measurement of one speed (MedeGasesTentativas).
  void JulgaMediaEscapamentos(TTipoRotacao Rpm);

  // Tells the operator where the probe goes: "insert the probe", or the exhaust to move it to.
  void PedeSonda();
  // The stability loop shared by the idle and cut-off checks (pretest/estabilidade.cpp).
  domain::TResultado LoopEstabilidade(TTipoRotacao Tipo, uint32_t Tempo, uint32_t Tentativas,
                                      const std::string& Texto, bool ForaConsome, uint32_t& UltimaRpm,
                                      TResultadoLocal& Estado);

  // Fields, in the order of the engine's data model.
  bool FLimitesOfMediaEscap = false;
  std::string FIgnorarVar;
  std::string FModeloRelDir;
  std::string FValorCampoAddDebug;
  bool FEmEstabilizacao = false;
  bool fRpmEnabled = true;
  bool fTempEnabled = true;
  bool fLoop = false;
  bool fPausa = false;
  TFormulaCalculados fRecalculaValores;
  domain::TDllCallbacks fCallbacks;
  uint32_t fEscapAtual = 0;
  int32_t fUltimoEscapPedido = -1;
  uint32_t vIndexCombAtual = 0;
  uint32_t fLeituraAtual = 0;
  std::vector<std::unique_ptr<TLeituraOficial>> fLeiturasOficiais;
  std::vector<TMediaGasesEscapamentos> FMediaGasesEscapamentos;  // per fuel of the vehicle
  uint32_t fRpmRegistradoML = 0;
  uint32_t fRpmRegistradoRC = 0;
  uint32_t fRpmMinLido = 0;
  uint32_t fRpmMaxLido = 0;
  std::optional<TMensagens> fMensagens;
  std::unique_ptr<TGeral> fGeral;
  std::vector<std::string> fPreInspecao;
  std::vector<std::string> fInspecao;
  int32_t fTentativasDiluicao = 0;
  std::string fValorCampoAdd1;
  // The vehicle's fuel codes that the regulation does not know, as the last configuration reload
  // found them (RecarregaConfiguracao).
  std::vector<int32_t> fCombustiveisDesconhecidos;

 private:
  class AmbienteSelecao;
  void CarregaMensagens();
  domain::TResultado ExecutaTeste();
  domain::TResultado ExecutaSimples();
  // The reading loop shared by the continuous and simple tests; PorAmostra handles each sample read.
  template <class PorAmostra>
  domain::TResultado LacoLeiturasLivres(PorAmostra&& porAmostra);
  domain::TResultado SolicitaLeituraContinua();
  void InterrompeOficial();
  void EncerraTeste();
  // Records a counted speed failure in the reading's and the test's results.
  void RegistraFalhaRpm(uint32_t Rpm, TTipoRotacao Tipo, TResultadoLocal estado, TRpm& rpmLeitura);
  // The test's first speed failure at idle or at the accelerated speed: its class, the speed kind
  // and the speed read; the test fails.
  void RegistraFalhaRpmDoTeste(uint32_t Rpm, TTipoRotacao Tipo, TResultadoLocal estado);
  // The idle, accelerated and cut-off windows of a check (the cut-off bounds replaced where not 0).
  JanelasVerificacao Janelas(const TLimites& limites, uint32_t RCMin, uint32_t RCMax);

  // The older generations' own routines work on the engine's state as its own operations do.
  friend struct TRotinasBracela;
  friend struct TRotinasDumeli;
  friend struct TRotinasFiorane;
  bool fEmTeste = false;  // inside IniciaTeste
  TRamo fRamo = TRamo::Nenhum;
  bool fSalvando = false;  // a save for the operator runs (it may pump messages)
  std::string dirInstalacao_;
};

}  // namespace fumetra::normframework
