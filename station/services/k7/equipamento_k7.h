#pragma once
// TEquipamentoK7: the gas-analyser bench driver. Requests and answers are exchanged one at a time
// on the user-interface thread (k7_troca.cpp), the port is found by asking every port for the
// bench's status (k7_conexao.cpp), and the instrument procedures (k7_procedimentos.cpp) wait on
// the bench while letting window messages run, so that a window's button can clear the loop flag
// (InterromperLoop, Cancela) and end the running routine. Frames are built and decoded in
// k7_frames.h. In simulation the frames go to OnWriteDebug and the answers come from OnReadDebug.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "domain/equipamento.h"
#include "domain/gases.h"
#include "domain/instrument_events.h"
#include "domain/plugin_callbacks.h"
#include "domain/status_word.h"
#include "k7/k7_frames.h"
#include "k7/k7_porta.h"
#include "k7/k7_tempos.h"
#include "k7/k7_tipos.h"

namespace fumetra::services {
class TLog;
}

namespace fumetra::services::k7 {

using fumetra::domain::TResultado;

// What the driver works with: its port objects, the configured times and the log.
struct K7Ambiente {
  K7FabricaPorta fabricaPorta;
  std::shared_ptr<const K7Tempos> tempos;
  TLog* log = nullptr;  // the station's log when null
};

class TEquipamentoK7 : public fumetra::domain::TEquipamentoGeral {
 public:
  // Timing of the exchange.
  static constexpr uint64_t kIntervaloMinimoMs = 60;  // gap since the last answer
  static constexpr uint64_t kJanelaRespostaMs = 300;  // for the first bytes, then for the rest
  static constexpr uint32_t kPeriodoLeituraMs = 80;   // wait between continuous readings
  static constexpr uint32_t kVerificaACadaLeituras = 7;
  static constexpr int kBaudRate = 9600;

  explicit TEquipamentoK7(K7Ambiente ambiente);
  // Switches the bench's outputs off (when its port is known) and closes the port.
  ~TEquipamentoK7() override;
  TEquipamentoK7(const TEquipamentoK7&) = delete;
  TEquipamentoK7& operator=(const TEquipamentoK7&) = delete;

  // The station's driver, created on first use over the serial ports of the configured
  // installation (TConfGeral) and its configured times; LiberaGI frees it (the next use creates a
  // new one, which finds the bench's port again).
  static TEquipamentoK7& GI();
  static void LiberaGI();
  // Told of each driver GI() creates (once it exists) and of each one LiberaGI frees (null, before
  // it goes), so that the station's windows keep their handlers on the driver in use and never
  // reach a freed one. Setting it runs it at once with the current driver, when there is one.
  using TAoTrocarGI = std::function<void(TEquipamentoK7*)>;
  static void SetAoTrocarGI(TAoTrocarGI aoTrocar);

  void SetDebug(bool debugOn) { fDebug_ = debugOn; }
  bool Debug() const { return fDebug_; }

  // Connection.
  TResultado ConectaEquipamento();
  void DesconectaEquipamento();

  // One exchange each.
  TResultado GetData();
  TResultado GetStatus();
  TResultado GetProcessStatus();
  TResultado GetVersion();
  TResultado GetSerialNumber();
  TResultado DesligaBombaSolenoide();
  TResultado LigaBombaSolenoide(TSelBomba selecao);
  TResultado Calibra(TModoCalibracao modo);

  // Status request; low flow raises OnCustomException(112), anything else goes through
  // VerificaErros. The status request's result.
  TResultado VerificaEquip();
  // 8 (tAmbWarning) and OnErro when the last status holds a condition that stops a test.
  TResultado VerificaErros();
  void InterromperLoop();
  void Cancela();

  // Procedures.
  TResultado VerificaAquecimento();
  TResultado Aguarda(uint32_t tempoMs, bool consulta, bool contagem);
  TResultado LeituraContinua(bool status, uint32_t tempoMs);
  TResultado Estanqueidade(uint32_t tempoMs);
  TResultado Estanqueidade();
  TResultado AutoZero(uint32_t tempoMs);
  TResultado AutoZero();
  TResultado NovoO2();
  TResultado GetCalibracao();
  TResultado SetCalibracao(double calHC, double calCO, double calCO2);
  TResultado Purga(uint32_t tempoMs);
  TResultado Purga();
  TResultado InterromperPurga();

  // State.
  const std::string& Versao() const { return fVersao_; }
  const fumetra::domain::TGases& Gases() const { return fGases_; }
  uint32_t RPM() const { return fRPM_; }
  uint32_t Temp() const { return fTemp_; }
  TRotinaAtual RotinaAtual() const { return fRotinaAtual_; }
  int TentativasEnvio() const { return fTentativasEnvio_; }
  void SetTentativasEnvio(int value) { fTentativasEnvio_ = value; }
  const fumetra::domain::TStatusWord& Status() const { return fStatus_; }
  const TStatusBomba& StatusBomba() const { return fStatusBomba_; }
  // Whole seconds since the pump was switched on.
  uint64_t TempoBomba() const;
  const TCalibracao& Calibracao() const { return fCalibracao_; }
  bool Loop() const { return fLoop_; }
  uint16_t TempoTotalAquecimento() const { return fTempoTotalAquecimento_; }
  const Frame& UltimaResposta() const { return fResposta_; }
  // The device path of the port the bench answered on; empty while it is not known.
  const std::string& PortaEquipamento() const { return fPortaEquipamento_; }

  // Events; each is raised only while assigned.
  fumetra::domain::TOnWriteDebug OnWriteDebug;
  fumetra::domain::TOnReadDebug OnReadDebug;
  fumetra::domain::TOnStatus OnStatus;
  fumetra::domain::TOnErro OnErro;
  fumetra::domain::TOnLeitura OnLeitura;
  fumetra::domain::TOnEstanqueidade OnEstanqueidade;
  fumetra::domain::TOnAquecimento OnAquecimento;
  fumetra::domain::TOnCalibrando OnCalibracao;
  fumetra::domain::TOnAutoZero OnAutoZero;
  fumetra::domain::TOnNovoO2 OnNovoO2;
  fumetra::domain::TOnPurga OnPurga;
  fumetra::domain::TOnCount OnCount;
  fumetra::domain::TOnEndCount OnEndCount;
  fumetra::domain::TOnInterrompido OnInterrompido;
  fumetra::domain::TOnCustomException OnCustomException;
  fumetra::domain::TOnDllMsg OnMsg;
  fumetra::domain::TOnMsgAguarde OnMsgAguarde;

 private:
  // Exchange (k7_troca.cpp).
  TResultado EnviaRecebeDados(const Frame& requisicao);
  TResultado Envia(const Frame& requisicao, const std::string& texto);
  TResultado Recebe();
  TResultado AnalisaRecebimento();
  TResultado AguardaOcupado();
  TResultado Decodifica();
  void AguardaIntervalo();
  void Log(std::initializer_list<std::string> names, std::initializer_list<std::string> values);
  void ExcecaoCustomizada(uint32_t codigo);
  void EsqueceEquipamento();

  // Connection (k7_conexao.cpp).
  TResultado ConectaSimulador();
  TResultado TentaPorta(const std::string& nomePorta);

  // Procedures (k7_procedimentos.cpp).
  TResultado Preludio();
  TResultado ZeraParaCalibracao();
  TResultado AguardaO2DaGarrafa();
  void PassoAquecimento(TResultado& resultado);
  TResultado MonitoraVedacao(uint32_t tempoMs);
  void Contagem(uint32_t valor, fumetra::domain::TModoCount modo);
  void FimContagem();

  TLog& log();

  K7Ambiente ambiente_;
  bool fDebug_ = false;
  std::unique_ptr<K7Porta> fPorta_;
  std::string fPortaEquipamento_;
  uint8_t fUltimoComando_ = 0;
  int fTentativasEnvio_ = 3;
  TRotinaAtual fRotinaAtual_ = TRotinaAtual::traNone;
  uint64_t fTickUltimaResposta_ = 0;
  bool fLoop_ = false;
  bool fConsultandoOcupado_ = false;
  uint32_t fContadorLeitura_ = 0;
  fumetra::domain::TStatusWord fStatus_;
  uint16_t fTempoTotalAquecimento_ = 0;
  Frame fRecebido_;  // the bytes of the current exchange's answer
  Frame fResposta_;  // the last accepted answer
  fumetra::domain::TGases fGases_;
  uint32_t fRPM_ = 0;
  uint32_t fTemp_ = 0;
  std::string fVersao_;
  TStatusBomba fStatusBomba_;
  TCalibracao fCalibracao_;
};

}  // namespace fumetra::services::k7
