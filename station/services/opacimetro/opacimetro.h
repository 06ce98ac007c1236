#pragma once
// TOpacimetro: the station's opacimeter driver. It talks to the instrument only through the
// smokemeter libraries (Turvalink_1 first, then Turvalink_2 on each port), keeps the connection
// with the library that answered, and offers the warm-up wait, the auto-zero, the current and
// peak readings and the reference-filter calibration as routines that return a TResultado and
// report through events. Everything runs on the user-interface thread; waits let window messages
// run (fumetra::runtime), so a button can end them through InterromperLoop or Cancela.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domain/equipamento.h"
#include "domain/instrument_events.h"
#include "domain/plugin_callbacks.h"
#include "domain/records.h"
#include "domain/status_word.h"
#include "opacimetro/biblioteca_opa.h"

namespace fumetra::services {
class TLog;
}

namespace fumetra::services::opacimetro {

using fumetra::domain::TResultado;

using TLigado = std::function<void()>;
using TDesligado = std::function<void()>;
using TTimeOut = std::function<void()>;
using TLeituraOpa = fumetra::domain::TOnLeitura;
using TLeituraEncerrada = std::function<void()>;
using TErro = std::function<void(uint32_t Codigo, const std::string& Texto)>;
using TOnProcessaMensagens = std::function<void()>;

// The driver's libraries and log.
struct OpaAmbiente {
  std::unique_ptr<TBibliotecaOpa> nevoa2;  // Turvalink_2
  std::unique_ptr<TBibliotecaOpa> nevoa1;  // Turvalink_1
  TLog* log = nullptr;                     // the station's log when null
};

// The two library files of an installation folder (bin\library_opa), Turvalink_2 loaded first.
OpaAmbiente AmbienteDaInstalacao(const std::string& dirInstalacao);

// Selected library.
enum class TEquipSel : uint8_t { Nenhum = 0, Nevoa1 = 1, Nevoa2 = 2 };

class TOpacimetro : public fumetra::domain::TEquipamentoGeral {
 public:
  static constexpr int kUltimaPorta = 255;
  static constexpr uint32_t kTempoFinaliza = 50;
  static constexpr int32_t kMascaraLeitura = 0x4E0;  // engine temperature, k, N, engine speed
  static constexpr int32_t kMascaraRotacao = 0x400;  // engine speed
  static constexpr int32_t kMascaraPico = 0xB00;     // peak k and N, engine speed with hold
  // A simulated zero takes as long as one of the instrument; window messages run meanwhile and
  // Cancela ends it early (tResLoopInterr).
  static constexpr uint32_t kAutoZeroSimuladoMs = 15000;
  // The simulated zero tells the time left through OnCount at its start and then this often.
  static constexpr uint32_t kPassoContagemMs = 100;
  // Pause between two warm-up queries while the instrument heats.
  static constexpr uint32_t kPausaAquecimentoMs = 50;
  // A library that still answers "not initialised" after this many successful new searches ends
  // the routine with tEquipNotInic.
  static constexpr int kMaxNovasBuscas = 3;

  TOpacimetro(int32_t instancia, OpaAmbiente ambiente);
  ~TOpacimetro() override;
  TOpacimetro(const TOpacimetro&) = delete;
  TOpacimetro& operator=(const TOpacimetro&) = delete;

  // The station's driver, created on first use (instance 0) with the libraries of the configured
  // installation; it lives until exit. DefineGI replaces it (tests, or null to forget it).
  static TOpacimetro& GI();
  static void DefineGI(std::unique_ptr<TOpacimetro> opacimetro);

  void SetDebug(bool on) { fDebug = on; }
  bool Debug() const { return fDebug; }
  void SetOnMsg(fumetra::domain::TOnDllMsg evento) { OnMsg = std::move(evento); }
  void SetOnsolicitaForm(fumetra::domain::TOnsolicitaForm evento) { fOnsolicitaForm = std::move(evento); }
  void SetOnGetDebugOpa(fumetra::domain::TOnGetDebugOpa evento) { fOnGetDebugOpa = std::move(evento); }
  void SetTimeOut(TTimeOut evento) { fTimeOut = std::move(evento); }
  void SetLeituraEncerrada(TLeituraEncerrada evento) { fLeituraEncerrada = std::move(evento); }

  // Searches COM1..COM255 for the opacimeter; encerrar closes the library again at once.
  TResultado IdentificaOpacimetro(bool encerrar);
  // Ends the connection; the selected library stays selected.
  void FinalizaOpacimetro();

  TResultado EmAquecimento(bool& Aquecimento);
  TResultado VerificaAquecimento();
  TResultado AutoZero();
  TResultado ObterValores();
  TResultado ObterValoresPico();
  TResultado CalibrateOpa(double filtro);
  void IniciaLeitura();
  void FinalizaLeitura();
  void AnalisaRetorno(int32_t codigo, int metodo);
  void InterromperLoop();
  void Cancela();

  // The library code as a TResultado: unknown codes are shown as "CODE: " + code; every
  // non-zero result is logged.
  TResultado ConverteRetorno(int32_t codigo);

  // State.
  bool Ligado() const { return vLigado; }
  bool LeituraContinua() const { return vLeituraContinua; }
  bool Loop() const { return fLoop; }
  const std::string& Porta() const { return vPorta; }
  const std::string& Equipamento() const { return vEquipamento; }
  TEquipSel EquipSel() const { return vEquipSel; }
  int32_t Instancia() const { return vHInst; }
  const fumetra::domain::TMedicoesOpa& Medicoes() const { return vMedicoes; }
  const fumetra::domain::TStatusWord& Status() const { return fStatus; }

  // Events; each is raised only while assigned.
  TLigado OnLigado;
  TDesligado OnDesligado;
  TLeituraOpa OnLeitura;
  TErro OnErro;
  fumetra::domain::TOnAquecimento OnAquecimento;
  fumetra::domain::TOnAutoZero OnAutoZero;
  fumetra::domain::TOnEndCount OnEndCount;
  // The time left of a simulated zero (mdTimeMile); the library's own zero tells nothing.
  fumetra::domain::TOnCount OnCount;
  fumetra::domain::TOnStatusCalibracao OnStatusCalibracao;
  TOnProcessaMensagens OnProcessaMensagens;
  fumetra::domain::TOnDllMsg OnMsg;
  fumetra::domain::TOnInterrompido OnInterrompido;

 private:
  TBibliotecaOpa* Selecionada();
  TResultado AutoZeroSimulado();
  // Runs a library call of the selected library; while it maps to tEquipNotInic the opacimeter
  // is searched again and the call repeated.
  // A call that raised an exception gives nothing, and the routine tErrDesconhecido.
  TResultado ComNovaBusca(const std::function<std::optional<int32_t>(TBibliotecaOpa&)>& chamada);
  // The common steps of the current and the peak reading around the library's measurement.
  TResultado LeValores(bool pico, const char* rotina,
                       const std::function<std::optional<int32_t>(TBibliotecaOpa&)>& medicao);
  bool TentaPorta(TBibliotecaOpa* biblioteca, TEquipSel sel, const std::string& porta, bool encerrar,
                  TResultado& resultado, bool& chamou);
  void Log(const std::string& nome, const std::string& valor);
  TLog& log();

  OpaAmbiente ambiente_;
  bool fDebug = false;
  bool vLigado = false;
  bool vLeituraContinua = false;
  int32_t vHInst = 0;
  std::string vPorta;
  void* vJanelaSuporte = nullptr;  // InitSmokeMeter's support window and message number
  int32_t vCodigoMsg = 0;
  std::string vEquipamento;
  TEquipSel vEquipSel = TEquipSel::Nenhum;
  bool fLoop = false;
  fumetra::domain::TMedicoesOpa vMedicoes;
  fumetra::domain::TStatusWord fStatus;
  TTimeOut fTimeOut;
  TLeituraEncerrada fLeituraEncerrada;
  fumetra::domain::TOnGetDebugOpa fOnGetDebugOpa;
  fumetra::domain::TOnsolicitaForm fOnsolicitaForm;  // kept for the operator forms; never raised
};

}  // namespace fumetra::services::opacimetro
