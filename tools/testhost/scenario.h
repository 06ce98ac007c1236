#pragma once
// A test-host scenario: what the scripted host answers to a plug-in's 23 callbacks. The format is
// documented in docs/testhost.md. Parsing is pure: the text in, the scenario (or the first error,
// with its line number) out.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fumetra::testhost {

// Section.Key=value, written into an INI file as an option screen would.
struct TAtribuicao {
  std::string Secao;
  std::string Chave;
  std::string Valor;
};

// One scripted answer: the value returned and the keys written with it.
struct TResposta {
  int64_t Valor = 0;
  std::string Node;  // selector and form answers: the step they expect ("" = any)
  std::vector<TAtribuicao> Atribuicoes;
};

// The instrument's values from a moment on (ms after the test started); they hold until the next.
struct TLeituraCenario {
  uint64_t DesdeMs = 0;
  uint32_t Rpm = 0;
  uint32_t Temp = 0;
  double HC = 0, CO = 0, CO2 = 0, O2 = 0, NOx = 0;
  double Opac = 0, OpacPorc = 0, Pico = 0, PicoPorc = 0;
};

// The values of a reading, one bit each, for the reactions that change only some of them.
enum TCampoLeitura : uint32_t {
  cRpm = 1u << 0, cTemp = 1u << 1, cHC = 1u << 2, cCO = 1u << 3, cCO2 = 1u << 4, cO2 = 1u << 5,
  cNOx = 1u << 6, cOpac = 1u << 7, cOpacPorc = 1u << 8, cPico = 1u << 9, cPicoPorc = 1u << 10,
};

// Copies the values named by campos from origem into destino.
void AplicaCampos(TLeituraCenario& destino, const TLeituraCenario& origem, uint32_t campos);

// The operator's reaction to an instruction: from the first call of Msg or MsgOficial whose text
// holds Trecho on, the values named by Campos read as given (over the time profile), until another
// reaction changes them.
struct TReacao {
  std::string Callback;
  std::string Trecho;
  TLeituraCenario Valores;
  uint32_t Campos = 0;
};

// The k-th call (from 1) of a callback returns a code instead of its normal answer.
struct TFalha {
  std::string Callback;
  uint64_t Chamada = 0;
  int64_t Codigo = 0;
};

// A control call the host makes re-entrantly when the k-th call of a callback arrives.
struct TAcao {
  std::string Callback;
  uint64_t Chamada = 0;
  std::string Nome;      // Interrompe, SetPausa, GetPausa, SetRpmEnabled, ..., IniciaTeste, stop, unassign
  std::string Argumento; // 0/1 for the setters, the callback name for unassign
};

struct TCenario {
  // The time bound is what ends a scenario that hangs; the callback bound catches a loop that asks
  // without waiting, and is far above what a whole test makes at any machine's speed.
  uint64_t LimiteCallbacks = 200000;
  uint64_t LimiteMs = 60000;
  // The time each reading takes on the host's clock, as an instrument's answer would (0: none).
  uint32_t AmostraMs = 0;
  std::vector<TLeituraCenario> Leituras;
  std::vector<TResposta> Selecoes;
  std::vector<TResposta> Formularios;
  std::vector<TResposta> Checklists;
  std::vector<TResposta> Mensagens;
  // Answer when a kind has no scripted answer left (kind: msg, form, checklist, select); without
  // one, running out of answers cancels (2).
  std::map<std::string, int64_t> Padroes;
  std::vector<TFalha> Falhas;
  std::vector<TAcao> Acoes;
  std::vector<TReacao> Reacoes;
};

struct TErroCenario {
  size_t Linha = 0;
  std::string Texto;
};

// Parses a scenario; on error returns nullopt and fills erro.
std::optional<TCenario> LeCenario(std::string_view texto, TErroCenario& erro);

// The 23 callback names, in the host's order.
const std::vector<std::string>& NomesCallbacks();

}  // namespace fumetra::testhost
