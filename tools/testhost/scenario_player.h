#pragma once
// The scripted host: answers a plug-in engine's 23 callbacks from a scenario and records the
// transcript. The same player serves a plug-in loaded through the boundary (the test host
// program) and an engine run in-process by the framework's tests; only the control target, through
// which it makes the re-entrant control calls, differs.
//
// Bounds: after the scenario's number of callbacks or milliseconds the player calls Interrompe
// once and from then on fails every callback (readings end with tResLoopInterr, screens and
// messages are cancelled), so a hung engine ends instead of hanging; such a run is marked failed.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/plugin_callbacks.h"
#include "runtime/runtime.h"
#include "scenario.h"
#include "transcript.h"

namespace fumetra::testhost {

// The control calls the host makes into the engine (the plug-in's control exports).
class TAlvoControle {
 public:
  virtual ~TAlvoControle() = default;
  virtual domain::TResultado IniciaTeste() = 0;
  virtual void Interrompe() = 0;
  virtual void SetPausa(bool valor) = 0;
  virtual bool GetPausa() = 0;
  virtual void SetRpmEnabled(bool valor) = 0;
  virtual bool GetRpmEnabled() = 0;
  virtual void SetTempEnabled(bool valor) = 0;
  virtual bool GetTempEnabled() = 0;
  virtual bool GetCaptacaoRPM() = 0;
  virtual void SalvaContinuo() = 0;
  // Hands the named callback's setter an empty callback.
  virtual void Desatribui(std::string_view callback) = 0;
};

class TReprodutor {
 public:
  // dirInstalacao: the installation whose data/personal files the screens write.
  TReprodutor(TCenario cenario, std::string dirInstalacao, runtime::Runtime& relogio);

  // The 23 handlers; they refer to this player, which must outlive their use.
  domain::TDllCallbacks Handlers();

  // Runs IniciaTeste on the target and records it; returns its result.
  domain::TResultado Executa(TAlvoControle& alvo);

  // Polling callbacks (readings, banners, pushed values, pump state, ProcessaMensagens) are answered
  // as always but left out of the transcript: for long runs that only look at their outcome, where a
  // full-length test with fast samples makes millions of them (the benchmarks).
  void DispensaSondagens() { gravaSondagens_ = false; }

  const std::vector<TEntrada>& Entradas() const { return entradas_; }
  std::string Transcricao(bool colapsada) const { return EscreveTranscricao(entradas_, colapsada); }
  // Limit reached, or a screen asked for another step than the scenario expected.
  bool Falhou() const { return falhou_; }
  // A notice of the host in the transcript (such as a handler that failed).
  void Aviso(const std::string& texto);

 private:
  struct Chamada {
    std::string nome;
    uint64_t numero = 0;          // of this callback, from 1
    bool esgotado = false;        // the bounds were passed: fail the call
    const TFalha* falha = nullptr;
  };
  Chamada Entra(const std::string& nome);
  // The number of the innermost callback entered and not yet recorded, which leaves the open ones.
  uint64_t Fecha();
  void ExecutaAcao(const TAcao& acao);
  void Registra(const std::string& texto, const std::string& estavel, bool sondagem);
  std::string Texto(std::string_view texto) const;
  // The time profile's values of the moment, with the operator's reactions over them.
  TLeituraCenario LeituraAgora() const;
  // Applies the reactions to a text the engine shows through the callback.
  void Reage(std::string_view callback, const std::string& texto);
  // The next scripted answer of a kind, or the kind's default, or cancel (2).
  int64_t ProximaResposta(std::vector<TResposta>& fila, size_t& proxima, const char* tipo, std::string_view node,
                          const std::vector<TAtribuicao>** atribuicoes);
  void Grava(const std::string& arquivo, const std::vector<TAtribuicao>& atribuicoes);
  std::string ArquivoRespostas(std::string_view nome) const;

  TCenario cenario_;
  std::string dirInstalacao_;
  runtime::Runtime& relogio_;
  TAlvoControle* alvo_ = nullptr;
  uint64_t inicio_ = 0;
  uint64_t total_ = 0;
  std::vector<uint64_t> abertas_;  // numbers of the callbacks entered and not yet recorded
  std::map<std::string, uint64_t, std::less<>> contagem_;
  size_t proximaSelecao_ = 0, proximoFormulario_ = 0, proximoChecklist_ = 0, proximaMensagem_ = 0;
  bool esgotado_ = false;
  bool parado_ = false;  // the station's stop: every later reading fails
  bool falhou_ = false;
  bool gravaSondagens_ = true;
  std::vector<TEntrada> entradas_;
  TLeituraCenario semLeitura_;
  TLeituraCenario reagido_;     // the values the reactions set
  uint32_t camposReagidos_ = 0;
};

}  // namespace fumetra::testhost
