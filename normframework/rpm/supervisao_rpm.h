#pragma once
// The pure steps of the engine-speed check of one sample: the window classification, the idle
// spread, the allowance of unstable readings, the idle-stability count and the failure texts.
// The engine's VerificaRpm puts them together with the test's records.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "records/framework_enumerations.h"
#include "records/rpm.h"
#include "rpm/janelas_rotacao.h"

namespace fumetra::normframework {

// Min <= Valor <= Max.
inline bool EntreLimites(uint32_t Valor, uint32_t Min, uint32_t Max) { return Min <= Valor && Valor <= Max; }

// The idle spread since the capture: a sample inside it is fine; one outside widens it unless
// the spread would exceed variacaoMax (0 = no limit), which makes the sample unstable. Before the
// capture (lowest and highest both 0) no sample is judged and the spread stays empty.
bool AtualizaFaixaRpmLida(uint32_t V, uint32_t& rpmMinLido, uint32_t& rpmMaxLido, uint32_t variacaoMax);

// Settled at idle after more than five samples inside the window that set no new lowest speed.
// Always true when waiting for a stable idle is off or there is no idle window.
bool EstavelEmML(uint32_t V, uint32_t& Menor, uint32_t& Conta, bool waitEstabML, JanelaRotacao janelaML);

// The windows of one check: idle (the engine's), accelerated and cut-off (the limits', the
// cut-off bounds replaced by the caller's where not 0).
struct JanelasVerificacao {
  JanelaRotacao ML;
  JanelaRotacao MA;
  JanelaRotacao RC;
};

// rpmOk, rpmFora, or rpmInstavel for an idle sample in the window that breaks the idle spread.
// The spread check runs only for an idle sample inside the window.
TResultadoLocal ClassificaAmostra(uint32_t rpm, TTipoRotacao tipo, const JanelasVerificacao& janelas,
                                  uint32_t& rpmMinLido, uint32_t& rpmMaxLido, uint32_t variacaoMax);

// The allowance of unstable readings. A good sample refills the counter to the limit; a bad one
// spends one unit (and is not valid); while units remain it is absorbed as rpmOk. Conta is true
// when the bad sample counts: the failure text is written and, if asked, recorded.
struct DecisaoTolerancia {
  TResultadoLocal Resultado = TResultadoLocal::rpmOk;
  bool Valida = true;
  bool Conta = false;
};
DecisaoTolerancia AplicaTolerancia(TResultadoLocal estado, uint32_t& Contador, uint32_t limiteLeiturasInstaveis);

// The last valid speed of a phase's kind (the idle one for rNil and rML).
uint32_t& UltimaRpmValida(TRpm& rpm, TTipoRotacao tipo);
// The test's motive of a counted speed failure: unstable, or out of range.
TMotivoRepInterr MotivoDaFalhaRpm(TResultadoLocal estado);

using TGetMensagem = std::function<std::string(std::string_view chave)>;

// Where a failure happened: "Exhaust: 1 / Fuel: Petrol-> " (no fuel with the opacimeter).
std::string LocalFalhaRpm(const TGetMensagem& mensagem, int escapamento, const std::string* descricaoCombustivel);

// The failure line of one speed: location, prefix, speed name, then the instability text or the
// speed in rpm, and CR LF.
std::string TextoFalhaRpm(const TGetMensagem& mensagem, TTipoRotacao tipo, TResultadoLocal estado, uint32_t rpm,
                          const std::string& local, const std::string& prefixo);

}  // namespace fumetra::normframework
